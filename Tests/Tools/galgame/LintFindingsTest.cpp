// What `galgame lint` finds in the mistakes Chinese authors make, each at the file and line they wrote, and
// what it leaves alone: a table of small games, each one mistake class, on a base game that is clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Engine/Resources/ResourceStore.h"
#include "Support/MediaFiles.h"
#include "Support/TempFolder.h"
#include "Support/ToolRun.h"

using TestSupport::RunGalgameTool;
using TestSupport::TempFolder;

namespace {

// Writes small games into temporary folders, runs `lint` on them through the galgame tool and
// checks the findings it prints. The tests lay down the clean base game first and then their own
// files, so a file with the same path replaces the base one. LintJson turns the JSON output into a
// list without the dead-end findings, and Describe prints that list when a check fails. The table
// test compares file, line and code; the later tests look at suggestions, exit status and the
// rewriting of encodings.
constexpr const char* Script = "Resources/Galgame/Scripts/demo.txt";
constexpr const char* Chapter = "Resources/Galgame/Scripts/Chapters/one.txt";
constexpr const char* CharacterConfig = "Resources/Galgame/Config/CharacterPortraitConfig.json";
constexpr const char* HotspotConfig = "Resources/Galgame/Config/HotspotConfig.json";
constexpr const char* CollectionConfig = "Resources/Galgame/Config/CollectionConfig.json";

// A game with every config and the pictures they name, two characters (林夏 and 周屿) and one background, so
// that a case's files are all that can be wrong.
void WriteBaseGame(const TempFolder& game) {
    // The actors and aliases written here are the spellings the cases get slightly wrong: zhouyv
    // against zhouyu, 周宇 against 周屿. Changing a name here changes which findings and suggestions
    // those cases can expect.
    game.Write(CharacterConfig, R"({
  "characters": [
    {"actor": "linxia", "speakerAliases": ["林夏"], "defaultPortraitKey": "linxia"},
    {"actor": "zhouyu", "speakerAliases": ["周屿"], "defaultPortraitKey": "zhouyu"}
  ]
})");
    // Both lists start empty, so a hotspot or item finding can come only from entries a case
    // writes itself.
    game.Write(HotspotConfig, R"({"hotspots": []})");
    game.Write(CollectionConfig, R"({"items": []})");
    game.Write("Resources/Galgame/Config/DialogueUiConfig.json", "{}");
    // The two portraits match the defaultPortraitKey values above, and classroom is the background
    // the scripts name without folder or extension. Taking one out would add a missing-file
    // finding to cases that expect none.
    for (const char* picture :
         {"UI/dialogue_frame", "UI/name_plate", "UI/item_collection_closed", "UI/item_collection_open",
          "Characters/linxia", "Characters/zhouyu", "Backgrounds/classroom"})
        game.Write(std::string("Resources/Galgame/") + picture + ".png", TestSupport::PngBytes(4, 4));
    // The valid game's @endingcard names Cover, so this scene has to be both listed and present.
    game.Write("Scenes/scenes.json", R"({"scenes": ["Cover.json"]})");
    game.Write("Scenes/Cover.json", R"({"nodes": [{"name": "Canvas"}]})");
}

// One finding a case must produce. The message text is left out on purpose of the comparison: a
// finding matches on these three fields alone.
struct Expected {
    std::string file;  // as lint names it, under Resources
    int line;
    std::string code;
};

// One row of the table: the files to lay over the base game and the complete set of findings they
// lead to.
struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // path in the game folder, contents
    // Order does not matter, since each entry is searched for in the whole output. The list must
    // be complete, though, because its size is compared with the number of findings.
    std::vector<Expected> findings;
};

// Runs lint and reads its standard output as one JSON object per line. The exit status is not
// checked here, so games with errors, for which lint returns 1, can be read the same way as clean
// ones.
std::vector<Engine::Json> LintJson(const TempFolder& game, std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments = {"lint", "--game", game.Path().string(), "--format", "json"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const auto run = RunGalgameTool(arguments);
    std::vector<Engine::Json> findings;
    std::istringstream in(run.out);
    // The branch explorer's dead ends are tested with the explorer: these story fragments have no endings.
    for (std::string line; std::getline(in, line);) {
        Engine::Json finding = Engine::Json::parse(line);
        // The filter goes by the prefix of the code, so it covers each kind of dead end without a
        // list of them.
        if (!finding["code"].get<std::string>().starts_with("dead-end-"))
            findings.push_back(std::move(finding));
    }
    return findings;
}

// Gives one finding per line for failure messages, so a wrong count shows what lint really
// reported.
std::string Describe(const std::vector<Engine::Json>& findings) {
    std::string text;
    for (const auto& finding : findings) text += finding.dump() + "\n";
    return text;
}

// The same script as Script, but as lint reports it: relative to Resources, where Script is
// relative to the game folder. It must stay above Cases, which copies it while the file's globals
// are initialised in order of definition.
const std::string S = "Galgame/Scripts/demo.txt";

const std::vector<Case> Cases = {
    {"full-width punctuation",
     {{Script, "林夏：“你好”\n＠bg classroom\n＃ start\n时间：下午3:30\n"}},
     {{S, 1, "fullwidth-colon"}, {S, 2, "fullwidth-at"}, {S, 3, "fullwidth-hash"}, {S, 4, "split-colon"}}},
    {"operators",
     {{Script,
       "# a\n@set got_stamp true\n@choice \"一\" -> a if got_stamp = true\n@choice \"二\" -> a if got_stamp "
       "=== true\n"
       "@choice \"三\" -> a if got_stamp => 1\n@choice \"四\" -> a if got_stamp ＝＝ true\n"
       "@choice \"五\" -> a if got_stamp > true\n@choice \"六\" -> a if got_stamp\n"}},
     {{S, 3, "bad-operator"},
      {S, 4, "bad-operator"},
      {S, 5, "bad-operator"},
      {S, 6, "bad-operator"},
      {S, 7, "text-order"},
      {S, 8, "missing-operator"}}},
    {"variables tested but never set",
     {{Script, "# a\n@set got_letter true\n@if got_leter == true -> a\n"}},
     {{S, 3, "unset-variable"}}},
    {"short commands, unknown words, bad waits",
     {{Script, "@char zhouyu\n@set got_letter\n@bgg classroom\n@wait 1秒\n@choice \"走\" a\n"}},
     {{S, 1, "too-few-arguments"},
      {S, 2, "too-few-arguments"},
      {S, 3, "unknown-command"},
      {S, 4, "bad-wait"},
      {S, 5, "too-few-arguments"}}},
    {"stage positions, actors and speakers",
     {{Script, "@char zhouyu zhouyu top\n@char zhouyv zhouyu center\n周宇: 你好\n"}},
     {{S, 1, "unknown-position"}, {S, 2, "unknown-actor"}, {S, 3, "unknown-speaker"}}},
    {"soft-locks: the code lock and hotspot rectangles",
     {{Script,
       "# a\n@inputinline \"密码锁\" 12345 a a\n@hotspot \"桌\" 0 15 0.1 0.1 -> a\n"
       "@hotspot \"门\" 15% 10% 20% 20% -> a\n@hotspot \"窗\" 0.5 0.5 0 0.2 -> a\n"}},
     {{S, 2, "code-lock"}, {S, 3, "hotspot-rect"}, {S, 4, "hotspot-rect"}, {S, 5, "hotspot-rect"}}},
    {"the code lock takes as many digits as the configuration gives it boxes",
     {{Script, "# a\n@inputinline \"密码锁\" 12345 a a\n@inputinline \"密码锁\" 1107 a a\n"},
      {"Resources/Galgame/Config/DefaultGalgameConfig.asset",
       R"({"inlineInputDigitRects": [{"x": 0.1, "y": 0.7, "width": 0.1, "height": 0.17},
          {"x": 0.25, "y": 0.7, "width": 0.1, "height": 0.17}, {"x": 0.4, "y": 0.7, "width": 0.1, "height": 0.17},
          {"x": 0.55, "y": 0.7, "width": 0.1, "height": 0.17}, {"x": 0.7, "y": 0.7, "width": 0.1, "height": 0.17}]})"}},
     {{S, 3, "code-lock"}}},
    {"labels at the option's own line, duplicates at the second",
     {{Script, "# a\n@choice \"一\" -> a\n@choice \"二\" -> b\n@hotspot \"门\" 0.1 0.1 0.2 0.2 -> c\n# a\n"}},
     {{S, 3, "missing-label"}, {S, 4, "missing-label"}, {S, 5, "duplicate-label"}}},
    {"an include cycle once, at the include that closes it, and no duplicate labels",
     {{Script, "# start\n@include Galgame/Scripts/Chapters/one\n"},
      {Chapter, "# inner\n@include Galgame/Scripts/demo\n"}},
     {{"Galgame/Scripts/Chapters/one.txt", 2, "include-cycle"}}},
    {"missing resources with their likely fix",
     {{Script, "@bg classroom.png\n@bg Classroom\n"},
      {"Resources/Galgame/Backgrounds/Upper_Case.png", TestSupport::PngBytes(4, 4)},
      {"Resources/Galgame/Scripts/Chapters/two.txt", "@bg upper_case\n"},
      {Chapter, "@include Galgame/Scripts/Chapters/two\n"}},
     {{S, 1, "missing-resource"}, {S, 2, "missing-resource"}}},
    {"config cross-references at the JSON line",
     {{Script, "# a\n@hotspot \"门\" 0.1 0.1 0.2 0.2 -> door\n# door\n"},
      {HotspotConfig, "{\n  \"hotspots\": [\n    {\"id\": \"dor\"}\n  ]\n}\n"},
      {CollectionConfig,
       "{\n  \"items\": [\n    {\"id\": \"note\",\n     \"variableName\": \"got_note\",\n"
       "     \"iconResourcePath\": \"Galgame/UI/name_plate\"}\n  ]\n}\n"},
      {CharacterConfig,
       "{\n  \"characters\": [\n    {\"actor\": \"linxia\",\n     \"defaultPortraitKey\": \"lin\"}\n  "
       "]\n}\n"}},
     {{"Galgame/Config/HotspotConfig.json", 3, "unused-hotspot-config"},
      {"Galgame/Config/CollectionConfig.json", 4, "unset-item-variable"},
      {"Galgame/Config/CharacterPortraitConfig.json", 4, "missing-portrait"}}},
    {"files not in UTF-8",
     {{Script, "@include Galgame/Scripts/Chapters/one\n"},
      {Chapter, "// 第一章\n\xC1\xD6\xCF\xC4: \xC4\xE3\xBA\xC3\n"},  // 林夏: 你好 in GBK
      {"Resources/Galgame/Scripts/Chapters/big5.txt", "\xAA\x4C\xAE\x4C: \xA7\x41\xA6\x6E\n"},  // Big5
      {"Resources/Galgame/Scripts/Chapters/utf16.txt", std::string("\xFF\xFE#\0 \0a\0\n\0", 10)}},
     {{"Galgame/Scripts/Chapters/one.txt", 2, "encoding"},
      {"Galgame/Scripts/Chapters/big5.txt", 1, "encoding"},
      {"Galgame/Scripts/Chapters/utf16.txt", 1, "encoding"}}},
};

}  // namespace

TEST(LintFindingsTest, EachMistakeIsFoundAtItsLineWithItsCode) {
    for (const Case& item : Cases) {
        // The loop shares one test body, so the trace is what tells which row a failure belongs
        // to.
        SCOPED_TRACE(item.name);
        // A new folder for each row keeps the files of one case from being linted with the next.
        TempFolder game;
        WriteBaseGame(game);
        // This has to follow WriteBaseGame: the config case replaces three base files by writing
        // to the same paths.
        for (const auto& [path, contents] : item.files) game.Write(path, contents);
        const auto findings = LintJson(game);
        for (const Expected& expected : item.findings) {
            const auto count =
                std::count_if(findings.begin(), findings.end(), [&](const Engine::Json& finding) {
                    return finding["file"] == expected.file && finding["line"] == expected.line &&
                           finding["code"] == expected.code;
                });
            // Exactly one match is wanted. Zero means the mistake was missed, and two means it was
            // told twice, which matters for the include cycle, where two files include each other.
            EXPECT_EQ(count, 1) << expected.file << ":" << expected.line << " " << expected.code << "\nin:\n"
                                << Describe(findings);
        }
        // Nothing beyond the case's mistakes and what they lead to.
        EXPECT_EQ(findings.size(), item.findings.size()) << Describe(findings);
    }
}

TEST(LintFindingsTest, SuggestionsNameTheLikelyFix) {
    TempFolder game;
    WriteBaseGame(game);
    game.Write(Script, "@bgg classroom\n@bg classroom.png\n周宇: 你好\n@if x = 1 -> a\n# a\n@set x 1\n");
    game.Write("Resources/Galgame/Backgrounds/Upper_Case.png", TestSupport::PngBytes(4, 4));
    game.Write(Chapter, "");
    // Keyed by line, which works because the script has at most one mistake on a line; a second
    // finding on the same line would overwrite the first.
    std::map<int, std::string> suggestions;
    for (const auto& finding : LintJson(game))
        suggestions[finding["line"].get<int>()] = finding["suggestion"];
    // Indexing a line without a finding yields an empty string, so a missed mistake shows up as a
    // mismatch here.
    EXPECT_EQ(suggestions[1], "did you mean @bg?");
    EXPECT_EQ(suggestions[2], "drop the .png");
    EXPECT_EQ(suggestions[3], "did you mean \"周屿\"?");
    EXPECT_EQ(suggestions[4], "use ==");
    // Replaces the four mistakes with one, a name that differs from the picture on disk by case
    // alone. The size is asserted before element 0 is read.
    game.Write(Script, "@bg upper_case\n");
    const auto cased = LintJson(game);
    ASSERT_EQ(cased.size(), 1u) << Describe(cased);
    EXPECT_EQ(cased[0]["suggestion"], "a file named Upper_Case.png exists: the case must match");
}

// A valid game with Chinese file names, labels and variables, sub-folders, a JPEG, a byte order mark and CRLF
// line ends has nothing to report.
TEST(LintFindingsTest, AValidChineseGameIsClean) {
    TempFolder game;
    WriteBaseGame(game);
    // The script asks for 教室/黄昏 with no extension, so the lookup has to accept a .jpg in a
    // sub-folder as well as the base game's .png files.
    game.Write("Resources/Galgame/Backgrounds/教室/黄昏.jpg", TestSupport::JpegBytes(8, 8));
    game.Write(Script,
               "\xEF\xBB\xBF# 开始\r\n@bg 教室/黄昏\r\n@include \"Galgame/Scripts/Chapters/第一章\"\r\n");
    // The 旁白： line has a full-width colon and must still pass, unlike 林夏： in the table, and the
    // 3:30 inside a spoken line must not count as a speaker's colon. The lock also names 开始, a
    // label of demo.txt, so labels are resolved across the include. Its four digits fit because no
    // DefaultGalgameConfig.asset gives another number of boxes.
    game.Write("Resources/Galgame/Scripts/Chapters/第一章.txt",
               "# 第一章\r\n@char linxia linxia left\r\n林夏: “你好，3:30 "
               "见。”\r\n旁白：这一天下着雨，时间是下午三点。\r\n"
               "@set 拿到信 true\r\n@choice \"读信\" -> 读信 if 拿到信 == true\r\n@choice \"走\" -> 结局\r\n"
               "# 读信\r\n@inputinline \"密码锁\" 1107 结局 开始\r\n@wait 1.5\r\n# 结局\r\n@endingcard "
               "\"完\" 3 Cover\r\n");
    const auto findings = LintJson(game);
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}

TEST(LintFindingsTest, ErrorsFailTheRunWarningsOnlyWhenStrict) {
    TempFolder game;
    WriteBaseGame(game);
    game.Write(Script, "# a\n# a\n");  // a duplicate label: a warning
    // The status comes straight from the tool, without LintJson's filter, so any dead-end warnings
    // of this fragment count too, and they must not fail the run either.
    EXPECT_EQ(RunGalgameTool({"lint", "--game", game.Path().string()}).status, 0);
    EXPECT_EQ(RunGalgameTool({"lint", "--game", game.Path().string(), "--strict"}).status, 1);
    game.Write(Script, "@bgg x\n");  // an unknown command: an error
    // No --strict here: an error alone gives status 1. The Chinese output keeps the English word
    // \"error\" and the file:line prefix; the message and the suggestion in brackets are
    // translated.
    const auto run = RunGalgameTool({"lint", "--game", game.Path().string(), "--lang", "zh"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.out.find("Galgame/Scripts/demo.txt:1: error: 未知命令 @bgg：这一行会被跳过 (是不是想写 @bg？)"),
        std::string::npos)
        << run.out;
}

// Each encoding is guessed right: converted by the guess, every file reads as the Chinese it was written as.
TEST(LintFindingsTest, FixEncodingRewritesAsUtf8AndKeepsABackup) {
    TempFolder game;
    WriteBaseGame(game);
    // The UTF-16 entries give their length because they contain zero bytes, at which a plain
    // literal would be cut off. The text has seven characters of two bytes: 14 bytes for \"be\",
    // and 16 for \"le\", which starts with a byte order mark. \"be\" has no mark, so its encoding
    // must be told from the bytes alone.
    const std::map<std::string, std::string> originals = {
        {"demo", "\xC1\xD6\xCF\xC4: \xC4\xE3\xBA\xC3\n"},  // GBK
        {"big5", "\xAA\x4C\xAE\x4C: \xA7\x41\xA6\x6E\n"},  // Big5
        {"le", std::string("\xFF\xFE\x97\x67\x0F\x59\x3A\x00\x20\x00\x60\x4F\x7D\x59\x0A\x00", 16)},
        {"be", std::string("\x67\x97\x59\x0F\x00\x3A\x00\x20\x4F\x60\x59\x7D\x00\x0A", 14)},
    };
    for (const auto& [name, bytes] : originals)
        game.Write("Resources/Galgame/Scripts/" + name + ".txt", bytes);
    const auto before = LintJson(game);
    std::vector<std::string> guesses;
    for (const auto& finding : before) guesses.push_back(finding["message"]);
    // None of these names is part of another, so one match for each means that the four files got
    // four different guesses. GB18030 covers GBK, which is why the GBK file is reported under that
    // name.
    for (const char* name : {"GB18030", "BIG5", "UTF-16LE", "UTF-16BE"}) {
        EXPECT_EQ(std::count_if(
                      guesses.begin(), guesses.end(),
                      [&](const std::string& message) { return message.find(name) != std::string::npos; }),
                  1)
            << name << "\n"
            << Describe(before);
    }
    const auto run = RunGalgameTool({"lint", "--game", game.Path().string(), "--fix-encoding"});
    EXPECT_EQ(run.status, 0) << run.out;
    for (const auto& [name, bytes] : originals) {
        const auto file = game.Path() / ("Resources/Galgame/Scripts/" + name + ".txt");
        // The four files must end as the same UTF-8 text, without a byte order mark. A file that
        // cannot be read becomes an empty string and fails the comparison.
        EXPECT_EQ(Engine::ReadWholeFile(file).value_or(""), "林夏: 你好\n") << name;
        // The suffix is added to the whole name, as in demo.txt.bak, and the copy must hold the
        // original bytes unchanged.
        EXPECT_EQ(Engine::ReadWholeFile(file.string() + ".bak").value_or(""), bytes) << name;
    }
}
