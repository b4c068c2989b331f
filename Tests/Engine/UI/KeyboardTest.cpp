/*
 * Checks when a key press becomes visible to code that polls Keyboard during a frame, and how keys
 * are looked up by name. Keyboard is used through static calls, so its state outlives a test; the
 * first test therefore clears it before its first step and again after its last press.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Keyboard.h"

using namespace Engine;

namespace {

class SubmitWatcher : public Component {
public:
    std::vector<bool> seen;

protected:
    // Adds one entry per step, so the index in seen tells which frame saw the press.
    void Update() override { seen.push_back(Keyboard::SubmitWentDown()); }
};

}  // namespace

TEST(KeyboardTest, APressBetweenFramesBelongsToTheNextFrameOnly) {
    World world;
    Keyboard::Clear();  // a new input session, as when an event system is made
    auto* watcher = Node::Create("Watcher")->AddComponent<SubmitWatcher>();
    world.Step(1.0 / 60);
    Keyboard::Press(Key::KeypadEnter);
    EXPECT_TRUE(Keyboard::SubmitWentDown());  // the press's own handlers see it
    EXPECT_TRUE(Keyboard::WentDown(Key::KeypadEnter));
    EXPECT_FALSE(Keyboard::WentDown(Key::Return));
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    EXPECT_EQ(watcher->seen, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(Keyboard::SubmitWentDown());

    // Escape counts as a press but not as a submit, and Clear drops it without a step.
    Keyboard::Press(Key::Escape);
    EXPECT_FALSE(Keyboard::SubmitWentDown());
    Keyboard::Clear();
    EXPECT_FALSE(Keyboard::WentDown(Key::Escape));
}

TEST(KeyboardTest, KeyNamesReadIgnoringCase) {
    EXPECT_EQ(KeyFromName("return"), Key::Return);
    EXPECT_EQ(KeyFromName("KeypadEnter"), Key::KeypadEnter);
    EXPECT_EQ(KeyFromName("BACKSPACE"), Key::Backspace);
    EXPECT_FALSE(KeyFromName("Enter").has_value());
    EXPECT_EQ(KeyName(Key::Escape), "Escape");
}
