/*
 * Routes input to the selectables of one world. Press, release and move first run the layout pass,
 * then hit-test the canvases from front to back and climb from the hit graphic to a selectable.
 * The press, hover and selection outlive the event, and code that has run a callback checks them
 * again, because the callback may have changed them. Keys and text skip the hit test and follow
 * the selection to a focused input field; keys without one go to `unclaimedInput`.
 */
#include "Engine/UI/EventSystem.h"

#include <vector>

#include "Engine/Scene/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/CanvasOrder.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/LayoutPass.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/UiParts.h"

namespace Engine {
namespace {

// One enabled group with `blocksRaycasts` off is enough. The caller then drops the whole subtree,
// so a group further down cannot turn hits back on.
bool BlocksNoRaycasts(const UiParts& parts) {
    for (const CanvasGroup* group : parts.canvasGroups) {
        if (group->IsEnabled() && !group->blocksRaycasts) return true;
    }
    return false;
}

// Masks on one node share its rectangle, so the first enabled one decides for them all.
bool ClipsAway(const Node& node, const UiParts& parts, Vector2 point) {
    for (const RectMask* mask : parts.masks) {
        if (mask->IsEnabled()) return !node.Transform().ContainsWorldPoint(point);
    }
    return false;
}

// The last enabled raycast target settles the result: the node's graphics share one rectangle, so
// a point that misses it misses the others too.
Graphic* HitGraphicOn(const Node& node, const UiParts& parts, Vector2 point) {
    for (auto graphic = parts.graphics.rbegin(); graphic != parts.graphics.rend(); ++graphic) {
        if (!(*graphic)->IsEnabled() || !(*graphic)->raycastTarget) continue;
        return node.Transform().ContainsWorldPoint(point) ? *graphic : nullptr;
    }
    return nullptr;
}

// Reverse drawing order: later children (drawn over earlier ones) first, a node's children before the
// node itself.
Graphic* RaycastSubtree(const Node& node, Vector2 point) {
    if (!node.ActiveSelf()) return nullptr;
    const UiParts* parts = UiParts::Of(node);
    if (parts != nullptr && (BlocksNoRaycasts(*parts) || ClipsAway(node, *parts, point))) return nullptr;
    // The index is unsigned, so it is tested before it is lowered: three children give 2, 1, 0,
    // and no children give no pass.
    for (std::size_t i = node.ChildCount(); i-- > 0;) {
        if (Graphic* hit = RaycastSubtree(*node.Child(i), point)) return hit;
    }
    return parts != nullptr ? HitGraphicOn(node, *parts, point) : nullptr;
}

Selectable* EnabledSelectableOn(const Node& node) {
    Selectable* selectable = UiParts::SelectableOf(node);
    return selectable != nullptr && selectable->IsEnabled() ? selectable : nullptr;
}

}  // namespace

EventSystem::EventSystem(World* world) : world(world) {
    Keyboard::Clear();
}

EventSystem::~EventSystem() {
    Keyboard::Clear();
}

EventSystem* EventSystem::Current() {
    return ScopedCurrent<EventSystem>::Installed();
}

World& EventSystem::TargetWorld() const {
    return world != nullptr ? *world : World::Current();
}

Graphic* EventSystem::Raycast(Vector2 position) const {
    World& target = TargetWorld();
    const auto canvases = CanvasesInDrawOrder(target);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const Node& node = (*canvas)->GetNode();
        // `RaycastSubtree` tests only each node's own flag from here down, so an inactive ancestor
        // above the canvas has to be caught here.
        if (!node.ActiveInHierarchy()) continue;
        if (Graphic* hit = RaycastSubtree(node, position)) return hit;
    }
    return nullptr;
}

bool EventSystem::IsClickableAt(Vector2 position) const {
    // Runs no layout pass, so the answer follows the rectangles as they stand.
    const Selectable* target = HandlerFor(Raycast(position));
    return target != nullptr && target->IsInteractable();
}

// Disabled selectables are passed over, but one that is merely not interactable is returned;
// callers must test that themselves.
Selectable* EventSystem::HandlerFor(const Graphic* graphic) {
    if (graphic == nullptr) return nullptr;
    for (const Node* node = &graphic->GetNode(); node != nullptr; node = node->Parent()) {
        if (Selectable* selectable = EnabledSelectableOn(*node)) return selectable;
    }
    return nullptr;
}

void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* old = selected.Get();
    if (old == selectable) return;
    // Stored before the callbacks, so that a nested call for the same selectable returns at once.
    // `InputField::OnSelect` relies on this when it compares itself with `Selected()`.
    selected = selectable;
    if (old != nullptr) old->OnDeselect();
    // `OnDeselect` may have moved the selection again, for instance from an `onEndEdit` listener;
    // the newcomer is then not told.
    if (selectable != nullptr && selected.Get() == selectable) selectable->OnSelect();
}

Graphic* EventSystem::PointerDown(Vector2 position) {
    LayoutPass::Run(TargetWorld());
    Graphic* hit = Raycast(position);
    Selectable* handler = HandlerFor(hit);
    const PointerEvent event{position};
    UpdateHover(position);
    pointerIsDown = true;
    // Kept apart from `pressed`, since a null `pressed` at release could also mean that no press
    // came before.
    pressHitNoSelectable = handler == nullptr;
    pressed = handler;
    if (handler != nullptr && handler->IsInteractable()) {
        SetSelected(handler);
        // Selecting runs callbacks, so the press is delivered only if it still belongs to this
        // handler.
        if (pressed.Get() == handler) handler->OnPointerDown(event);
    } else {
        // Pressing nothing, or something not interactable, also ends typing in a focused field
        // through its `OnDeselect`.
        SetSelected(nullptr);
    }
    return hit;
}

Graphic* EventSystem::PointerUp(Vector2 position) {
    LayoutPass::Run(TargetWorld());
    Graphic* hit = Raycast(position);
    Selectable* releasedOn = HandlerFor(hit);
    Selectable* pressedOn = pressed.Get();
    const PointerEvent event{position};
    // Cleared before the callbacks, so code they run finds no press in progress.
    pressed.Reset();
    pointerIsDown = false;
    if (pressedOn != nullptr) {
        pressedOn->OnPointerUp(event);
        // Tested after `OnPointerUp`, which may have disabled the selectable. Press on A and
        // release on B gives A its `OnPointerUp` but neither of them a click.
        if (pressedOn == releasedOn && pressedOn->IsActiveAndEnabled() && pressedOn->IsInteractable()) {
            pressedOn->OnPointerClick(event);
        }
    } else if (pressHitNoSelectable && releasedOn == nullptr) {
        // A second release without a new press then raises no second click.
        pressHitNoSelectable = false;
        unclaimedInput.Invoke(UnclaimedInput::Click(PointerButton::Left, position));
    }
    return hit;
}

void EventSystem::UpdateHover(Vector2 position) {
    Selectable* under = HandlerFor(Raycast(position));
    const PointerEvent event{position};
    // Moving between two graphics of the same button sends neither exit nor enter.
    if (under == hovered.Get()) return;
    if (Selectable* old = hovered.Get()) old->OnPointerExit(event);
    hovered = under;
    if (under != nullptr) under->OnPointerEnter(event);
}

void EventSystem::PointerMove(Vector2 position) {
    LayoutPass::Run(TargetWorld());
    UpdateHover(position);
    if (!pointerIsDown) return;
    // The drag stays with the pressed selectable wherever the pointer goes.
    if (Selectable* dragging = pressed.Get(); dragging != nullptr && dragging->IsInteractable()) {
        dragging->OnDrag(PointerEvent{position});
    }
}

InputField* EventSystem::FocusedField() const {
    auto* field = dynamic_cast<InputField*>(selected.Get());
    // Return ends focus but leaves the field selected, so selection alone does not claim keys.
    return field != nullptr && field->IsActiveAndEnabled() && field->IsFocused() ? field : nullptr;
}

void EventSystem::KeyDown(Key key) {
    // Recorded before the field sees the key, so `onEndEdit` listeners can already ask `Keyboard`
    // which key ended the typing.
    Keyboard::Press(key);
    Keyboard::SetHeld(key, true);
    // Focus is read before the key is processed, so the Return that ends typing is not raised as
    // unclaimed as well.
    if (InputField* field = FocusedField()) {
        field->ProcessKey(key);
        return;
    }
    unclaimedInput.Invoke(UnclaimedInput::KeyDown(key));
}

void EventSystem::KeyUp(Key key) {
    Keyboard::SetHeld(key, false);
    // Raised even while a field has focus, so a listener can hear the release of a key whose press
    // the field took.
    unclaimedInput.Invoke(UnclaimedInput::KeyUp(key));
}

void EventSystem::Wheel(float dy) {
    if (dy != 0) unclaimedInput.Invoke(UnclaimedInput::Wheel(dy));
}

void EventSystem::SecondaryClick(PointerButton button, Vector2 position) {
    unclaimedInput.Invoke(UnclaimedInput::Click(button, position));
}

void EventSystem::TextInput(std::string_view text) {
    if (InputField* field = FocusedField()) field->ProcessTextInput(text);
}

void EventSystem::TextComposition(std::string_view composing) {
    if (InputField* field = FocusedField()) field->ProcessComposition(composing);
}

}  // namespace Engine
