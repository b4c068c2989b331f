#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace Engine {

// The keys the game reacts to.
enum class Key {
    Return,
    KeypadEnter,
    Escape,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Tab,
    Space,
    PageUp,
    PageDown,
    Up,
    Down,
    F5,
    F9,
    A,
    H,
    L,
    Control,
    Shift,
    R,
    F3,
    Count
};

// The key of a name as the headless driver and tools write it ("Return", "KeypadEnter", …), ignoring case.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

// Which keys went down during the current frame of the current world. The event system records each
// key press as it arrives. A press that arrives between two frame steps belongs to the next frame: its own
// handlers see it at once, and so does everything that runs during that next step; after that step it is
// over, with nothing to reset by hand.
class Keyboard {
public:
    static void Press(Key key);
    static bool WentDown(Key key);
    // Held keys: down and not yet released (a key-up event releases it).
    static void SetHeld(Key key, bool held);
    static bool IsHeld(Key key);
    // Return or keypad Enter went down this frame.
    static bool SubmitWentDown() { return WentDown(Key::Return) || WentDown(Key::KeypadEnter); }
    // Forgets every press at once.
    static void Clear();

private:
    struct PressTime {
        const void* world = nullptr;  // null: never pressed
        std::uint64_t frame = 0;
    };
    static PressTime Now();

    static std::array<PressTime, static_cast<std::size_t>(Key::Count)> presses;
    static std::array<bool, static_cast<std::size_t>(Key::Count)> held;
};

}  // namespace Engine
