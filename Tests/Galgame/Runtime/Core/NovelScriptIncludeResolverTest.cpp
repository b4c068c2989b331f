/*
 * Checks how include lines in galgame scripts are expanded into one text and how lines and
 * messages are traced back to the files they came from. The fixture writes scripts into a
 * temporary folder, makes a resource store over that folder the current one and captures the log.
 * Tests then compare the expanded text, the log and the source locations, some of them through
 * NovelScriptParser, whose line numbers count the expanded text. The log keeps growing during a
 * test, so tests that look at single messages clear it between steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/Core/NovelScriptIncludeResolver.h"
#include "Galgame/Runtime/Core/NovelScriptParser.h"
#include "Support/NovelCommandDescription.h"
#include "Support/TempFolder.h"

using namespace GalgameFramework;
using Engine::LogLevel;

namespace {

class NovelScriptIncludeResolverTest : public ::testing::Test {
protected:
    NovelScriptIncludeResolverTest() : store({folder.Path()}), scope(store) {}

    // Takes the path as an include line writes it, without the file ending.
    void WriteScript(const std::string& path, const std::string& text) { folder.Write(path + ".txt", text); }

    std::vector<std::string> Lines() const { return log.Lines(); }

    // The order of these members matters: the store is built from the folder's path and the scope
    // from the store, and they are destroyed in reverse, so the store stops being current before
    // it goes away.
    TestSupport::TempFolder folder;
    Engine::ResourceStore store;
    Engine::ScopedCurrent<Engine::ResourceStore> scope;
    Engine::LogCapture log;
};

}  // namespace

TEST_F(NovelScriptIncludeResolverTest, SplicesIncludedFilesDepthFirstBetweenMarkers) {
    WriteScript("Ch/a", "a1\n@include Ch/b\na2");
    WriteScript("Ch/b", "b1\n");
    // The first include is indented, quoted, ends in .txt and has words after the path; the second
    // has a capital I. Both are accepted, and the carriage return before the line feed after "top"
    // is dropped.
    const std::string expanded = NovelScriptIncludeResolver::ExpandIncludes(
        "top\r\n  @include \"Ch/a.txt\"  extra words\n@Include Ch/b\nend", "main");
    // Ch/a does not end in a line feed, so one empty line follows a2 where two follow b1. Ch/b is
    // expanded a second time, since it is no longer open when the top text asks for it.
    EXPECT_EQ(expanded,
              "top\n"
              "// begin include: Ch/a\n"
              "a1\n"
              "// begin include: Ch/b\n"
              "b1\n"
              "\n"  // the last, empty piece of b
              "\n"  // the line feed after b's text
              "// end include: Ch/b\n"
              "a2\n"
              "\n"
              "// end include: Ch/a\n"
              "// begin include: Ch/b\n"
              "b1\n"
              "\n"
              "\n"
              "// end include: Ch/b\n"
              "end\n");
    EXPECT_TRUE(Lines().empty());
}

TEST_F(NovelScriptIncludeResolverTest, LeavesOtherLinesAsWrittenAndKeepsLoneCarriageReturns) {
    // Every piece between line feeds gets a line feed of its own. This text splits into four
    // pieces, the last two empty, so it ends in three line feeds instead of two; the empty text is
    // one piece and gives one.
    EXPECT_EQ(NovelScriptIncludeResolver::ExpandIncludes("  a  \r\nb\rc\n\n", "main"), "  a  \nb\rc\n\n\n");
    EXPECT_EQ(NovelScriptIncludeResolver::ExpandIncludes("", "main"), "\n");
    // The command in full capitals passes as ordinary text, while "@includes" is taken for a
    // malformed include and dropped with a warning.
    EXPECT_EQ(NovelScriptIncludeResolver::ExpandIncludes("@INCLUDE x\n@includes", "main"), "@INCLUDE x\n");
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"warning: Invalid include command in main at line 2. Use: @include "
                                        "\"Galgame/Scripts/Chapters/ChapterName\""}));
}

TEST_F(NovelScriptIncludeResolverTest, BadIncludeLinesAreLoggedAndDropped) {
    WriteScript("Ch/bad", "x\n@include\ny");
    WriteScript("outside", "secret");
    // These are, in turn, a file with a malformed line inside, a missing file, a path that climbs
    // out of the root and an empty path; "last" shows that expansion goes on after them.
    const std::string expanded = NovelScriptIncludeResolver::ExpandIncludes(
        "@include Ch/bad\n@include Ch/missing\n@include ../outside\n@include \"\"\nlast", "main");
    EXPECT_EQ(expanded, "// begin include: Ch/bad\nx\ny\n\n// end include: Ch/bad\nlast\n");
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "warning: Invalid include command in Ch/bad at line 2. Use: @include "
                           "\"Galgame/Scripts/Chapters/ChapterName\"",
                           "error: Cannot include galgame script. Expected Resources/Ch/missing.txt",
                           "error: Cannot include galgame script. Expected Resources/../outside.txt",
                           "warning: Invalid include command in main at line 4. Use: @include "
                           "\"Galgame/Scripts/Chapters/ChapterName\""}));
}

TEST_F(NovelScriptIncludeResolverTest, CyclesAreCaughtOneLevelDown) {
    WriteScript("Ch/self", "s\n@include Ch/self");
    WriteScript("Ch/a", "a\n@include Ch/b");
    WriteScript("Ch/b", "b\n@include Ch/a");

    // The name of the top text does not stop the first include of Ch/self; the one inside the file
    // is refused. A refused include leaves no line behind: the empty line is the one that follows
    // any file's text.
    EXPECT_EQ(NovelScriptIncludeResolver::ExpandIncludes("@include Ch/self", "Ch/self"),
              "// begin include: Ch/self\ns\n\n// end include: Ch/self\n");
    // Ch/a is refused inside Ch/b because it is still open at that point, and both files still get
    // their end markers.
    EXPECT_EQ(NovelScriptIncludeResolver::ExpandIncludes("@include Ch/a", "main"),
              "// begin include: Ch/a\na\n"
              "// begin include: Ch/b\nb\n\n// end include: Ch/b\n"
              "\n// end include: Ch/a\n");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"error: Circular galgame include detected: Ch/self",
                                                 "error: Circular galgame include detected: Ch/a"}));
}

// The top-level script is known by its name, not its path; a chapter that includes it back by its path
// closes a loop there, and nothing is expanded twice.
TEST_F(NovelScriptIncludeResolverTest, AChapterIncludingTheTopLevelScriptIsACycle) {
    // The same text is written to disk as Scripts/demo and passed in under the name demo, so the
    // chapter's include leads back to a script that is already being expanded.
    const std::string top = "# start\n@include Ch/one\n";
    WriteScript("Scripts/demo", top);
    WriteScript("Ch/one", "# inner\n@include Scripts/demo\n");
    EXPECT_EQ(NovelScriptIncludeResolver::ExpandIncludes(top, "demo"),
              "# start\n// begin include: Ch/one\n# inner\n\n\n// end include: Ch/one\n\n");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"error: Circular galgame include detected: Scripts/demo"}));
}

TEST_F(NovelScriptIncludeResolverTest, ParserLineNumbersCountTheExpandedText) {
    WriteScript("Ch/three", "c1\nc2\nc3\n");
    auto script = NovelScriptParser::Parse("main",
                                           "s1\n"
                                           "@include Ch/three\n"
                                           "s3\n"
                                           "@include Ch/missing\n"
                                           "s5 @bad\n"
                                           "@bad");
    EXPECT_EQ(TestSupport::Describe(*script),
              (std::vector<std::string>{"1 Say text=s1", "3 Say text=c1", "4 Say text=c2", "5 Say text=c3",
                                        "9 Say text=s3", "10 Say text=s5 @bad"}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "error: Cannot include galgame script. Expected Resources/Ch/missing.txt",
                           "warning: Unknown galgame command at line 11: @bad"}));
}

// Places count the lines of the file the author wrote: a dropped include line does not shift the lines after
// it, and marker lines stand at the include line.
TEST_F(NovelScriptIncludeResolverTest, EveryExpandedLineAndEveryMessageKnowsItsPlace) {
    WriteScript("Ch/three", "c1\nc2\nc3\n");
    const std::string text = "s1\n@include Ch/three\ns3\n@include Ch/missing\ns5 @bad\n@bad";
    const ExpandedScript expanded = NovelScriptIncludeResolver::Expand(text, "main");
    EXPECT_EQ(expanded.text, NovelScriptIncludeResolver::ExpandIncludes(text, "main"));
    const std::vector<Engine::SourceLocation> places = {
        {"main", 1},     {"main", 2}, {"Ch/three", 1}, {"Ch/three", 2}, {"Ch/three", 3}, {"Ch/three", 4},
        {"Ch/three", 5}, {"main", 2}, {"main", 3},     {"main", 5},     {"main", 6}};
    ASSERT_EQ(expanded.sources.LineCount(), static_cast<int>(places.size()));
    for (std::size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ(expanded.sources.Locate(static_cast<int>(i) + 1), places[i]) << "expanded line " << i + 1;
    // Lines count from 1, so 0 and 12 lie just outside the eleven lines and have no place.
    EXPECT_FALSE(expanded.sources.Locate(0));
    EXPECT_FALSE(expanded.sources.Locate(12));

    // Expand and ExpandIncludes have both logged the missing include by now; clearing leaves just
    // the messages of the parse below.
    log.Clear();
    auto script = NovelScriptParser::Parse("main", text);
    EXPECT_EQ(script->Locate(script->Commands().back().lineNumber), (Engine::SourceLocation{"main", 5}));
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].location, (Engine::SourceLocation{"main", 4}));  // the missing include
    EXPECT_EQ(log.Entries()[1].location, (Engine::SourceLocation{"main", 6}));  // the unknown command

    // A label defined again inside an included file is reported at its own file and line.
    WriteScript("Ch/again", "x\n# start\n");
    log.Clear();
    NovelScriptParser::Parse("main", "# start\n@include Ch/again\n");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Duplicate galgame label ignored: start");
    EXPECT_EQ(log.Entries()[0].location, (Engine::SourceLocation{"Ch/again", 2}));
}

TEST_F(NovelScriptIncludeResolverTest, TenThousandNestedIncludesExpandWithoutRecursion) {
    constexpr int Depth = 10000;
    // Each file holds nothing but the include of the next, so all 10000 are open at once when the
    // last is reached. A call per level could exhaust the stack, and the default limits have to
    // allow this depth.
    for (int i = 0; i < Depth; ++i) {
        std::string next = i + 1 < Depth ? "@include Deep/c" + std::to_string(i + 1) : "deepest: 到底了";
        WriteScript("Deep/c" + std::to_string(i), next);
    }
    auto script = NovelScriptParser::Parse("main", "@include Deep/c0\nafter");
    ASSERT_EQ(script->Count(), 2);
    EXPECT_EQ(TestSupport::Describe(script->Item(0)), "10001 Say speaker=deepest text=到底了");
    // Each level adds a begin marker, and on the way out an empty line and an end marker.
    EXPECT_EQ(TestSupport::Describe(script->Item(1)),
              std::to_string(1 + Depth + 1 + 2 * Depth) + " Say text=after");
    EXPECT_TRUE(Lines().empty());
}

TEST_F(NovelScriptIncludeResolverTest, SameFileTwiceInARowExpandsTwice) {
    WriteScript("Ch/x", "@bg room");
    auto script = NovelScriptParser::Parse("main", "@include Ch/x\n@include Ch/x");
    EXPECT_EQ(TestSupport::Describe(*script),
              (std::vector<std::string>{"2 Background resourceKey=room", "6 Background resourceKey=room"}));
}

// A file that includes itself under other spellings of its path is still a cycle.
TEST_F(NovelScriptIncludeResolverTest, CyclesAreSeenThroughEverySpellingOfAPath) {
    WriteScript("Ch/self", "s\n@include Ch//self\n@include Ch///self.txt\n@include \"Ch/self\"");
    const ExpandedScript expanded = NovelScriptIncludeResolver::Expand("@include Ch/self", "main");
    EXPECT_EQ(expanded.text, "// begin include: Ch/self\ns\n\n// end include: Ch/self\n");
    // The messages keep the slashes as they were written but leave out the quotes and the .txt
    // ending.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"error: Circular galgame include detected: Ch//self",
                                                 "error: Circular galgame include detected: Ch///self",
                                                 "error: Circular galgame include detected: Ch/self"}));
}

// Files that each include the next twice double the text at every step; the bounds stop it at their size,
// with a message at the line where it stopped, and what came before is kept.
TEST_F(NovelScriptIncludeResolverTest, ExpansionStopsAtTheSizeAndDepthBounds) {
    constexpr int Files = 22;
    for (int i = 0; i < Files; ++i) {
        const std::string next = "@include D/f" + std::to_string(i + 1);
        // Files f0 to f20 include the next one twice and f21 is the leaf, so without a bound the
        // leaf would be expanded 2^21 times, about two million.
        WriteScript("D/f" + std::to_string(i), i + 1 < Files ? next + "\n" + next : "leaf");
    }
    IncludeLimits lines;
    lines.expandedLines = 1000;
    const ExpandedScript byLines = NovelScriptIncludeResolver::Expand("first\n@include D/f0", "main", lines);
    // Leaves room for two closing lines, an empty one and an end marker, for each of the 22 files
    // that may be open when the bound is met: at most 1044 lines here.
    EXPECT_LE(byLines.sources.LineCount(), 1000 + 2 * Files);
    EXPECT_TRUE(byLines.text.starts_with("first\n// begin include: D/f0\n"));
    // One message is enough for the whole stop, however many files were open and cut short by it.
    ASSERT_EQ(log.Entries().size(), 1u);
    // The message names both bounds: the 1000 lines set here and the default for bytes, which was
    // left alone.
    EXPECT_EQ(log.Entries()[0].message,
              "The expanded galgame script passes 1000 lines or 67108864 bytes; the rest of it is dropped");
    ASSERT_TRUE(log.Entries()[0].location);
    // Only the start of the file name is checked, so the test does not depend on which of the
    // files was being read when the bound was met.
    EXPECT_EQ(log.Entries()[0].location->file.substr(0, 3), "D/f");

    log.Clear();
    IncludeLimits bytes;
    bytes.expandedBytes = 4096;
    // The byte bound gets no such allowance: the closing markers have to fit into the 4096 bytes
    // too.
    EXPECT_LE(NovelScriptIncludeResolver::Expand("@include D/f0", "main", bytes).text.size(), 4096u);
    EXPECT_EQ(log.Entries().size(), 1u);

    log.Clear();
    IncludeLimits depth;
    // E/a, E/b and E/c are levels 1 to 3, so E/d would be the fourth and is dropped, while the
    // files around it are still closed with their markers.
    depth.includeDepth = 3;
    WriteScript("E/a", "@include E/b");
    WriteScript("E/b", "@include E/c");
    WriteScript("E/c", "@include E/d");
    WriteScript("E/d", "deep");
    const std::string text = NovelScriptIncludeResolver::Expand("@include E/a", "main", depth).text;
    EXPECT_EQ(text.find("deep"), std::string::npos);
    EXPECT_NE(text.find("// end include: E/a"), std::string::npos);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "error: Galgame include E/d is nested deeper than 3 includes; it is dropped"}));
    // The place is that of the refused include line, not of the file it names.
    EXPECT_EQ(log.Entries()[0].location, (Engine::SourceLocation{"E/c", 1}));
}
