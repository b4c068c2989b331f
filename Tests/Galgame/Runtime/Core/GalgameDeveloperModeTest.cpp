#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Galgame/Runtime/Core/GalgameDeveloperMode.h"
#include "Galgame/Runtime/Core/StoryScene.h"

using namespace GalgameFramework;
using TestSupport::StoryScene;
using Strings = std::vector<std::string>;

namespace {

constexpr std::string_view Script =
    "# start\n@set coins 3\n@bg classroom\n@char lin lin_smile left\n旁白: 第一行。\n旁白: 第二行。\n"
    "旁白: 第三行。\n";
// The first line reworded and the third too: the story stands on the second line and must stay there.
constexpr std::string_view Edited =
    "# start\n@set coins 3\n@bg classroom\n@char lin lin_smile left\n旁白: 改过的第一行。\n旁白: 第二行。\n"
    "旁白: 改过的第三行。\n";

// Developer mode is on for the scenes a test builds while this lives, as `galgame --dev` turns it on.
struct DeveloperModeOn {
    DeveloperModeOn() { GalgameDeveloperMode::ForceOn(true); }
    ~DeveloperModeOn() { GalgameDeveloperMode::ForceOn(false); }
};

void PressShiftR(StoryScene& story) {
    story.scene.Events().KeyDown(Engine::Key::Shift);
    story.scene.Events().KeyDown(Engine::Key::R);
    story.scene.Events().KeyUp(Engine::Key::R);
    story.scene.Events().KeyUp(Engine::Key::Shift);
}

void PressF3(StoryScene& story) {
    story.scene.Events().KeyDown(Engine::Key::F3);
}

// On the second line, its typing complete, the toasts of the start (the stage's pictures are missing) gone.
void ToSecondLine(StoryScene& story) {
    story.ClickBox();
    story.ClickBox();
    story.ClickBox();
    story.StepSeconds(2.5);
    ASSERT_EQ(story.Line(), "第二行。");
}

}  // namespace

TEST(GalgameDeveloperModeTest, AnEditedScriptReloadsOnItsOwnAtTheSameLine) {
    DeveloperModeOn dev;
    StoryScene story(Script);
    ToSecondLine(story);
    story.WriteScript("Galgame/Scripts/demo", Edited);
    story.StepSeconds(1);
    EXPECT_EQ(story.Line(), "第二行。");
    EXPECT_EQ(story.controller->DeveloperMode()->Toasts(), Strings{"已重新载入"});
    story.ClickBox();
    story.ClickBox();
    EXPECT_EQ(story.Line(), "改过的第三行。");
    // The toast fades away after its two seconds.
    story.StepSeconds(2.5);
    EXPECT_EQ(story.controller->DeveloperMode()->Toasts(), Strings{});
}

TEST(GalgameDeveloperModeTest, LinesAddedAboveInTheSameLabelKeepTheStoryOnItsLine) {
    DeveloperModeOn dev;
    StoryScene story(Script);
    ToSecondLine(story);
    story.WriteScript("Galgame/Scripts/demo",
                      "# start\n@set coins 3\n@bg classroom\n@char lin lin_smile left\n旁白: 新的一行。\n"
                      "旁白: 第一行。\n旁白: 第二行。\n旁白: 第三行。\n");
    story.StepSeconds(1);
    // Unchanged but one further down: found again nearby.
    EXPECT_EQ(story.Line(), "第二行。");
    story.WriteScript("Galgame/Scripts/demo",
                      "# start\n@set coins 3\n@bg classroom\n@char lin lin_smile left\n旁白: 新的一行。\n"
                      "旁白: 第一行。\n旁白: 第二行，改过。\n旁白: 第三行。\n");
    story.StepSeconds(1);
    // Reworded in place: the same offset below the label names it.
    EXPECT_EQ(story.Line(), "第二行，改过。");
}

TEST(GalgameDeveloperModeTest, ShiftRReloadsByHandAndRAloneDoesNot) {
    DeveloperModeOn dev;
    StoryScene story(Script);
    ToSecondLine(story);
    // The file is written and reloaded by hand before the poll sees it.
    story.WriteScript("Galgame/Scripts/demo", Edited);
    story.scene.Events().KeyDown(Engine::Key::R);
    story.Step();
    EXPECT_EQ(story.controller->DeveloperMode()->Toasts(), Strings{});
    PressShiftR(story);
    EXPECT_EQ(story.controller->DeveloperMode()->Toasts(), Strings{"已重新载入"});
    EXPECT_EQ(story.Line(), "第二行。");
    story.ClickBox();
    story.ClickBox();
    EXPECT_EQ(story.Line(), "改过的第三行。");
}

TEST(GalgameDeveloperModeTest, WarningsAndErrorsShowAsToastsAndStayInTheLog) {
    DeveloperModeOn dev;
    StoryScene story(Script);
    ToSecondLine(story);
    story.scene.Log().Clear();
    Engine::Log::Info("not shown");
    Engine::Log::Warning("a picture is missing");
    Engine::Log::Error("the script cannot be read");
    story.Step();
    EXPECT_EQ(story.controller->DeveloperMode()->Toasts(),
              (Strings{"warning: a picture is missing", "error: the script cannot be read"}));
    EXPECT_EQ(story.Warnings(), Strings{"a picture is missing"});
    // A problem of the edited script shows too.
    story.WriteScript("Galgame/Scripts/demo", std::string(Script) + "@frobnicate\n");
    story.StepSeconds(1);
    const Strings toasts = story.controller->DeveloperMode()->Toasts();
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "已重新载入");
    EXPECT_NE(std::find_if(toasts.begin(), toasts.end(),
                           [](const std::string& t) { return t.find("@frobnicate") != std::string::npos; }),
              toasts.end());
}

TEST(GalgameDeveloperModeTest, F3ShowsTheLabelSourceLineVariablesAndStage) {
    DeveloperModeOn dev;
    StoryScene story(Script);
    ToSecondLine(story);
    GalgameDeveloperMode& mode = *story.controller->DeveloperMode();
    EXPECT_EQ(mode.OverlayText(), "");
    PressF3(story);
    story.Step();
    EXPECT_EQ(mode.OverlayText(),
              "label: start\nline: demo:6\nvariables: coins=3\nbackground: classroom\n"
              "characters: lin (lin_smile @ left)");
    Engine::Node* overlay = story.scene.Canvas()->Find("DeveloperOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->ActiveSelf());
    // It follows the story, and F3 again hides it.
    story.ClickBox();
    story.Step();
    EXPECT_NE(overlay->GetComponent<Engine::Text>()->text.find("demo:7"), std::string::npos);
    PressF3(story);
    story.Step();
    EXPECT_FALSE(overlay->ActiveSelf());
}

TEST(GalgameDeveloperModeTest, OutsideDeveloperModeNothingOfItShowsOrRuns) {
    const std::vector<std::pair<std::string, std::function<void(StoryScene&)>>> cases = {
        {"an edit", [](StoryScene& s) { s.WriteScript("Galgame/Scripts/demo", Edited); }},
        {"Shift+R",
         [](StoryScene& s) {
             s.WriteScript("Galgame/Scripts/demo", Edited);
             PressShiftR(s);
         }},
        {"F3", PressF3},
        {"a warning", [](StoryScene&) { Engine::Log::Warning("a picture is missing"); }},
    };
    for (const auto& [name, act] : cases) {
        StoryScene story(Script);
        ToSecondLine(story);
        act(story);
        story.StepSeconds(1);
        EXPECT_EQ(story.controller->DeveloperMode(), nullptr) << name;
        EXPECT_EQ(story.scene.Canvas()->Find("DeveloperOverlay"), nullptr) << name;
        EXPECT_EQ(story.scene.Canvas()->Find("DeveloperToasts"), nullptr) << name;
        EXPECT_EQ(story.Line(), "第二行。") << name;
        story.ClickBox();
        story.ClickBox();
        // The story goes on with the script it started with.
        EXPECT_EQ(story.Line(), "第三行。") << name;
    }
}
