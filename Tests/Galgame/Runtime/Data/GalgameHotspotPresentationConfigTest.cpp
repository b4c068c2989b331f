/*
 * Checks how hotspot presentation settings are read from JSON and laid over the hotspots a script
 * declares. Some tests write a file through ConfigResources and load it, others fill a config in
 * memory, and both then call its resolving methods. ConfigResources also gathers what was logged,
 * so a test that goes on after an expected warning clears the log first. Where a whole hotspot
 * matters, the tests compare its written record instead of a few chosen fields.
 */
#include <gtest/gtest.h>

#include "Galgame/Runtime/Data/ConfigResources.h"
#include "Galgame/Runtime/Data/GalgameHotspotPresentationConfig.h"

using namespace GalgameFramework;
using Engine::WriteRecord;

namespace {

// Must match the logged text exactly, since the test compares whole strings. The adjacent literals
// join into one line.
constexpr const char* AllDisabledWarning =
    "All hotspots in the current group are disabled by HotspotConfig. The story may wait for an unreachable "
    "click.";

// Gives the script's values that an override would visibly change. Preserving the aspect is off
// and the rotation is 15, while an entry left at its defaults brings true and 0, so the tests can
// tell which side won.
NovelHotspot ScriptHotspot(std::string text, std::string target) {
    NovelHotspot hotspot;
    hotspot.text = std::move(text);
    hotspot.targetLabel = std::move(target);
    hotspot.x = 0.1f;
    hotspot.y = 0.2f;
    hotspot.width = 0.3f;
    hotspot.height = 0.4f;
    hotspot.spriteResourcePath = "Galgame/UI/door";
    hotspot.buttonAlpha = 0.5f;
    hotspot.preserveSpriteAspect = false;
    hotspot.rotationZ = 15;
    hotspot.conditionVariable = "key";
    hotspot.conditionOperator = ">=";
    hotspot.conditionValue = "2";
    return hotspot;
}

// Leaves the display name empty, because ApplyDefaults is what copies the id into it. A test that
// skips that call sees the script's own text kept.
GalgameHotspotPresentationEntry EntryFor(std::string id) {
    GalgameHotspotPresentationEntry entry;
    entry.id = std::move(id);
    return entry;
}

// Overwrites the same file on each call, so one test can load several texts in turn. The file is
// written by its resource path without extension but loaded with ".json", which has to lead to the
// same file.
GalgameHotspotPresentationConfig LoadText(const TestSupport::ConfigResources& resources, const char* text) {
    resources.WriteJson("Galgame/Config/HotspotConfig", text);
    return GalgameHotspotPresentationConfig::Load("Galgame/Config/HotspotConfig.json");
}

}  // namespace

TEST(GalgameHotspotPresentationConfigTest, WithoutAFileEveryHotspotIsOfferedAsWritten) {
    TestSupport::ConfigResources resources;
    // An empty path selects the default location, which is why the warning names
    // HotspotConfig.json although the test passed no name.
    auto config = GalgameHotspotPresentationConfig::Load("");
    EXPECT_EQ(resources.Warnings(),
              std::vector<std::string>{"Missing hotspot config at "
                                       "Resources/Galgame/Config/HotspotConfig.json. Script "
                                       "hotspot values will be used."});
    EXPECT_EQ(config, GalgameHotspotPresentationConfig::CreateDefault());
    const std::vector<NovelHotspot> source = {ScriptHotspot("门", "door"), ScriptHotspot("窗", "")};
    auto resolved = config.ResolveHotspots(source);
    ASSERT_EQ(resolved.size(), 2u);
    EXPECT_EQ(WriteRecord(resolved[0]), WriteRecord(source[0]));
    EXPECT_EQ(WriteRecord(resolved[1]), WriteRecord(source[1]));
    // The default opacity is close to zero but not zero.
    EXPECT_FLOAT_EQ(config.ResolveButtonAlpha(), 0.001f);

    resources.ClearLog();
    // A string where a boolean belongs fails the load, and the message gives the place as
    // hotspots[0].enabled. Searching backwards from position 0 makes the check a prefix test, so
    // the reader's wording after the colon stays open.
    LoadText(resources, R"({"hotspots": [{"enabled": "no"}]})");
    ASSERT_EQ(resources.Warnings().size(), 1u);
    EXPECT_EQ(resources.Warnings()[0].rfind(
                  "Failed to parse hotspot config Resources/Galgame/Config/HotspotConfig.json. "
                  "hotspots[0].enabled: ",
                  0),
              0u)
        << resources.Warnings()[0];
}

TEST(GalgameHotspotPresentationConfigTest, RepairsOpacitiesAndDisplayNames) {
    TestSupport::ConfigResources resources;
    // Loading repairs the two opacities by different rules. For buttonAlpha, 0 is a valid choice
    // and a negative value becomes 0.001; for debugButtonAlpha, both 0 and -2 become 0.18. A value
    // of 1.5 is kept here because the upper limit is applied later, in ResolveButtonAlpha.
    const struct {
        const char* text;
        float buttonAlpha;
        float debugButtonAlpha;
    } cases[] = {
        {R"({"buttonAlpha": -0.5, "debugButtonAlpha": 0})", 0.001f, 0.18f},
        {R"({"buttonAlpha": 0, "debugButtonAlpha": -2})", 0, 0.18f},
        {R"({"buttonAlpha": 0.7, "debugButtonAlpha": 1.5})", 0.7f, 1.5f},
    };
    for (const auto& c : cases) {
        auto config = LoadText(resources, c.text);
        EXPECT_FLOAT_EQ(config.buttonAlpha, c.buttonAlpha) << c.text;
        EXPECT_FLOAT_EQ(config.debugButtonAlpha, c.debugButtonAlpha) << c.text;
    }

    // A missing or blank display name takes the entry's id, so "door" and "gate" name themselves
    // while the third entry keeps its own. The unknown key is ignored.
    auto config = LoadText(resources, R"({"hotspots": [{"id": "door"}, {"id": "gate", "displayName": " "},
                                                       {"id": "well", "displayName": "古井"}], "unknown": 1})");
    ASSERT_EQ(config.hotspots.size(), 3u);
    EXPECT_EQ(config.hotspots[0].displayName, "door");
    EXPECT_EQ(config.hotspots[1].displayName, "gate");
    EXPECT_EQ(config.hotspots[2].displayName, "古井");
    // A null list reads as an empty one and does not count as a failed load.
    EXPECT_EQ(LoadText(resources, R"({"hotspots": null})").hotspots.size(), 0u);
    // The log was not cleared since the test began, so this also proves that the opacity repairs
    // above were silent.
    EXPECT_EQ(resources.EntryCount(), 0u);
}

TEST(GalgameHotspotPresentationConfigTest, ButtonAlphaFollowsTheDebugFlagWithinZeroToOne) {
    // These values are set directly and so skip the repair done on loading. The flag picks one
    // opacity and the result is then limited: with debugging on, 0.2 is ignored and 1.5 becomes 1;
    // with it off, -1 becomes 0.
    const struct {
        bool debugVisible;
        float buttonAlpha;
        float debugButtonAlpha;
        float expected;
    } cases[] = {
        {false, 0.001f, 0.18f, 0.001f}, {true, 0.001f, 0.18f, 0.18f}, {true, 0.2f, 1.5f, 1},
        {false, 3, 0.18f, 1},           {false, -1, 0.5f, 0},
    };
    for (const auto& c : cases) {
        GalgameHotspotPresentationConfig config;
        config.debugVisible = c.debugVisible;
        config.buttonAlpha = c.buttonAlpha;
        config.debugButtonAlpha = c.debugButtonAlpha;
        EXPECT_FLOAT_EQ(config.ResolveButtonAlpha(), c.expected) << c.debugVisible << " " << c.buttonAlpha;
    }
}

TEST(GalgameHotspotPresentationConfigTest, FindsTheFirstEntryByTrimmedLabelIgnoringCase) {
    GalgameHotspotPresentationConfig config;
    // "Door" stands before "door", so getting index 1 proves that the first match wins. The lookup
    // returns a pointer into this vector, which would dangle if the vector were reallocated.
    config.hotspots = {EntryFor(" padded "), EntryFor("Door"), EntryFor("door"), EntryFor("")};
    EXPECT_EQ(config.FindHotspot("DOOR"), &config.hotspots[1]);
    // Trimming the label covers the ideographic space U+3000 as well as the ASCII one.
    EXPECT_EQ(config.FindHotspot("  door\u3000"), &config.hotspots[1]);
    EXPECT_EQ(config.FindHotspot("padded"), nullptr);  // the entry's own id is compared as written
    // A blank label finds nothing, even though the last entry has an empty id that would equal it.
    EXPECT_EQ(config.FindHotspot(""), nullptr);
    EXPECT_EQ(config.FindHotspot(" "), nullptr);
}

TEST(GalgameHotspotPresentationConfigTest, EntriesAdjustCopiesOfTheScriptHotspots) {
    const NovelHotspot source = ScriptHotspot("门", "door");

    GalgameHotspotPresentationEntry idOnly = EntryFor("door");
    idOnly.ApplyDefaults();
    NovelHotspot renamed = GalgameHotspotPresentationConfig::CreateResolvedHotspot(source, &idOnly);
    NovelHotspot expected = source;
    expected.text = "door";
    // The entry's aspect and rotation replace the script's values even though this entry never set
    // them. Here false becomes true and 15 becomes 0, while position, size and picture stay.
    expected.preserveSpriteAspect = true;
    expected.rotationZ = 0;
    EXPECT_EQ(WriteRecord(renamed), WriteRecord(expected));

    GalgameHotspotPresentationEntry halfSized = EntryFor("door");
    halfSized.x = 0.9f;
    halfSized.y = 0.9f;
    halfSized.width = 120;
    // A height of 0 is enough to reject the entry's whole rectangle, so the script's x, y and
    // width survive although the entry gives usable values for them.
    halfSized.height = 0;
    // Zero is a real opacity here and replaces the script's 0.5, unlike the negative value that
    // means no override.
    halfSized.buttonAlpha = 0;
    NovelHotspot kept = GalgameHotspotPresentationConfig::CreateResolvedHotspot(source, &halfSized);
    EXPECT_EQ(kept.text, "门");
    EXPECT_FLOAT_EQ(kept.x, 0.1f);
    EXPECT_FLOAT_EQ(kept.y, 0.2f);
    EXPECT_FLOAT_EQ(kept.width, 0.3f);
    EXPECT_FLOAT_EQ(kept.buttonAlpha, 0);

    GalgameHotspotPresentationEntry full = EntryFor("door");
    full.displayName = "旧门";
    full.x = 0.5f;
    full.y = 0.6f;
    full.width = 0.05f;
    full.height = 0.07f;
    full.spriteResourcePath = "Galgame/UI/old_door";
    // This equals the script hotspot's own value, so the expected record below needs no line for
    // it.
    full.preserveSpriteAspect = false;
    full.rotationZ = -30;
    NovelHotspot moved = GalgameHotspotPresentationConfig::CreateResolvedHotspot(source, &full);
    expected = source;
    expected.text = "旧门";
    expected.x = 0.5f;
    expected.y = 0.6f;
    expected.width = 0.05f;
    expected.height = 0.07f;
    expected.spriteResourcePath = "Galgame/UI/old_door";
    expected.rotationZ = -30;  // buttonAlpha -1 keeps the hotspot's own 0.5
    EXPECT_EQ(WriteRecord(moved), WriteRecord(expected));
}

TEST(GalgameHotspotPresentationConfigTest, DisabledEntriesRemoveHotspotsAndAnEmptyGroupWarns) {
    TestSupport::ConfigResources resources;
    GalgameHotspotPresentationConfig config;
    // The id differs in case from the label " door ", which also carries spaces, so removing that
    // hotspot relies on the same loose matching as FindHotspot.
    GalgameHotspotPresentationEntry off = EntryFor("DOOR");
    off.enabled = false;
    GalgameHotspotPresentationEntry window = EntryFor("window");
    window.displayName = "窗户";
    // A duplicate of the entry before it. Its display name must not appear in the result.
    GalgameHotspotPresentationEntry windowAgain = EntryFor("Window");
    windowAgain.displayName = "第二个";
    config.hotspots = {off, window, windowAgain};

    const std::vector<NovelHotspot> source = {ScriptHotspot("门", " door "), ScriptHotspot("窗", "window"),
                                              ScriptHotspot("井", "well")};
    // The door is dropped, the window takes the first matching entry's name, and the well has no
    // entry and passes through.
    auto resolved = config.ResolveHotspots(source);
    ASSERT_EQ(resolved.size(), 2u);
    EXPECT_EQ(resolved[0].text, "窗户");
    EXPECT_EQ(resolved[1].text, "井");
    EXPECT_EQ(source[1].text, "窗");  // the parsed hotspots stay as they were
    EXPECT_EQ(resources.EntryCount(), 0u);

    // Passing just the door leaves a group with nothing to click, which is the case that warns. A
    // group that was empty from the start, below, does not.
    EXPECT_TRUE(config.ResolveHotspots(std::span(source).first(1)).empty());
    EXPECT_EQ(resources.Warnings(), std::vector<std::string>{AllDisabledWarning});
    resources.ClearLog();
    EXPECT_TRUE(config.ResolveHotspots({}).empty());
    EXPECT_EQ(resources.EntryCount(), 0u);
}
