/*
 * Runs script text through NovelScriptParser::Parse and compares the resulting commands, written
 * out as strings by Describe, and the messages logged on the way with what is expected. The number
 * that opens an expected string is the 1-based source line of the command. Table tests go through
 * ParseDescriptions with small inline scripts, while others parse a TextResource, built by hand or
 * loaded through the ResourceStore made current for that test. A LogCapture has to exist before
 * the parse whose messages it checks, so where it is declared decides which messages count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/NumberFormat.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/Core/NovelScriptParser.h"
#include "Support/NovelCommandDescription.h"
#include "Support/TempFolder.h"

using namespace GalgameFramework;
using TestSupport::Describe;

namespace {

// An empty commands list means that the line must parse without producing a command, as a bare "#"
// does.
struct LineCase {
    std::string line;
    std::vector<std::string> commands;  // descriptions of what the line makes
};

// There is no field for commands, because the test using these rows requires that none are made.
struct MessageCase {
    std::string line;
    std::string message;  // the one log line it gives, "" for none
};

// Dereferences the parse result without a check, so a null result would crash the test rather than
// fail it. The name "test" shows up in no expected description.
std::vector<std::string> ParseDescriptions(const std::string& text) {
    return Describe(*NovelScriptParser::Parse("test", text));
}

}  // namespace

// Keywords match in any letter case, a doubled @ counts as one, and surplus arguments are ignored.
// An unreadable number falls back to the field's default without shifting the arguments after it:
// "@endingcard 完结 x Cover2" keeps duration 3 and still takes Cover2. In "@hotspot 门 0.1 0.2 0.3 ->
// door 0.9" the arrow stands where the height belongs, so the height reads as 0 and the target is
// still door. A choice condition lacking its operator and value is dropped, but the choice stays.
TEST(NovelScriptParserTest, EveryKeywordRowFillsItsFields) {
    const LineCase cases[] = {
        {"@label intro", {"1 Label label=intro"}},
        {"@label \" padded \"", {"1 Label label= padded "}},
        {"@bg school", {"1 Background resourceKey=school"}},
        {"@background school extra", {"1 Background resourceKey=school"}},
        {"@BG school", {"1 Background resourceKey=school"}},
        {"@@bg school", {"1 Background resourceKey=school"}},
        {"@char lin lin_smile left", {"1 Character resourceKey=lin_smile actor=lin position=left"}},
        {"@character lin lin_smile right", {"1 Character resourceKey=lin_smile actor=lin position=right"}},
        {"@hide lin", {"1 HideCharacter actor=lin"}},
        {"@clear", {"1 ClearCharacters"}},
        {"@clear everything", {"1 ClearCharacters"}},
        {"@cg cg_rain", {"1 Cg resourceKey=cg_rain"}},
        {"@opening", {"1 OpeningAnimation resourceKey=Galgame/OpeningAnimation"}},
        {"@openinganimation Galgame/Intro", {"1 OpeningAnimation resourceKey=Galgame/Intro"}},
        {"@bgm rain_theme", {"1 Bgm resourceKey=rain_theme"}},
        {"@stopbgm", {"1 StopBgm"}},
        {"@sfx door", {"1 Sfx resourceKey=door"}},
        {"@jump library", {"1 Jump targetLabel=library"}},
        {"@set met_librarian true", {"1 SetVariable variableName=met_librarian variableValue=true"}},
        {"@if score >= 3 -> good",
         {"1 IfJump variableName=score compareOperator=>= compareValue=3 targetLabel=good"}},
        {"@if flag == true x -> yes",
         {"1 IfJump variableName=flag compareOperator=== compareValue=true targetLabel=yes"}},
        {"@input \"颜色\" 红 ok fail",
         {"1 Input text=颜色 compareValue=红 targetLabel=ok failureLabel=fail"}},
        {"@inputinline \"密码\" 0420 ok fail",
         {"1 Input text=密码 compareValue=0420 targetLabel=ok failureLabel=fail inlineInput"}},
        {"@inlineinput p a ok fail",
         {"1 Input text=p compareValue=a targetLabel=ok failureLabel=fail inlineInput"}},
        {"@input_inline p a ok fail",
         {"1 Input text=p compareValue=a targetLabel=ok failureLabel=fail inlineInput"}},
        {"@objective \"找到钥匙\"", {"1 Objective text=找到钥匙"}},
        {"@progress 2/5", {"1 Progress text=2/5"}},
        {"@wait", {"1 Wait duration=0.5"}},
        {"@wait x", {"1 Wait duration=0.5"}},
        {"@wait 2", {"1 Wait duration=2"}},
        {"@wait -1.5e1", {"1 Wait duration=-15"}},
        {"@endingcard 完结", {"1 EndingCard text=完结 resourceKey=Cover duration=3"}},
        {"@titlecard 完结 5 Cover2", {"1 EndingCard text=完结 resourceKey=Cover2 duration=5"}},
        {"@endingcard 完结 x Cover2", {"1 EndingCard text=完结 resourceKey=Cover2 duration=3"}},
        {"@loadscene Map", {"1 LoadScene resourceKey=Map"}},
        {"@scene Map", {"1 LoadScene resourceKey=Map"}},
        {"@end", {"1 End"}},
        {"@choice \"去\" -> a", {"1 Choice choices=[去->a]"}},
        {"@choice \"去\" -> a if flag == 1", {"1 Choice choices=[去->a if flag == 1]"}},
        {"@choice \"去\" -> a if flag", {"1 Choice choices=[去->a]"}},
        {"@choice if x == y -> t", {"1 Choice choices=[if->t if x == y]"}},
        {"@choice 去 b -> a -> c", {"1 Choice choices=[去->a]"}},
        {"@hotspot \"门\" 0.1 0.2 0.3 0.4 -> door", {"1 Hotspot hotspots=[门 0.1,0.2,0.3,0.4->door]"}},
        {"@hotspot 门 x 0.2 1e-1 .5 -> door if key == 1",
         {"1 Hotspot hotspots=[门 0,0.2,0.1,0.5->door if key == 1]"}},
        {"@hotspot 门 0.1 0.2 0.3 -> door 0.9", {"1 Hotspot hotspots=[门 0.1,0.2,0.3,0->door]"}},
    };
    // One capture spans the whole table, so a message from any row fails the check after the loop.
    Engine::LogCapture log;
    for (const LineCase& c : cases) {
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed
        // line tells which row failed.
        EXPECT_EQ(ParseDescriptions(c.line), c.commands) << c.line;
    }
    // The streamed operand is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Lines().front();
}

// Most commands short of an argument are dropped silently, while unknown keywords and malformed
// choice, hotspot, if and input lines log a warning. For choices the token count is tested before
// the arrow: "@choice "去" ->" has three tokens and gets the usage message, but "@choice "去" a ->"
// has four and is told that the target label is missing. An empty quoted argument counts as
// absent, so "@jump """ behaves like "@jump".
TEST(NovelScriptParserTest, BadCommandLinesLogTheirMessageAndAddNothing) {
    const MessageCase cases[] = {
        {"@bg", ""},
        {"@char lin smile", ""},
        {"@hide", ""},
        {"@cg", ""},
        {"@bgm", ""},
        {"@sfx", ""},
        {"@jump", ""},
        {"@jump \"\"", ""},
        {"@set flag", ""},
        {"@label", ""},
        {"@objective", ""},
        {"@progress", ""},
        {"@endingcard", ""},
        {"@loadscene", ""},
        {"@teleport home", "Unknown galgame command at line 1: @teleport home"},
        {"@ bg school", "Unknown galgame command at line 1: @ bg school"},
        {"@", "Unknown galgame command at line 1: @"},
        {"@INCLUDE x", "Unknown galgame command at line 1: @INCLUDE x"},
        {"@choice \"去\" ->", "Invalid choice command at line 1. Use: @choice \"Text\" -> label"},
        {"@choice \"去\" a b", "Choice command misses target label at line 1."},
        {"@choice \"去\" a ->", "Choice command misses target label at line 1."},
        {"@hotspot 门 0.1 0.2 0.3 0.4 ->",
         "Invalid hotspot command at line 1. Use: @hotspot \"Text\" x y width height -> label"},
        {"@hotspot 门 0.1 0.2 0.3 0.4 a b", "Hotspot command misses target label at line 1."},
        {"@if flag -> yes", "Invalid if command at line 1. Use: @if flag == true -> label"},
        {"@if flag == true yes", "Invalid if command at line 1. Use: @if flag == true -> label"},
        {"@if flag == true yes ->", "Invalid if command at line 1. Use: @if flag == true -> label"},
        {"@input \"颜色\" 红 ok",
         "Invalid input command at line 1. Use: @input \"Prompt\" answer successLabel failureLabel"},
        {"@inlineinput a b c",
         "Invalid input command at line 1. Use: @input \"Prompt\" answer successLabel failureLabel"},
    };
    for (const MessageCase& c : cases) {
        // A fresh capture per row keeps the messages of one line from being counted against the
        // next.
        Engine::LogCapture log;
        EXPECT_TRUE(ParseDescriptions(c.line).empty()) << c.line;
        std::vector<std::string> expected;
        if (!c.message.empty()) expected.push_back(c.message);
        // This compares warnings only; the size check after it catches an extra entry logged at
        // another level.
        EXPECT_EQ(log.Messages(Engine::LogLevel::Warning), expected) << c.line;
        EXPECT_EQ(log.Entries().size(), expected.size()) << c.line;
    }
}

TEST(NovelScriptParserTest, MessagesCarryTheLineNumberAndParsingGoesOn) {
    Engine::LogCapture log;
    auto commands = ParseDescriptions("@bg a\n\n@nope\n  @choice x\r\n@end");
    EXPECT_EQ(commands, (std::vector<std::string>{"1 Background resourceKey=a", "5 End"}));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "warning: Unknown galgame command at line 3: @nope",
                               "warning: Invalid choice command at line 4. Use: @choice \"Text\" -> label"}));
}

// The first ASCII colon splits speaker from text, so "现在是: 三点: 整" keeps its second colon in the
// text; a full-width colon or one with nothing before it does not split. Enclosing quotes are
// removed from the text but kept on the speaker. Only a line that starts with // after trimming is
// a comment, and just one # is taken off a label.
TEST(NovelScriptParserTest, SayLabelAndCommentLines) {
    const LineCase cases[] = {
        {"同学: 早", {"1 Say speaker=同学 text=早"}},
        {"同学：早", {"1 Say text=同学：早"}},
        {":早", {"1 Say text=:早"}},
        {"同学: \"早\"", {"1 Say speaker=同学 text=早"}},
        {"\"同学\": 早", {"1 Say speaker=\"同学\" text=早"}},
        {"现在是: 三点: 整", {"1 Say speaker=现在是 text=三点: 整"}},
        {"同学:", {"1 Say speaker=同学"}},
        {"  同学 \u3000:\u3000 早 ", {"1 Say speaker=同学 text=早"}},
        {"窗外下着雨。", {"1 Say text=窗外下着雨。"}},
        {"a // b", {"1 Say text=a // b"}},
        {"她说 \"去 -> 吧\" 然后", {"1 Say text=她说 \"去 -> 吧\" 然后"}},
        {"   // 注释", {}},
        {"//", {}},
        {"# 第一章", {"1 Label label=第一章"}},
        {"#", {}},
        {"#   ", {}},
        {"##x", {"1 Label label=#x"}},
        {"\u3000\u3000", {}},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(ParseDescriptions(c.line), c.commands) << c.line;
    }
}

TEST(NovelScriptParserTest, LineEndingsDoNotChangeTheResult) {
    const std::string lf = "# start\n同学: 早\n@choice a -> x\n\n@choice b -> y\n@end\n";
    std::string crlf;
    // Turns each line feed into a carriage return and line feed and copies other bytes one by one,
    // which leaves multi-byte characters intact.
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The descriptions include line numbers, so this also proves that CRLF does not shift the
    // counting.
    EXPECT_EQ(ParseDescriptions(crlf), ParseDescriptions(lf));
    EXPECT_EQ(ParseDescriptions("@bg a\r\r\n@end\r"),
              (std::vector<std::string>{"1 Background resourceKey=a", "2 End"}));
}

// Empty text keeps the given name, whereas a null resource logs an error and yields an empty
// script named "Empty" instead of a null result.
TEST(NovelScriptParserTest, EmptyTextAndMissingResource) {
    auto empty = NovelScriptParser::Parse("chapter", "");
    EXPECT_EQ(empty->Name(), "chapter");
    EXPECT_EQ(empty->Count(), 0);
    EXPECT_TRUE(empty->LabelIndices().empty());

    Engine::TextResource asset{"demo", "# start\n@end"};
    auto parsed = NovelScriptParser::Parse(&asset);
    EXPECT_EQ(parsed->Name(), "demo");
    // The label is stored as a command of its own, so these two lines count as 2.
    EXPECT_EQ(parsed->Count(), 2);

    Engine::LogCapture log;
    auto none = NovelScriptParser::Parse(nullptr);
    EXPECT_EQ(none->Name(), "Empty");
    EXPECT_EQ(none->Count(), 0);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"error: NovelScriptParser.Parse received no text resource."}));
}

TEST(NovelScriptParserTest, DurationsReadByTheUserFormatAndHotspotsByTheInvariantOne) {
    // Comma is the decimal mark and dot the group separator, so "1,5" reads as 1.5 and "1.5" as
    // 15. Hotspot numbers ignore this format: "0,2" is unreadable there and becomes 0, while
    // "1.000" is 1. Declared before the scope object, the format is destroyed after it.
    const Engine::NumberFormat german{",", "."};
    Engine::ScopedCurrent<const Engine::NumberFormat> germanNumbers(german);
    EXPECT_EQ(ParseDescriptions("@wait 1,5\n@wait 1.5\n@endingcard 完 2,25\n"
                                "@hotspot 门 0.1 0,2 1.000 0.4 -> door"),
              (std::vector<std::string>{"1 Wait duration=1.5", "2 Wait duration=15",
                                        "3 EndingCard text=完 resourceKey=Cover duration=2.25",
                                        "4 Hotspot hotspots=[门 0.1,0,1,0.4->door]"}));
}

TEST(NovelScriptParserTest, ParsedHotspotsKeepTheirPresentationDefaults) {
    auto script = NovelScriptParser::Parse("test", "@hotspot 门 0.1 0.2 0.3 0.4 -> door");
    ASSERT_EQ(script->Count(), 1);
    // ASSERT stops the test here, because the next line indexes the list.
    ASSERT_EQ(script->Item(0).hotspots.size(), 1u);
    const NovelHotspot hotspot = script->Item(0).hotspots[0];
    EXPECT_EQ(hotspot.buttonAlpha, -1.0f);
    EXPECT_TRUE(hotspot.preserveSpriteAspect);
    EXPECT_EQ(hotspot.rotationZ, 0.0f);
    EXPECT_EQ(hotspot.spriteResourcePath, "");
    EXPECT_EQ(hotspot.conditionOperator, "==");
}

TEST(NovelScriptParserTest, BadBytesAndVeryLongLinesParse) {
    TestSupport::TempFolder folder;
    const std::string longText(1 << 20, 'x');
    // A hex escape runs on through any hex digits that follow, so \xFF may stand directly before g
    // but could not before a letter from a to f.
    folder.Write("bad.txt", "# start\n\xE5\x90\x8C\xFF: \xC0\xAF\n@bg \xFE room\n@b\xFFg x\n");
    folder.Write("long.txt", "同学: " + longText + "\n@bg " + longText + "\n@end");
    Engine::ResourceStore store({folder.Path()});
    Engine::ScopedCurrent<Engine::ResourceStore> scope(store);
    Engine::LogCapture log;

    auto bad = Engine::LoadTextResource("bad");
    ASSERT_TRUE(bad.has_value());
    // The parser receives text already repaired by the loader, with one U+FFFD for each bad byte
    // here: \xC0\xAF becomes two.
    EXPECT_EQ(Describe(*NovelScriptParser::Parse(&*bad)),
              (std::vector<std::string>{"1 Label label=start", "2 Say speaker=同\uFFFD text=\uFFFD\uFFFD",
                                        "3 Background resourceKey=\uFFFD"}));
    // The loader's warning comes first because loading precedes parsing.
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "warning: Text file " + (folder.Path() / "bad.txt").string() +
                      " is not valid UTF-8 (first bad byte on line 2); it is shown with U+FFFD in "
                      "place of those bytes.",
                  "warning: Unknown galgame command at line 4: @b\uFFFDg x"}));

    auto lengthy = Engine::LoadTextResource("long");
    ASSERT_TRUE(lengthy.has_value());
    auto script = NovelScriptParser::Parse(&*lengthy);
    ASSERT_EQ(script->Count(), 3);
    EXPECT_EQ(script->Item(0).text, longText);
    EXPECT_EQ(script->Item(1).resourceKey, longText);
    EXPECT_EQ(script->Item(2).type, NovelCommandType::End);
}

// Story scripts beside the tests carry what they must produce in "// expect: " comments (one command
// description each, in order) and the log lines they must give in "// log: " comments. Chapters/ holds
// files they include.
TEST(NovelScriptParserTest, FixtureScriptsProduceWhatTheySay) {
    const std::filesystem::path folder =
        std::filesystem::path(GALGAME_SOURCE_DIR) / "Tests/Galgame/Runtime/Core/Scripts";
    Engine::ResourceStore store({folder});
    Engine::ScopedCurrent<Engine::ResourceStore> scope(store);
    int fixtures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The iterator does not descend into subfolders, so included chapters are not run as
        // fixtures themselves.
        if (entry.path().extension() != ".txt") continue;
        ++fixtures;
        const std::string name = entry.path().stem().string();
        auto asset = Engine::LoadTextResource(name);
        ASSERT_TRUE(asset.has_value()) << name;
        std::vector<std::string> expectedCommands;
        std::vector<std::string> expectedLog;
        for (std::size_t start = 0; start < asset->text.size();) {
            // Without a further line feed, find returns npos and min turns it into the text size,
            // so an unterminated last line is read too; start then passes the size and the loop
            // ends.
            std::size_t end = std::min(asset->text.find('\n', start), asset->text.size());
            std::string_view line = std::string_view(asset->text).substr(start, end - start);
            // 11 and 8 are the lengths of the two prefixes. They must begin the line, as an
            // indented one is not matched.
            if (line.starts_with("// expect: ")) expectedCommands.emplace_back(line.substr(11));
            if (line.starts_with("// log: ")) expectedLog.emplace_back(line.substr(8));
            start = end + 1;
        }
        // Started after loading, so only messages from the parse are compared.
        Engine::LogCapture log;
        EXPECT_EQ(Describe(*NovelScriptParser::Parse(&*asset)), expectedCommands) << name;
        EXPECT_EQ(log.Lines(), expectedLog) << name;
    }
    // Keeps the test from passing when the folder holds no scripts.
    EXPECT_GT(fixtures, 0);
}
