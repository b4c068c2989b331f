/*
 * Checks that settings survive a save and a fresh read, that bad files or values cost no more than
 * themselves and leave a warning, and that the default store follows the data folder. A store
 * keeps changes in memory until Save writes them, so the tests open a second store on the same
 * file to see what was really written.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Core/RecordJson.h"
#include "Engine/Platform/DataDirectory.h"
#include "Engine/Platform/SettingsStore.h"
#include "Engine/Resources/ResourceStore.h"
#include "Support/TempFolder.h"

using namespace Engine;

namespace {

// Searches lines of every level, so callers that care about the level check Messages separately.
bool AnyLineMentions(const LogCapture& log, const std::string& text) {
    for (const auto& line : log.Lines()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

TEST(SettingsStoreTest, SavedFloatsReadBackInAFreshStore) {
    TestSupport::TempFolder folder;
    auto file = folder.Path() / "nested" / "settings.json";
    SettingsStore store(file);
    EXPECT_FALSE(store.HasKey("Settings.SoundVolume"));
    EXPECT_EQ(store.GetFloat("Settings.SoundVolume", 0.8f), 0.8f);
    EXPECT_FALSE(std::filesystem::exists(file));  // nothing written before Save

    store.SetFloat("Settings.SoundVolume", 0.1f);
    store.SetFloat("Settings.SfxVolume", 2.0f);
    // Setting a key again replaces its value, which is why the file holds two entries below and
    // not three.
    store.SetFloat("Settings.SfxVolume", 0.3f);
    EXPECT_TRUE(store.HasKey("Settings.SoundVolume"));
    ASSERT_TRUE(store.Save());

    SettingsStore reread(file);
    EXPECT_EQ(reread.GetFloat("Settings.SoundVolume", 0.8f), 0.1f);
    EXPECT_EQ(reread.GetFloat("Settings.SfxVolume", 0.8f), 0.3f);
    Json json = Json::parse(*ReadWholeFile(file));
    EXPECT_EQ(json.size(), 2u);
    // Widened to double, 0.1f would print as 0.10000000149011612, so the store has to write the
    // short form that still reads back as the same float.
    EXPECT_EQ(json["Settings.SoundVolume"].dump(), "0.1");
}

TEST(SettingsStoreTest, ABrokenFileReadsAsEmptyWithAWarningNamingIt) {
    struct Case {
        const char* name;
        const char* content;
        float expected;  // of "a"; NAN: absent
    };
    // The first three contents give no usable object, so "a" is absent. The last two lose only "b"
    // and keep "a"; 1e300 is valid JSON but beyond the range of a float.
    const Case cases[] = {
        {"syntax error", "{\"a\": 0.5", NAN},
        {"not an object", "[0.5]", NAN},
        {"empty", "", NAN},
        {"a key that is not a number", "{\"a\": 0.5, \"b\": \"loud\"}", 0.5f},
        {"a number too large for a float", "{\"a\": 0.5, \"b\": 1e300}", 0.5f},
    };
    for (const Case& c : cases) {
        TestSupport::TempFolder folder;
        auto file = folder.Write("settings.json", c.content);
        LogCapture log;
        SettingsStore store(file);
        // NAN does not equal itself, so this marker can't be found with ==.
        if (std::isnan(c.expected)) {
            EXPECT_FALSE(store.HasKey("a")) << c.name;
        } else {
            EXPECT_EQ(store.GetFloat("a", 0), c.expected) << c.name;
        }
        EXPECT_FALSE(store.HasKey("b")) << c.name;
        // One warning for each file, which the lookups above must not repeat.
        ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u) << c.name;
        EXPECT_TRUE(AnyLineMentions(log, file.string())) << c.name;

        // A broken file does not block the store: a new value can be set, saved over it and read
        // back.
        store.SetFloat("c", 1);
        ASSERT_TRUE(store.Save()) << c.name;
        EXPECT_EQ(SettingsStore(file).GetFloat("c", 0), 1) << c.name;
    }
}

TEST(SettingsStoreTest, RefusesWhatItCannotKeepAndReportsAFailedSave) {
    TestSupport::TempFolder folder;
    folder.Write("blocker", "a file where the folder should be");
    LogCapture log;
    SettingsStore store(folder.Path() / "blocker" / "settings.json");
    // JSON has no form for NaN or infinity. Each is refused with its own warning and leaves the
    // key absent.
    store.SetFloat("a", std::nanf(""));
    store.SetFloat("a", INFINITY);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 2u);
    store.SetFloat("a", 1);
    // The parent of the file is itself a regular file, so the folder can't be made and the save
    // fails.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(AnyLineMentions(log, "could not be saved"));
}

TEST(SettingsStoreTest, TheDefaultStoreLivesInTheDataFolderAndFollowsIt) {
    TestSupport::TempFolder first;
    TestSupport::TempFolder second;
    first.Write("settings.json", "{\"Settings.SoundVolume\": 0.25}");
    {
        ScopedDataDirectory data(first.Path());
        EXPECT_EQ(SettingsStore::Current().GetFloat("Settings.SoundVolume", 0.8f), 0.25f);
    }
    // No file exists in the second folder, so a value still cached from the first one would show
    // up here.
    ScopedDataDirectory data(second.Path());
    SettingsStore& store = SettingsStore::Current();
    EXPECT_FALSE(store.HasKey("Settings.SoundVolume"));
    store.SetFloat("Settings.SfxVolume", 0.5f);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(std::filesystem::exists(second.Path() / "settings.json"));
}
