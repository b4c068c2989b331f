#pragma once

#include <tuple>

#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Button.h"
#include "Galgame/Runtime/UI/GalgameQuickMenuActions.h"

namespace GalgameFramework {

// An optional row of three scene buttons: save, load and restart. It is used only when the scene switches
// it on (`showQuickMenu`); otherwise it switches itself off with its buttons unwired.
class GalgameQuickMenuView : public Engine::Component {
public:
    Engine::Ref<Engine::Button> quickSaveButton;
    Engine::Ref<Engine::Button> quickLoadButton;
    Engine::Ref<Engine::Button> restartButton;
    bool showQuickMenu = false;

    // Wires each present button to exactly one of the controller's operations (save → OpenSaveMenu,
    // load → OpenLoadMenu, restart → RestartStory). A menu that is not used hides instead; with no
    // controller the buttons keep what they had.
    void Bind(GalgameQuickMenuActions* controller);

    static constexpr auto Fields() {
        return std::tuple{Engine::Field("quickSaveButton", &GalgameQuickMenuView::quickSaveButton),
                          Engine::Field("quickLoadButton", &GalgameQuickMenuView::quickLoadButton),
                          Engine::Field("restartButton", &GalgameQuickMenuView::restartButton),
                          Engine::Field("showQuickMenu", &GalgameQuickMenuView::showQuickMenu)};
    }

protected:
    void Awake() override;

private:
    void HideQuickMenu();
    static void RemoveButtonListeners(Engine::Button* button);
    static void ApplyButtonFont(Engine::Button& button);
};

}  // namespace GalgameFramework
