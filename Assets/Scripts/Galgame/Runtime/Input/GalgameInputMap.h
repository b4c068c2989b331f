#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "Engine/UI/UnclaimedInput.h"
#include "Galgame/Runtime/Input/GalgameStoryAction.h"

namespace GalgameFramework {

// The one table from the inputs no control took to story actions, shared by the window, the headless
// driver and every page of the story screen. Keys a focused text field holds never reach it; Alt and
// system-key combinations are left to the window.
class GalgameInputMap {
public:
    struct Binding {
        Engine::UnclaimedInput::Kind kind;
        Engine::Key key;
        Engine::PointerButton button;
        int wheelSign;  // +1 away from the player, -1 towards, 0 not a wheel binding
        GalgameStoryAction action;
        std::string_view description;  // how docs and tests name the input
        bool withShift = false;        // only while Shift is held
    };

    static std::optional<GalgameStoryAction> Resolve(const Engine::UnclaimedInput& input);
    static std::span<const Binding> Bindings();
};

}  // namespace GalgameFramework
