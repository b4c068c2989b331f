/*
 * Connects up to three buttons to a controller, or takes the whole row off the screen when
 * `showQuickMenu` is off. The switch is checked both on waking and on binding, so with it off
 * either call leaves the node inactive and the buttons without listeners.
 */
#include "Galgame/Runtime/UI/GalgameQuickMenuView.h"

#include <memory>

#include "Engine/UI/Text.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"

namespace GalgameFramework {

void GalgameQuickMenuView::Awake() {
    if (!showQuickMenu) HideQuickMenu();
}

void GalgameQuickMenuView::Bind(GalgameQuickMenuActions* controller) {
    if (!showQuickMenu) {
        HideQuickMenu();
        return;
    }
    if (controller == nullptr) return;

    // A controller that lives in the object tree may be destroyed before the buttons; a click then does
    // nothing instead of reaching a dead object.
    std::shared_ptr<const Engine::LifeToken> life;
    // A controller that is not an Engine::Object leaves `life` null and is then called without a
    // life check, so it must outlive these listeners.
    if (auto* object = dynamic_cast<Engine::Object*>(controller)) life = object->Life();
    using Operation = void (GalgameQuickMenuActions::*)();
    const std::pair<Engine::Button*, Operation> wiring[] = {
        {quickSaveButton.Get(), &GalgameQuickMenuActions::OpenSaveMenu},
        {quickLoadButton.Get(), &GalgameQuickMenuActions::OpenLoadMenu},
        {restartButton.Get(), &GalgameQuickMenuActions::RestartStory},
    };
    for (const auto& [button, operation] : wiring) {
        if (button == nullptr) continue;
        ApplyButtonFont(*button);
        // Makes Bind repeatable: without the clearing, binding twice would call OpenSaveMenu twice
        // for one click.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([controller, life, operation = operation] {
            if (life == nullptr || life->alive) (controller->*operation)();
        });
    }
}

void GalgameQuickMenuView::HideQuickMenu() {
    RemoveButtonListeners(quickSaveButton.Get());
    RemoveButtonListeners(quickLoadButton.Get());
    RemoveButtonListeners(restartButton.Get());
    GetNode().SetActive(false);
}

void GalgameQuickMenuView::RemoveButtonListeners(Engine::Button* button) {
    if (button != nullptr) button->onClick.RemoveAllListeners();
}

void GalgameQuickMenuView::ApplyButtonFont(Engine::Button& button) {
    GalgameFontUtility::Apply(button.GetComponentInChildren<Engine::Text>(true), GalgameFontRole::Bold, 1.2f);
}

}  // namespace GalgameFramework
