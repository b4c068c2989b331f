/*
 * Translates input that no control has claimed into a story action by means of one constant table.
 * Resolve walks the rows in order and returns the action of the first one Matches accepts, or
 * nothing. Bindings exposes the same rows with their descriptions, so a listing built from it
 * agrees with what Resolve does.
 */
#include "Galgame/Runtime/Input/GalgameInputMap.h"

#include <array>

#include "Engine/UI/Keyboard.h"

namespace GalgameFramework {

namespace {

using Kind = Engine::UnclaimedInput::Kind;
using Key = Engine::Key;
using Button = Engine::PointerButton;
using Action = GalgameStoryAction;

// Button and wheel sign are mere fillers, as Matches ignores them for keys. The Shift+R row is
// written out because this helper cannot set the extra flag.
constexpr GalgameInputMap::Binding KeyBinding(Key key, Action action, std::string_view description) {
    return {Kind::KeyDown, key, Button::Left, 0, action, description};
}

// Keep the size in step with the rows: one row too many does not compile, while one too few leaves
// a default-filled row at the end.
constexpr std::array<GalgameInputMap::Binding, 25> Table{{
    {Kind::Click, Key::Count, Button::Left, 0, Action::Advance, "left click outside every control"},
    KeyBinding(Key::Space, Action::Advance, "Space"),
    KeyBinding(Key::Return, Action::Advance, "Return"),
    KeyBinding(Key::KeypadEnter, Action::Advance, "keypad Enter"),
    KeyBinding(Key::PageDown, Action::Advance, "PageDown"),
    {Kind::Wheel, Key::Count, Button::Left, -1, Action::Advance, "wheel down"},
    {Kind::Wheel, Key::Count, Button::Left, +1, Action::Backlog, "wheel up"},
    KeyBinding(Key::PageUp, Action::Backlog, "PageUp"),
    KeyBinding(Key::L, Action::Backlog, "L"),
    {Kind::Click, Key::Count, Button::Right, 0, Action::StoryMenu, "right click"},
    KeyBinding(Key::Escape, Action::StoryMenu, "Escape (and a phone's back key)"),
    {Kind::Click, Key::Count, Button::Middle, 0, Action::HideOverlays, "middle click"},
    KeyBinding(Key::H, Action::HideOverlays, "H"),
    KeyBinding(Key::Control, Action::SkipHoldStart, "Ctrl held"),
    {Kind::KeyUp, Key::Control, Button::Left, 0, Action::SkipHoldEnd, "Ctrl released"},
    KeyBinding(Key::Tab, Action::SkipToggle, "Tab"),
    KeyBinding(Key::A, Action::AutoToggle, "A"),
    KeyBinding(Key::F5, Action::QuickSave, "F5"),
    KeyBinding(Key::F9, Action::QuickLoad, "F9"),
    KeyBinding(Key::Up, Action::ScrollUp, "Up arrow"),
    KeyBinding(Key::Down, Action::ScrollDown, "Down arrow"),
    KeyBinding(Key::Left, Action::ScrollUp, "Left arrow"),
    KeyBinding(Key::Right, Action::ScrollDown, "Right arrow"),
    {Kind::KeyDown, Key::R, Button::Left, 0, Action::DeveloperReload, "Shift+R (developer mode)", true},
    KeyBinding(Key::F3, Action::DeveloperOverlay, "F3 (developer mode)"),
}};

bool Matches(const GalgameInputMap::Binding& binding, const Engine::UnclaimedInput& input) {
    if (binding.kind != input.kind) return false;
    // Rows without the flag ignore Shift, so Shift+A still toggles auto mode.
    if (binding.withShift && !Engine::Keyboard::IsHeld(Key::Shift)) return false;
    switch (input.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            return binding.key == input.key;
        case Kind::Wheel:
            // Only the direction counts: 3 becomes 1 and opens the backlog, -2 becomes -1 and
            // advances.
            return (input.wheel > 0 ? 1 : -1) == binding.wheelSign;
        case Kind::Click:
            return binding.button == input.button;
    }
    return false;
}

}  // namespace

std::optional<GalgameStoryAction> GalgameInputMap::Resolve(const Engine::UnclaimedInput& input) {
    // The first match wins, so a Shift variant of a key that is already bound must stand above the
    // plain row.
    for (const Binding& binding : Table) {
        if (Matches(binding, input)) return binding.action;
    }
    return std::nullopt;
}

// The span views the constant table, so it stays valid for the whole run.
std::span<const GalgameInputMap::Binding> GalgameInputMap::Bindings() {
    return Table;
}

}  // namespace GalgameFramework
