#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace Engine {

// The keys the game reacts to.
enum class Key { Return, KeypadEnter, Escape, Backspace, Delete, Left, Right, Home, End, Tab, Count };

// The key of a name as the headless driver and tools write it ("Return", "KeypadEnter", …), ignoring case.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

// Which keys went down during the current frame. The event system records each key press as it
// arrives; the frame loop calls EndFrame after the frame's updates, so everything that runs in the frame
// of a press (the press's own handlers included) sees it.
class Keyboard {
public:
    static void Press(Key key);
    static bool WentDown(Key key);
    // Return or keypad Enter went down this frame.
    static bool SubmitWentDown() { return WentDown(Key::Return) || WentDown(Key::KeypadEnter); }
    static void EndFrame();

private:
    static std::array<bool, static_cast<std::size_t>(Key::Count)> downThisFrame;
};

}  // namespace Engine
