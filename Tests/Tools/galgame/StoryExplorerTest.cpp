// The branch explorer on small stories, one per finding, and the explore and lint commands on a game folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Galgame/Runtime/Core/NovelScript.h"
#include "Galgame/Runtime/Core/NovelScriptParser.h"
#include "Galgame/Runtime/Data/GalgameCollectionConfig.h"
#include "Support/TempFolder.h"
#include "Support/ToolRun.h"
#include "Tools/galgame/StoryExplorer.h"

using GalgameTool::ExplorationReport;
using GalgameTool::StoryExplorer;

namespace {

// Parses short stories held in strings, walks their branches with StoryExplorer and checks the
// endings, dead ends, unreached labels and locked items it reports. ExploreText names the script
// \"story\" and starts at index 0, so places read as \"story:8\", with lines counted from 1, or
// \"story:end\". Joined turns a route into one string that is easy to compare. The last test runs
// the explore and lint commands on a game folder instead, where places carry the script's path.
ExplorationReport ExploreText(const std::string& text, std::size_t maxStates = 10000,
                              const GalgameFramework::GalgameCollectionConfig* collection = nullptr) {
    auto script = GalgameFramework::NovelScriptParser::Parse("story", text);
    return StoryExplorer::Explore(*script, 0, collection, maxStates);
}

// An empty route gives an empty string, which is what a dead end reached without any decision is
// compared with. The commands join the steps with a comma instead of this slash.
std::string Joined(const std::vector<std::string>& steps) {
    std::string text;
    for (const auto& step : steps) text += (text.empty() ? "" : " / ") + step;
    return text;
}

}  // namespace

TEST(StoryExplorerTest, EachEndingWithOneShortestRoute) {
    ExplorationReport report = ExploreText(
        "# start\n@choice \"左\" -> left\n@choice \"右\" -> right\n"
        "# left\n@choice \"再左\" -> far\n@choice \"回头\" -> right\n"
        "# far\n@endingcard \"远方\" 2 Cover\n"
        "# right\n@set seen true\n@if seen == true -> done\n@end\n"
        "# done\n@loadscene Map\n");
    // Two endings, not three: seen is set to true just before it is tested, so the @end after the
    // @if is never reached.
    ASSERT_EQ(report.endings.size(), 2u);
    // The ending one choice away comes first, and the one that takes two choices second.
    EXPECT_EQ(report.endings[0].kind, "scene");
    EXPECT_EQ(report.endings[0].name, "Map");
    EXPECT_EQ(Joined(report.endings[0].route), "choose \"右\"");  // not the longer way round by the left
    EXPECT_EQ(report.endings[1].kind, "ending card");
    EXPECT_EQ(report.endings[1].name, "远方");
    EXPECT_EQ(report.endings[1].where, "story:8");
    EXPECT_EQ(Joined(report.endings[1].route), "choose \"左\" / choose \"再左\"");
    EXPECT_TRUE(report.deadEnds.empty());
    EXPECT_FALSE(report.boundReached);
}

TEST(StoryExplorerTest, EachKindOfDeadEndIsFoundWithItsPlaceAndRoute) {
    // An empty route means that the story gets stuck before the player has decided anything.
    struct Case {
        const char* story;
        const char* where;
        const char* why;
        const char* route;
    };
    const Case cases[] = {
        {"# start\n@set key no\n@choice \"开门\" -> a if key == yes\n@choice \"撬锁\" -> a if key == pick\n# "
         "a\n@end\n",
         "story:3", "no option of the choice is available", ""},
        {"# start\n@choice \"走\" -> walk\n@choice \"停\" -> stop\n# stop\n@end\n# walk\n一句话。\n",
         "story:end", "the story runs off the end of the script", "choose \"走\""},
        {"# start\n@hotspot \"门\" 0.1 0.1 0 0.2 -> a\n# a\n@end\n", "story:2", "no hotspot can be clicked",
         ""},
        {"# start\n@hotspot \"门\" 0.1 0.1 0.2 0.2 -> a if open == true\n# a\n@end\n", "story:2",
         "no hotspot can be clicked", ""},
        {"# start\n@inputinline \"锁\" abcd a b\n# a\n@end\n# b\n@end\n", "story:2",
         "the code lock takes up to 4 digits and cannot take the answer \"abcd\"", ""},
        {"# start\n@inputinline \"锁\" 12345 a b\n# a\n@end\n# b\n@end\n", "story:2",
         "the code lock takes up to 4 digits and cannot take the answer \"12345\"", ""},
        {"# start\n@choice \"绕圈\" -> loop\n@choice \"结束\" -> done\n# loop\n@jump loop\n# done\n@end\n",
         "story:4", "the story loops here for ever with no way on", "choose \"绕圈\""},
    };
    for (const Case& c : cases) {
        ExplorationReport report = ExploreText(c.story);
        // Stops before element 0 is read if there is none, and prints the report to show what was
        // found instead.
        ASSERT_EQ(report.deadEnds.size(), 1u) << c.story << report.ToText();
        EXPECT_EQ(report.deadEnds[0].where, c.where) << c.story;
        EXPECT_EQ(report.deadEnds[0].why, c.why) << c.story;
        EXPECT_EQ(Joined(report.deadEnds[0].route), c.route) << c.story;
    }
}

TEST(StoryExplorerTest, BothAnswersOfAnInputAndBothWaysOfAConditionAreTaken) {
    ExplorationReport report = ExploreText(
        "# start\n@input \"暗号\" 雨 right wrong\n# right\n@set ok yes\n@jump check\n# wrong\n@set ok no\n"
        "# check\n@if ok == yes -> good\n@endingcard \"错\" 1 Cover\n# good\n@endingcard \"对\" 1 Cover\n");
    // Both answers meet at the label check, with ok as yes or no. The explorer has to tell these
    // two visits apart by the variable's value, or it would find just one of the two cards.
    ASSERT_EQ(report.endings.size(), 2u) << report.ToText();
    EXPECT_EQ(Joined(report.endings[0].route), "answer \"雨\"");
    EXPECT_EQ(Joined(report.endings[1].route), "answer wrongly");
}

TEST(StoryExplorerTest, LabelsNeverReachedAndItemsNeverUnlocked) {
    GalgameFramework::GalgameCollectionConfig collection;
    collection.items.resize(3);
    collection.items[0].id = "钥匙";
    collection.items[0].variableName = "got_key";
    collection.items[1].id = "地图";
    collection.items[1].variableName = "got_map";
    // The script sets got_pin, so the player holds this item and can use it. Using it sets
    // pin_given, which no line of the script does.
    collection.items[2].id = "发夹";
    collection.items[2].variableName = "got_pin";
    collection.items[2].clickSetVariableName = "pin_given";
    for (auto& item : collection.items) item.ApplyDefaults();
    ExplorationReport report = ExploreText(
        "# start\n@set got_key true\n@set got_pin true\n@choice \"走\" -> end\n@choice \"给她\" -> gift if "
        "pin_given == true\n"
        "# orphan\n@set got_map true\n# gift\n@endingcard \"礼物\" 1 Cover\n# end\n@end\n",
        10000, &collection);
    // Nothing jumps to orphan, and the options above it both lead elsewhere, so the story cannot
    // fall into it.
    EXPECT_EQ(report.unreachedLabels, (std::vector<std::string>{"orphan"}));
    // got_map is set only under the unreached label, so that item stays locked although the script
    // does contain a @set for it.
    EXPECT_EQ(report.lockedItems, (std::vector<std::string>{"地图"}));
    // The choice only the used item opens is explored too.
    ASSERT_EQ(report.endings.size(), 2u) << report.ToText();
    EXPECT_EQ(Joined(report.endings[1].route), "use item \"发夹\" / choose \"给她\"");
}

// Counting in a loop makes a new state each round: the bound stops the walk and says so.
TEST(StoryExplorerTest, TheStateBoundIsKeptAndReported) {
    // The rounds take n from 0 to 1, 2 and 3. With n at 3 none of the conditions holds, so n is
    // set back to 0 and the walk meets a state it already knows; without this reset to a known
    // value the count would not close.
    const std::string counting =
        "# start\n@set n 0\n# loop\n@choice \"加一\" -> up\n@choice \"停\" -> stop\n"
        "# up\n@if n == 0 -> n1\n@if n == 1 -> n2\n@if n == 2 -> n3\n@set n 0\n@jump loop\n"
        "# n1\n@set n 1\n@jump loop\n# n2\n@set n 2\n@jump loop\n# n3\n@set n 3\n@jump loop\n# stop\n@end\n";
    ExplorationReport whole = ExploreText(counting);
    EXPECT_FALSE(whole.boundReached);
    // Passing through @set, @if and @jump adds nothing to the count, and neither does the @end
    // under stop.
    EXPECT_EQ(whole.states, 4u);  // the choice with n at 0, 1, 2 and 3
    // The story has four states, so a bound of 2 cuts the walk short; the count stops at the bound
    // and does not go past it.
    ExplorationReport bounded = ExploreText(counting, 2);
    EXPECT_TRUE(bounded.boundReached);
    EXPECT_EQ(bounded.states, 2u);
    EXPECT_NE(bounded.ToText().find("bound reached: the story has more than 2 states"), std::string::npos);
    EXPECT_EQ(bounded.ToJson()["boundReached"], true);
}

TEST(StoryExplorerTest, TheCommandPrintsEachFormatAndLintTellsTheDeadEnds) {
    TestSupport::TempFolder game;
    // 停 and 回 both reach a proper end. The remaining way, 走 and then 再走, runs out after the last
    // line, so there is one ending and one dead end.
    game.Write("Resources/Galgame/Scripts/demo.txt",
               "# start\n@choice \"走\" -> walk\n@choice \"停\" -> stop\n# stop\n@end\n"
               "# walk\n@choice \"再走\" -> more\n@choice \"回\" -> stop\n# more\n一句话。\n");
    const std::string folder = game.Path().string();
    auto run = TestSupport::RunGalgameTool({"explore", "--game", folder});
    // A dead end makes explore return 1, though lint reports the same thing as a warning.
    EXPECT_EQ(run.status, 1);  // a dead end
    EXPECT_NE(
        run.out.find(
            "dead ends: 1\n  Galgame/Scripts/demo.txt:end: the story runs off the end of the script: choose "
            "\"走\", choose \"再走\""),
        std::string::npos)
        << run.out;
    run = TestSupport::RunGalgameTool({"explore", "--game", folder, "--format", "json"});
    EXPECT_EQ(Engine::Json::parse(run.out)["endings"][0]["kind"], "end");
    run = TestSupport::RunGalgameTool({"explore", "--game", folder, "--format", "dot"});
    EXPECT_TRUE(run.out.starts_with("digraph story {")) << run.out;
    // Quotes inside a DOT label are written with a backslash, so the step choose \"停\" appears
    // escaped in the output.
    EXPECT_NE(run.out.find("[label=\"choose \\\"停\\\"\"]"), std::string::npos) << run.out;
    run = TestSupport::RunGalgameTool({"explore", "--game", folder, "--format", "svg"});
    // Drawing SVG needs graphviz to be installed. GTEST_SKIP leaves the test body at once, so the
    // checks further down do not run when this one skips.
    if (run.status == 1 && run.err.find("graphviz") != std::string::npos) GTEST_SKIP() << "no graphviz";
    EXPECT_NE(run.out.find("<svg"), std::string::npos);
    run = TestSupport::RunGalgameTool({"explore", "--game", folder, "--max-states", "1"});
    // The note on the bound goes to standard error, apart from the report on standard output.
    EXPECT_NE(run.err.find("bound reached at 1 states"), std::string::npos) << run.err;
    // The bound has to be a positive number. Zero and a word are both refused with status 2, the
    // usage error, as distinct from the 1 that a dead end gives.
    for (const char* bad : {"0", "many"})
        EXPECT_EQ(TestSupport::RunGalgameTool({"explore", "--max-states", bad}).status, 2) << bad;
    EXPECT_EQ(TestSupport::RunGalgameTool({"explore", "--format", "png"}).status, 2);

    run = TestSupport::RunGalgameTool({"lint", "--game", folder});
    // Lint adds the route in brackets, so the author can replay the choices that lead there.
    EXPECT_NE(run.out.find("Galgame/Scripts/demo.txt: warning: dead end: the story runs off the end of the "
                           "script (reached by: "
                           "choose \"走\", choose \"再走\")"),
              std::string::npos)
        << run.out;
}
