/*
 * Keeps the objective and progress strings exactly as given and writes a display form of each into
 * its text. Both setters style the texts first, store the value, then fill the text if there is
 * one, so the value is remembered even without a text node.
 */
#include "Galgame/Runtime/UI/GalgameStatusView.h"

#include "Engine/Core/Text.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"

namespace GalgameFramework {

void GalgameStatusView::Awake() {
    ApplyFonts();
}

void GalgameStatusView::OnEnable() {
    ApplyFonts();
}

void GalgameStatusView::ApplyFonts() {
    GalgameFontUtility::Apply(objectiveText.Get(), GalgameFontRole::Bold, 1.15f);
    GalgameFontUtility::Apply(progressText.Get(), GalgameFontRole::Regular, 1.2f);
}

void GalgameStatusView::SetObjective(std::string_view objective) {
    ApplyFonts();
    currentObjective = objective;
    if (Engine::Text* text = objectiveText.Get()) {
        // A blank objective drops the prefix as well, so no lone "目标：" stays on screen.
        text->text = Engine::IsNullOrWhiteSpace(currentObjective)
                         ? std::string()
                         : std::string(ObjectivePrefix) + currentObjective;
    }
}

void GalgameStatusView::SetProgress(std::string_view progress) {
    ApplyFonts();
    currentProgress = progress;
    if (Engine::Text* text = progressText.Get()) {
        text->text = Engine::IsNullOrWhiteSpace(currentProgress) ? std::string() : currentProgress;
    }
}

void GalgameStatusView::Restore(std::string_view objective, std::string_view progress) {
    SetObjective(objective);
    SetProgress(progress);
}

void GalgameStatusView::Clear() {
    SetObjective("");
    SetProgress("");
}

}  // namespace GalgameFramework
