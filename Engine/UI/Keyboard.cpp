/*
 * Records key presses as stamps of world and frame, so a press expires by itself once the frame
 * moves on, while held keys are plain flags that stay until released. Press stores the stamp from
 * Now and WentDown compares it with a fresh one. The state is static, shared by all callers, and
 * Clear resets both tables.
 */
#include "Engine/UI/Keyboard.h"

#include "Engine/Core/Text.h"
#include "Engine/Scene/World.h"

namespace Engine {
namespace {

// Sized by Key::Count, so a key added without a row still compiles and leaves a zero-filled pair:
// Return with an empty name.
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
    {Key::Space, "Space"},
    {Key::PageUp, "PageUp"},
    {Key::PageDown, "PageDown"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::F5, "F5"},
    {Key::F9, "F9"},
    {Key::A, "A"},
    {Key::H, "H"},
    {Key::L, "L"},
    {Key::Control, "Control"},
    {Key::Shift, "Shift"},
    {Key::R, "R"},
    {Key::F3, "F3"},
}};

}  // namespace

std::array<Keyboard::PressTime, static_cast<std::size_t>(Key::Count)> Keyboard::presses{};
std::array<bool, static_cast<std::size_t>(Key::Count)> Keyboard::held{};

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

// The frame a press counts for: the one being stepped, or between steps the next one.
Keyboard::PressTime Keyboard::Now() {
    const World& world = World::Current();
    // With a count of 41 between steps, a press is stamped 42 and matches while the step runs with
    // count 42; afterwards Now gives 43 and it no longer does.
    return {&world, world.GetClock().FrameCount() + (world.IsStepping() ? 0 : 1)};
}

void Keyboard::Press(Key key) {
    if (key < Key::Count) presses[static_cast<std::size_t>(key)] = Now();
}

bool Keyboard::WentDown(Key key) {
    if (key >= Key::Count) return false;
    const PressTime& press = presses[static_cast<std::size_t>(key)];
    const PressTime now = Now();
    // The world is compared too, since frame numbers of different worlds can coincide; a
    // never-pressed key holds null and cannot match.
    return press.world == now.world && press.frame == now.frame;
}

void Keyboard::SetHeld(Key key, bool isHeld) {
    if (key < Key::Count) held[static_cast<std::size_t>(key)] = isHeld;
}

bool Keyboard::IsHeld(Key key) {
    return key < Key::Count && held[static_cast<std::size_t>(key)];
}

void Keyboard::Clear() {
    presses.fill({});
    held.fill(false);
}

}  // namespace Engine
