#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Text.h"

namespace GalgameFramework {

// The current objective and progress line of the story screen, as the script last set them. The view
// remembers both as given, so a save can store them and a load can put them back; a blank value shows an
// empty text. The text nodes come from the scene; the view only fills and styles them.
class GalgameStatusView : public Engine::Component {
public:
    // Shown before a non-blank objective (the colon is the full-width U+FF1A).
    static constexpr std::string_view ObjectivePrefix = "目标：";

    Engine::Ref<Engine::Text> objectiveText;
    Engine::Ref<Engine::Text> progressText;

    const std::string& CurrentObjective() const { return currentObjective; }
    const std::string& CurrentProgress() const { return currentProgress; }

    void SetObjective(std::string_view objective);
    void SetProgress(std::string_view progress);
    void Restore(std::string_view objective, std::string_view progress);
    void Clear();

    static constexpr auto Fields() {
        return std::tuple{Engine::Field("objectiveText", &GalgameStatusView::objectiveText),
                          Engine::Field("progressText", &GalgameStatusView::progressText)};
    }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ApplyFonts();

    std::string currentObjective;
    std::string currentProgress;
};

}  // namespace GalgameFramework
