#pragma once

#include <string>
#include <string_view>

#include "Engine/Core/Ref.h"
#include "Engine/Core/ScopedCurrent.h"
#include "Engine/Core/Signal.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Scene/Node.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Keyboard.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UnclaimedInput.h"

namespace Engine {

class InputField;
class World;

// Turns pointer, key and text input into UI events for the canvases of one world. Backends and the headless
// driver feed it; positions are canvas units from the canvas's bottom-left corner, y up.
//
// A press hit-tests the topmost graphic under the pointer: canvases from the front (sorting order, then
// tree order), nodes in reverse drawing order, only graphics that are enabled, raycast targets and on nodes
// active in the hierarchy, through each node's full transform (rotation included). A subtree under a
// canvas group that does not block raycasts is skipped, and so is the part of a masked subtree outside its
// mask. The nearest selectable on or above the hit graphic receives the press; a selectable in between
// the graphic and a farther one swallows it even when not interactable. A click fires when the release
// lands on the same selectable. A press also moves the selection: to the pressed selectable, or to none.
//
// The selected input field, while focused, receives keys and text (whole UTF-8 strings, as an input method
// sends them) and the input method's composition. Every key press is recorded in `Keyboard` for the current
// frame; making or ending an event system starts a new input session with no key down.
class EventSystem {
public:
    explicit EventSystem(World* world = nullptr);  // null: the current world at each event
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The most recently made event system that still exists, or null.
    static EventSystem* Current();

    // Input. PointerDown and PointerUp return the graphic that was hit (null: nothing).
    Graphic* PointerDown(Vector2 position);
    Graphic* PointerUp(Vector2 position);
    void PointerMove(Vector2 position);
    void KeyDown(Key key);
    void KeyUp(Key key);
    // A turn of the mouse wheel (positive: away from the player).
    void Wheel(float dy);
    // A right or middle click at a canvas point (a left click goes through PointerDown and PointerUp).
    void SecondaryClick(PointerButton button, Vector2 position);
    void TextInput(std::string_view text);
    // What an input method is composing and has not committed yet (empty: nothing any more).
    void TextComposition(std::string_view composing);

    // The topmost hit-testable graphic at a canvas point, or null.
    Graphic* Raycast(Vector2 position) const;
    // True when a press at `position` would reach an interactable selectable (the pointer shows a hand).
    bool IsClickableAt(Vector2 position) const;
    // The selectable that would receive a press on `graphic`: the nearest on or above its node.
    static Selectable* HandlerFor(const Graphic* graphic);

    // Raised for every input no control took (see UnclaimedInput).
    Signal<const UnclaimedInput&> unclaimedInput;

    Selectable* Selected() const { return selected.Get(); }
    // Moves the selection, telling the old selectable it was deselected and the new one it was selected.
    void SetSelected(Selectable* selectable);

private:
    World& TargetWorld() const;
    InputField* FocusedField() const;
    void UpdateHover(Vector2 position);

    World* world;
    Ref<Selectable> selected;
    Ref<Selectable> pressed;
    Ref<Selectable> hovered;
    bool pointerIsDown = false;
    bool pressHitNoSelectable = false;
    ScopedCurrent<EventSystem> installed{*this};
};

}  // namespace Engine
