#include "Engine/UI/Keyboard.h"

#include "Engine/Core/Text.h"

namespace Engine {
namespace {

constexpr std::array<std::pair<Key, std::string_view>, static_cast<std::size_t>(Key::Count)> KeyNames{{
    {Key::Return, "Return"},
    {Key::KeypadEnter, "KeypadEnter"},
    {Key::Escape, "Escape"},
    {Key::Backspace, "Backspace"},
    {Key::Delete, "Delete"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Home, "Home"},
    {Key::End, "End"},
    {Key::Tab, "Tab"},
}};

}  // namespace

std::array<bool, static_cast<std::size_t>(Key::Count)> Keyboard::downThisFrame{};

std::optional<Key> KeyFromName(std::string_view name) {
    for (const auto& [key, keyName] : KeyNames) {
        if (EqualsIgnoreCase(keyName, name)) return key;
    }
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    for (const auto& [item, name] : KeyNames) {
        if (item == key) return name;
    }
    return {};
}

void Keyboard::Press(Key key) {
    if (key < Key::Count) downThisFrame[static_cast<std::size_t>(key)] = true;
}

bool Keyboard::WentDown(Key key) { return key < Key::Count && downThisFrame[static_cast<std::size_t>(key)]; }

void Keyboard::EndFrame() { downThisFrame.fill(false); }

}  // namespace Engine
