/*
 * Turns a selectable's pointer and selection flags into one tint on its target graphic, and lists
 * the selectable in UiParts from Awake and in EnabledComponents while enabled. The tint is worked
 * out afresh on each RefreshTransition, so a changed flag or colour shows only after the next
 * call.
 */
#include "Engine/UI/Selectable.h"

#include <algorithm>

#include "Engine/Scene/Node.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EnabledComponents.h"
#include "Engine/UI/UiParts.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Node* node = &GetNode(); node != nullptr; node = node->Parent()) {
        const UiParts* parts = UiParts::Of(*node);
        // A node without parts has no canvas groups, but its ancestors still count.
        if (parts == nullptr) continue;
        for (const CanvasGroup* group : parts->canvasGroups) {
            if (group->IsEnabled() && !group->interactable) return false;
        }
    }
    return true;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* graphic = targetGraphic.Get()) return graphic;
    return UiParts::GraphicOf(GetNode());
}

void Selectable::RefreshTransition() {
    Graphic* graphic = TargetGraphic();
    if (graphic == nullptr) return;
    if (transition != SelectableTransition::ColorTint) {
        // White is the neutral factor; it clears a tint left from an earlier ColorTint.
        graphic->tint = Color::White;
        return;
    }
    Color state = colors.normalColor;
    // The first match wins, so disabled hides every pointer state. Pressed needs both flags: a
    // press dragged off the selectable shows as selected or normal.
    if (!IsInteractable())
        state = colors.disabledColor;
    else if (pointerDown && pointerInside)
        state = colors.pressedColor;
    else if (pointerInside)
        state = colors.highlightedColor;
    else if (selected)
        state = colors.selectedColor;
    const float m = colors.colorMultiplier;
    // Channels are capped at 1: 0.78 with a multiplier of 2 gives 1.56, stored as 1.
    graphic->tint = Color(std::min(1.0f, state.r * m), std::min(1.0f, state.g * m),
                          std::min(1.0f, state.b * m), std::min(1.0f, state.a * m));
}

Selectable::~Selectable() {
    EnabledComponents<Selectable>::Remove(this);
    UiParts::Remove(*this);
}

void Selectable::Awake() {
    UiParts::Add(*this, &UiParts::selectables, this);
}

void Selectable::OnEnable() {
    EnabledComponents<Selectable>::Add(this);
}

void Selectable::OnDisable() {
    EnabledComponents<Selectable>::Remove(this);
    // Without this reset, a selectable disabled in mid-press would still look pressed when enabled
    // again.
    pointerInside = pointerDown = selected = false;
    if (Graphic* graphic = TargetGraphic()) graphic->tint = Color::White;
}

}  // namespace Engine
