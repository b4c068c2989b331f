/*
 * Checks where a story script is loaded from and at which command it starts. Held text comes
 * first, then the given path, then the configured default, and a failed load yields an empty
 * script and one logged error. The fixture writes small scripts to a temporary folder and makes a
 * store over it the current one, which is how the loader finds them. Each load also hands back the
 * text and path it settled on, and the tests feed these into a second load to show that the result
 * is stable.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/Core/GalgameScriptLoader.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"
#include "Support/TempFolder.h"

using namespace GalgameFramework;

namespace {

class GalgameScriptLoaderTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so folder must stay declared before store,
    // which takes its path, and store before scope, which makes it current.
    GalgameScriptLoaderTest() : store({folder.Path()}), scope(store) {
        folder.Write("Galgame/Scripts/demo.txt", "# start\n@end");
        // The command above the label puts "start" at index 1, so finding the label can be told
        // apart from falling back to 0.
        folder.Write("Stories/side.txt", "@bg a\n# start\n@end");
    }

    // The outputs land in the fixture's resolvedText and resolvedPath, overwriting those of the
    // previous load.
    std::shared_ptr<NovelScript> Load(const std::optional<Engine::TextResource>& text, std::string_view path,
                                      const GalgameConfig* config) {
        return GalgameScriptLoader::Load(text, path, config, resolvedText, resolvedPath);
    }

    TestSupport::TempFolder folder;
    Engine::ResourceStore store;
    Engine::ScopedCurrent<Engine::ResourceStore> scope;
    Engine::LogCapture log;
    std::optional<Engine::TextResource> resolvedText;
    // A value no load gives back, so a test can notice if the path was left unwritten.
    std::string resolvedPath = "unset";
};

}  // namespace

TEST_F(GalgameScriptLoaderTest, HeldTextWinsOverAnyPath) {
    Engine::TextResource held{"held", "@bgm theme\n@end"};
    auto script = Load(held, "Stories/side", GalgameConfig::CreateRuntimeDefault().get());
    EXPECT_EQ(script->Name(), "held");
    EXPECT_EQ(script->Count(), 2);
    ASSERT_TRUE(resolvedText.has_value());
    EXPECT_EQ(resolvedText->text, held.text);
    // The path comes back as given although the text did not come from it.
    EXPECT_EQ(resolvedPath, "Stories/side");
}

TEST_F(GalgameScriptLoaderTest, PathThenConfiguredDefaultAreLoadedAndHandedBack) {
    auto config = GalgameConfig::CreateRuntimeDefault();
    struct Case {
        std::string path;
        std::string resolvedPath;
        std::string name;
    };
    // A path has no extension, and its last part becomes the script's name. A path of blanks
    // alone, the ideographic space included, counts as empty and gives way to the configured
    // default.
    const Case cases[] = {
        {"Stories/side", "Stories/side", "side"},
        {"", "Galgame/Scripts/demo", "demo"},
        {" \u3000", "Galgame/Scripts/demo", "demo"},
    };
    for (const Case& c : cases) {
        auto script = Load(std::nullopt, c.path, config.get());
        EXPECT_EQ(script->Name(), c.name) << c.path;
        EXPECT_EQ(resolvedPath, c.resolvedPath) << c.path;
        ASSERT_TRUE(resolvedText.has_value()) << c.path;
        EXPECT_EQ(resolvedText->name, c.name);

        // Loading again with what came back parses the same text without the path.
        auto again = Load(resolvedText, resolvedPath, nullptr);
        // No config is passed the second time: with the text held, nothing has to be looked up.
        EXPECT_EQ(again->Count(), script->Count());
    }
    // Falling back to the default is ordinary and must not log anything.
    EXPECT_TRUE(log.Entries().empty());
}

// The story controller passes its own text and path fields both in and out. The path is longer than any
// short-string buffer, so reading it after the output is written would read freed memory.
TEST_F(GalgameScriptLoaderTest, OutputsMayBeTheInputsThemselves) {
    folder.Write("Stories/a-rather-long-story-name.txt", "@bg a\n@bg b\n# start\n@end");
    auto config = GalgameConfig::CreateRuntimeDefault();
    struct Case {
        std::string path;
        std::string resolvedPath;
        int count;
    };
    const Case cases[] = {
        {"Stories/a-rather-long-story-name", "Stories/a-rather-long-story-name", 4},
        {"                                ", "Galgame/Scripts/demo", 2},
    };
    for (const Case& c : cases) {
        std::optional<Engine::TextResource> text;
        std::string path = c.path;
        // The same two variables serve as input and output, so the loader has to finish reading
        // them before it assigns either.
        auto script = GalgameScriptLoader::Load(text, path, config.get(), text, path);
        EXPECT_EQ(path, c.resolvedPath);
        ASSERT_TRUE(text.has_value()) << c.path;
        // Labels count as commands: two @bg, one label and one @end make 4.
        EXPECT_EQ(script->Count(), c.count) << c.path;
        // Held text and path go round again unchanged.
        auto again = GalgameScriptLoader::Load(text, path, config.get(), text, path);
        EXPECT_EQ(again->Count(), c.count);
        EXPECT_EQ(path, c.resolvedPath);
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GalgameScriptLoaderTest, MissingScriptLogsAndGivesTheEmptyScript) {
    GalgameConfig config;
    config.defaultScriptResourcePath = "Galgame/Scripts/gone";
    const std::pair<std::string, const GalgameConfig*> cases[] = {
        {"Stories/none", &config},
        {"", &config},
        {"", nullptr},
    };
    // A path that was given but is missing is reported itself; the configured default is not tried
    // in its place. With neither a path nor a config the path is empty, hence "Resources/.txt".
    const std::string expected[] = {
        "error: Cannot load galgame script. Expected Resources/Stories/none.txt",
        "error: Cannot load galgame script. Expected Resources/Galgame/Scripts/gone.txt",
        "error: Cannot load galgame script. Expected Resources/.txt",
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Drops the error of the case before, so that exactly one line is expected each time.
        log.Clear();
        auto script = Load(std::nullopt, cases[i].first, cases[i].second);
        // The script is an object without commands and not null, so callers can use it without a
        // check.
        EXPECT_EQ(script->Name(), "Empty");
        EXPECT_EQ(script->Count(), 0);
        EXPECT_FALSE(resolvedText.has_value());
        EXPECT_EQ(log.Lines(), std::vector<std::string>{expected[i]});
    }
}

TEST_F(GalgameScriptLoaderTest, StartIndexIsTheConfiguredLabelOrZero) {
    auto script = Load(std::nullopt, "Stories/side", nullptr);
    GalgameConfig config;
    // The configured label is trimmed but matched with case. A label that is blank or not found
    // starts the story at its first command.
    const std::pair<std::string, std::int32_t> cases[] = {
        {"start", 1}, {" start ", 1}, {"Start", 0}, {"missing", 0}, {"", 0}, {"\u3000", 0},
    };
    for (const auto& [label, index] : cases) {
        config.startLabel = label;
        EXPECT_EQ(GalgameScriptLoader::ResolveStartIndex(script.get(), &config), index) << label;
    }
    EXPECT_EQ(GalgameScriptLoader::ResolveStartIndex(nullptr, &config), 0);
    // The loop left a blank label behind. With a valid one, a result of 0 can only come from the
    // null config.
    config.startLabel = "start";
    EXPECT_EQ(GalgameScriptLoader::ResolveStartIndex(script.get(), nullptr), 0);
}
