/*
 * Checks the shared loader that turns a resource path into a config object, using a small sample
 * type in place of a real config. The path is first cleaned up or replaced by the default, then
 * the file is read, parsed and repaired. A missing, blank or malformed file gives the built-in
 * defaults and one warning. The sample's name and its repaired flag together show which of these
 * routes a load took.
 */
#include <gtest/gtest.h>

#include "Galgame/Runtime/Data/ConfigResources.h"
#include "Galgame/Runtime/Data/GalgameJsonConfigLoader.h"

using namespace GalgameFramework;

namespace {

// A config whose built-in defaults differ from its constructor, so each fallback path is visible.
struct SampleConfig {
    std::string name = "constructed";
    int size = 1;
    // Left out of Fields, so JSON cannot set it. It turns true only through WithDefaults and thus
    // records whether the loader ran the repair.
    bool repaired = false;

    // Does not call WithDefaults, so a result named "built-in" with repaired still false came
    // straight from here.
    static SampleConfig CreateDefault() {
        SampleConfig config;
        config.name = "built-in";
        return config;
    }

    // Repairs the object in place and returns a reference to it, not a copy. A size of -3 from the
    // file becomes 1.
    SampleConfig& WithDefaults() {
        if (size <= 0) size = 1;
        repaired = true;
        return *this;
    }

    static constexpr auto Fields() {
        return std::tuple{Engine::Field("name", &SampleConfig::name),
                          Engine::Field("size", &SampleConfig::size)};
    }
};

// In the messages, {0} stands for the resolved path without its extension and {1} for the reader's
// reason, which the missing-file message has no use for.
constexpr GalgameJsonConfigFile SampleFile{
    "Galgame/Config/Sample",
    "Missing sample at Resources/{0}.json. Defaults.",
    "Failed to parse sample Resources/{0}.json. {1}",
};

}  // namespace

TEST(GalgameJsonConfigLoaderTest, ResolvesThePathToLoad) {
    // The extension is removed wherever it occurs, not just at the end, so "a.jsonb/c.json"
    // becomes "ab/c". The match is case-sensitive, which leaves ".JSON" in place. A path of
    // nothing but white space, U+3000 included, counts as empty.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Galgame/Config/Sample"},
        {" \t\u3000", "Galgame/Config/Sample"},
        {"  Galgame/Config/Other.json ", "Galgame/Config/Other"},
        {"a.jsonb/c.json", "ab/c"},
        {"Galgame/Config/Other.JSON", "Galgame/Config/Other.JSON"},
        {"Galgame/Config/Other", "Galgame/Config/Other"},
    };
    for (const auto& [given, expected] : cases) {
        EXPECT_EQ(ResolveJsonConfigPath(given, SampleFile.defaultPath), expected) << '"' << given << '"';
    }
}

TEST(GalgameJsonConfigLoaderTest, ReadsAndRepairsAFileFoundUnderAnyPathSpelling) {
    TestSupport::ConfigResources resources;
    resources.WriteJson("Galgame/Config/Sample", R"({"name":"从文件","size":-3,"unknown":[1]})");
    for (const char* path : {"", "Galgame/Config/Sample", " Galgame/Config/Sample.json "}) {
        SampleConfig config = LoadJsonConfig<SampleConfig>(path, SampleFile);
        EXPECT_EQ(config.name, "从文件") << path;
        EXPECT_EQ(config.size, 1) << path;
        EXPECT_TRUE(config.repaired) << path;
    }
    EXPECT_EQ(resources.EntryCount(), 0u);

    // An empty object is still a valid file: absent keys keep the constructor's values, not the
    // built-in ones, and the repair runs.
    resources.WriteJson("Galgame/Config/Empty", "{}");
    SampleConfig empty = LoadJsonConfig<SampleConfig>("Galgame/Config/Empty", SampleFile);
    EXPECT_EQ(empty.name, "constructed");
    EXPECT_TRUE(empty.repaired);
}

TEST(GalgameJsonConfigLoaderTest, MissingOrBlankFileGivesDefaultsWithOneWarning) {
    TestSupport::ConfigResources resources;
    // A file holding nothing but white space is reported as missing, not as a parse failure.
    resources.WriteJson("Galgame/Config/Blank", " \n\t\u3000");
    // The message names the path after cleaning, so ".json" appears once whether or not the caller
    // wrote it, and a blank path shows the default.
    const std::pair<const char*, const char*> cases[] = {
        {"Galgame/Config/Nowhere.json", "Missing sample at Resources/Galgame/Config/Nowhere.json. Defaults."},
        {"Galgame/Config/Blank", "Missing sample at Resources/Galgame/Config/Blank.json. Defaults."},
        {"  ", "Missing sample at Resources/Galgame/Config/Sample.json. Defaults."},
        {"../Galgame/Config/Blank", "Missing sample at Resources/../Galgame/Config/Blank.json. Defaults."},
    };
    for (const auto& [path, message] : cases) {
        // Clearing on each pass makes the count of one warning hold for this path alone.
        resources.ClearLog();
        SampleConfig config = LoadJsonConfig<SampleConfig>(path, SampleFile);
        EXPECT_EQ(config.name, "built-in") << path;
        EXPECT_FALSE(config.repaired) << path;
        EXPECT_EQ(resources.Warnings(), std::vector<std::string>{message}) << path;
        EXPECT_EQ(resources.EntryCount(), 1u) << path;
    }
}

TEST(GalgameJsonConfigLoaderTest, UnreadableFileGivesDefaultsWithTheReadersMessage) {
    TestSupport::ConfigResources resources;
    // Each reason is a fragment to look for, not the full message. Wrong types name the field, a
    // top-level array is called "record", and text after a complete object fails the whole file.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name": )", "parse error"},
        {R"({"name": 5})", "name: expected a string"},
        {R"({"size": 1.5})", "size: expected an integer"},
        {R"([1, 2])", "record: expected an object"},
        {R"({"name":"a"} trailing)", "parse error"},
    };
    for (const auto& [text, reason] : cases) {
        resources.ClearLog();
        resources.WriteJson("Galgame/Config/Bad", text);
        SampleConfig config = LoadJsonConfig<SampleConfig>(" Galgame/Config/Bad.json", SampleFile);
        EXPECT_EQ(config.name, "built-in") << text;
        ASSERT_EQ(resources.Warnings().size(), 1u) << text;
        const std::string warning = resources.Warnings()[0];
        const std::string prefix = "Failed to parse sample Resources/Galgame/Config/Bad.json. ";
        EXPECT_EQ(warning.substr(0, prefix.size()), prefix) << warning;
        // The search starts behind the prefix, so the reason has to come from the reader's part of
        // the message.
        EXPECT_NE(warning.find(reason, prefix.size()), std::string::npos) << warning;
    }
}

TEST(GalgameJsonConfigLoaderTest, FileHoldingOnlyNullGivesDefaultsSilently) {
    TestSupport::ConfigResources resources;
    // The text null parses correctly but holds no record, so the defaults come back unrepaired.
    // Unlike a blank file, it causes no warning.
    resources.WriteJson("Galgame/Config/Sample", " null ");
    SampleConfig config = LoadJsonConfig<SampleConfig>("", SampleFile);
    EXPECT_EQ(config.name, "built-in");
    EXPECT_FALSE(config.repaired);
    EXPECT_EQ(resources.EntryCount(), 0u);
}
