#pragma once

#include "Engine/Math/Vector2.h"
#include "Engine/UI/Keyboard.h"

namespace Engine {

enum class PointerButton { Left, Right, Middle };

// Input that no control took: a key while no text field has the focus, a key's release, a turn of the
// wheel, a right or middle click, or a left click that landed on no selectable. Screens bind these to their
// own actions.
struct UnclaimedInput {
    enum class Kind { KeyDown, KeyUp, Wheel, Click };

    Kind kind = Kind::KeyDown;
    Key key = Key::Count;
    // Wheel turns: positive away from the player (scrolls up), negative towards (scrolls down).
    float wheel = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;

    static UnclaimedInput KeyDown(Key key) { return {Kind::KeyDown, key, 0, PointerButton::Left, {}}; }
    static UnclaimedInput KeyUp(Key key) { return {Kind::KeyUp, key, 0, PointerButton::Left, {}}; }
    static UnclaimedInput Wheel(float dy) { return {Kind::Wheel, Key::Count, dy, PointerButton::Left, {}}; }
    static UnclaimedInput Click(PointerButton button, Vector2 position) {
        return {Kind::Click, Key::Count, 0, button, position};
    }
};

}  // namespace Engine
