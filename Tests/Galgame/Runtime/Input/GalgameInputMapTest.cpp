/*
 * Checks the table that turns input no one else claimed into story actions. The first part pairs
 * hand-written inputs with the expected action, or with none; the second rebuilds an input from
 * each row of the table and resolves it again. Shift is not part of an input but is held in the
 * shared Keyboard state, so it has to be set before resolving.
 */
#include <gtest/gtest.h>

#include "Engine/UI/Keyboard.h"
#include "Galgame/Runtime/Input/GalgameInputMap.h"

using namespace GalgameFramework;
using Engine::Key;
using Engine::PointerButton;
using Engine::UnclaimedInput;

TEST(GalgameInputMapTest, EachInputHasItsAction) {
    // An empty action means that the input is expected to do nothing.
    struct Case {
        UnclaimedInput input;
        std::optional<GalgameStoryAction> action;
    };
    using A = GalgameStoryAction;
    // For the wheel the sign decides and not the amount: -2 advances and 0.5 opens the backlog.
    // Control is the one key here with a release action, because skipping lasts from its press to
    // its release.
    const Case cases[] = {
        {UnclaimedInput::Click(PointerButton::Left, {}), A::Advance},
        {UnclaimedInput::KeyDown(Key::Space), A::Advance},
        {UnclaimedInput::KeyDown(Key::Return), A::Advance},
        {UnclaimedInput::KeyDown(Key::KeypadEnter), A::Advance},
        {UnclaimedInput::KeyDown(Key::PageDown), A::Advance},
        {UnclaimedInput::Wheel(-2), A::Advance},
        {UnclaimedInput::Wheel(0.5f), A::Backlog},
        {UnclaimedInput::KeyDown(Key::PageUp), A::Backlog},
        {UnclaimedInput::KeyDown(Key::L), A::Backlog},
        {UnclaimedInput::Click(PointerButton::Right, {}), A::StoryMenu},
        {UnclaimedInput::KeyDown(Key::Escape), A::StoryMenu},
        {UnclaimedInput::Click(PointerButton::Middle, {}), A::HideOverlays},
        {UnclaimedInput::KeyDown(Key::H), A::HideOverlays},
        {UnclaimedInput::KeyDown(Key::Control), A::SkipHoldStart},
        {UnclaimedInput::KeyUp(Key::Control), A::SkipHoldEnd},
        {UnclaimedInput::KeyDown(Key::Tab), A::SkipToggle},
        {UnclaimedInput::KeyDown(Key::A), A::AutoToggle},
        {UnclaimedInput::KeyDown(Key::F5), A::QuickSave},
        {UnclaimedInput::KeyDown(Key::F9), A::QuickLoad},
        {UnclaimedInput::KeyDown(Key::Up), A::ScrollUp},
        {UnclaimedInput::KeyDown(Key::Down), A::ScrollDown},
        {UnclaimedInput::KeyDown(Key::F3), A::DeveloperOverlay},
        // R reloads only with Shift held (below).
        {UnclaimedInput::KeyDown(Key::R), std::nullopt},
        // Releases other than Control's, and keys with no binding, do nothing.
        {UnclaimedInput::KeyUp(Key::Space), std::nullopt},
        {UnclaimedInput::KeyDown(Key::Backspace), std::nullopt},
        {UnclaimedInput::KeyDown(Key::Home), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GalgameInputMap::Resolve(c.input), c.action)
            << "kind " << static_cast<int>(c.input.kind) << " key " << Engine::KeyName(c.input.key);
    }
    // Every binding of the table resolves to its own action (no row shadowed by an earlier one).
    for (const auto& binding : GalgameInputMap::Bindings()) {
        // The row's wheel sign serves as the wheel amount, so a row for either direction produces
        // an input that it matches itself.
        UnclaimedInput input{
            binding.kind, binding.key, static_cast<float>(binding.wheelSign), binding.button, {}};
        Engine::Keyboard::SetHeld(Key::Shift, binding.withShift);
        EXPECT_EQ(GalgameInputMap::Resolve(input), binding.action) << binding.description;
        // Released after each row so that a held Shift cannot affect the next row or a later test.
        // EXPECT_EQ does not leave the loop on failure, so this line still runs.
        Engine::Keyboard::SetHeld(Key::Shift, false);
    }
}
