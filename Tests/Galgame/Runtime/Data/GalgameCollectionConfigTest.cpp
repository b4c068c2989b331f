/*
 * Checks how the item collection config is loaded and repaired, which items are unlocked for a
 * given story state, and where and how large their icons are drawn. The repair tests change one
 * field at a time and compare the complete JSON form, so an unwanted change to a neighbouring
 * field fails too. Tests that call Load need a live ConfigResources, as the file is read through
 * the current store. The geometry tests work on items built in memory, which have not been through
 * the repairs that Load makes.
 */
#include <gtest/gtest.h>

#include "Galgame/Runtime/Core/GalgameRuntimeState.h"
#include "Galgame/Runtime/Data/ConfigResources.h"
#include "Galgame/Runtime/Data/GalgameCollectionConfig.h"

using namespace GalgameFramework;

namespace {

// The blank path makes Load use its default location, which must match the path written here. The
// file is replaced on each call, so the loops below can load many variants in turn.
GalgameCollectionConfig LoadText(const TestSupport::ConfigResources& resources, const std::string& text) {
    resources.WriteJson("Galgame/Config/CollectionConfig", text);
    return GalgameCollectionConfig::Load("");
}

// Reads the ids through pointers that belong to the config, so the config has to outlive the list
// passed in.
std::vector<std::string> IdsOf(const std::vector<const GalgameCollectionItem*>& items) {
    std::vector<std::string> ids;
    for (const GalgameCollectionItem* item : items) ids.push_back(item->id);
    return ids;
}

// The id is set to a word that no expected path contains. If path resolution fell back to the id,
// the case with a blank key would return a path and fail.
GalgameCollectionItem IconItem(const char* iconResourcePath, const char* iconKey) {
    GalgameCollectionItem item;
    item.id = "unused";
    item.iconResourcePath = iconResourcePath;
    item.iconKey = iconKey;
    return item;
}

}  // namespace

TEST(GalgameCollectionConfigTest, LoadWarnsWithItsOwnMessages) {
    TestSupport::ConfigResources resources;
    // The path is given with its extension, and the warning must still name the file with a single
    // ".json".
    auto missing = GalgameCollectionConfig::Load("Galgame/Config/CollectionConfig.json");
    EXPECT_EQ(missing, GalgameCollectionConfig::CreateDefault());
    EXPECT_TRUE(missing.items.empty());
    EXPECT_EQ(resources.Warnings(),
              std::vector<std::string>{"Missing collection config at "
                                       "Resources/Galgame/Config/CollectionConfig.json. Runtime "
                                       "defaults will be used."});
    resources.ClearLog();
    // A fraction in a whole-number field is a read error. It is neither rounded nor repaired, and
    // the file is dropped for the defaults.
    EXPECT_EQ(LoadText(resources, R"({"maxVisibleItems": 2.5})"), GalgameCollectionConfig::CreateDefault());
    ASSERT_EQ(resources.Warnings().size(), 1u);
    // Tests the start of the message only, as the text after the field name comes from the reader.
    EXPECT_EQ(
        resources.Warnings()[0].rfind("Failed to parse collection config "
                                      "Resources/Galgame/Config/CollectionConfig.json. maxVisibleItems: ",
                                      0),
        0u)
        << resources.Warnings()[0];
}

// Each case sets one panel field in the file; it must come out as expected with every other field at its
// default.
TEST(GalgameCollectionConfigTest, RepairsOnlyThePanelValuesItChecks) {
    TestSupport::ConfigResources resources;
    // Both values are JSON text, so strings carry their own quotes. Sizes and counts of zero or
    // less return to their default, the alpha is clamped to 0..1, and offsets may be negative.
    // "Icons/" keeps its slash here because ResolveItemIconPath trims it at lookup.
    const struct {
        const char* field;
        const char* given;
        const char* expected;
    } cases[] = {
        {"closedPanelResourcePath", R"(" ")", R"("Galgame/UI/item_collection_closed")"},
        {"openPanelResourcePath", "null", R"("Galgame/UI/item_collection_open")"},
        {"itemIconResourcePath", R"("")", R"("Galgame/Items")"},
        {"itemIconResourcePath", R"("Icons/")", R"("Icons/")"},
        {"closedWidth", "0", "71"},
        {"openWidth", "-1", "223"},
        {"panelHeight", "0", "1056"},
        {"toggleWidth", "0", "70"},
        {"toggleHeight", "-3", "170"},
        {"iconSpacingY", "0", "142"},
        {"iconSize", "-82", "82"},
        {"detailWidth", "0", "1280"},
        {"detailHeight", "0", "720"},
        {"detailBackdropAlpha", "1.3", "1"},
        {"detailBackdropAlpha", "-0.1", "0"},
        {"detailBackdropAlpha", "0.25", "0.25"},
        {"maxVisibleItems", "0", "7"},
        {"maxVisibleItems", "-2", "7"},
        {"maxVisibleItems", "3", "3"},
        {"panelOffsetX", "-40", "-40"},
        {"firstIconTopY", "-5", "-5"},
        {"toggleCenterX", "-1", "-1"},
        {"items", "null", "[]"},
    };
    const Engine::Json defaults = Engine::ToJson(GalgameCollectionConfig::CreateDefault());
    for (const auto& c : cases) {
        auto loaded = LoadText(resources, std::string("{\"") + c.field + "\": " + c.given + "}");
        // Starts from a copy of the defaults and replaces the one field under test, so the
        // comparison covers the rest of the panel as well.
        Engine::Json expected = defaults;
        expected[c.field] = Engine::Json::parse(c.expected);
        EXPECT_EQ(Engine::ToJson(loaded), expected) << c.field << " = " << c.given;
    }
    // No case may log anything, since a repaired value is not treated as a broken file.
    EXPECT_EQ(resources.EntryCount(), 0u);
}

// Each case sets one field of an item with id "key"; it must come out as expected with every other field as
// the repaired item has it.
TEST(GalgameCollectionConfigTest, RepairsItemsFromTheirId) {
    TestSupport::ConfigResources resources;
    // Null and empty differ for the compare and set values. Null becomes "true", while an empty
    // string is kept because a rule may compare with empty. Names, operators and the yes and no
    // texts treat blank like missing, and the last three cases pass through unchanged.
    const struct {
        const char* field;
        const char* given;
        const char* expected;
    } cases[] = {
        {"displayName", R"(" ")", R"("key")"},
        {"displayName", R"("钥匙")", R"("钥匙")"},
        {"iconKey", R"("")", R"("key")"},
        {"iconKey", R"("key_old")", R"("key_old")"},
        {"compareOperator", R"(" ")", R"("==")"},
        {"compareValue", "null", R"("true")"},
        {"compareValue", R"("")", R"("")"},
        {"hideWhenCompareOperator", R"("")", R"("==")"},
        {"hideWhenCompareValue", "null", R"("true")"},
        {"hideWhenCompareValue", R"("")", R"("")"},
        {"clickSetVariableValue", "null", R"("true")"},
        {"clickSetVariableValue", R"("")", R"("")"},
        {"clickConsumeVariableValue", "null", R"("true")"},
        {"clickConfirmYesText", R"(" ")", R"("是")"},
        {"clickConfirmNoText", R"("")", R"("否")"},
        {"clickConfirmText", R"("")", R"("")"},
        {"iconResourcePath", R"(" ")", R"(" ")"},
        {"detailWidth", "-1", "-1"},
    };
    // The baseline comes from ApplyDefaults on an item holding just an id, which must give the
    // same item as loading one from a file.
    GalgameCollectionItem repaired;
    repaired.id = "key";
    repaired.ApplyDefaults();
    const Engine::Json baseline = Engine::ToJson(repaired);
    // Pins two baseline values as literals, because the rest of the baseline is produced by the
    // code under test.
    EXPECT_EQ(baseline["displayName"], "key");
    EXPECT_EQ(baseline["compareValue"], "true");
    for (const auto& c : cases) {
        // For iconKey and an empty string this builds {"items": [{"id": "key", "iconKey": ""}]}.
        auto loaded = LoadText(
            resources, std::string(R"({"items": [{"id": "key", ")") + c.field + "\": " + c.given + "}]}");
        // Stops the test before items[0] is read from an empty list.
        ASSERT_EQ(loaded.items.size(), 1u) << c.field;
        Engine::Json expected = baseline;
        expected[c.field] = Engine::Json::parse(c.expected);
        EXPECT_EQ(Engine::ToJson(loaded.items[0]), expected) << c.field << " = " << c.given;
    }
    EXPECT_EQ(resources.EntryCount(), 0u);
}

TEST(GalgameCollectionConfigTest, UnlockAndHideRulesDecideWhichItemsShow) {
    TestSupport::ConfigResources resources;
    // maxVisibleItems is 1, yet six items are expected below, so ResolveUnlockedItems does not cut
    // its result to the visible count.
    auto config = LoadText(resources, R"({"maxVisibleItems": 1, "items": [
        {"id": "always"},
        {"id": "blankVariable", "variableName": " ", "hideWhenVariableName": "\u3000"},
        {"id": "met", "variableName": "met"},
        {"id": "metHidden", "variableName": "met", "hideWhenVariableName": "gone"},
        {"id": "hiddenOnly", "hideWhenVariableName": "gone"},
        {"id": "hideNotMatching", "hideWhenVariableName": "gone", "hideWhenCompareValue": "false"},
        {"id": "countAtLeast3", "variableName": "count", "compareOperator": ">=", "compareValue": "3.0"},
        {"id": "countAbove3", "variableName": "count", "compareOperator": ">", "compareValue": "3"},
        {"id": "unsetIsEmpty", "variableName": "unset", "compareValue": ""},
        {"id": "metIsEmpty", "variableName": "met", "compareValue": ""},
        {"id": "unsetIsTrue", "variableName": "unset"}
    ]})");
    // "TRUE" must equal the default "true" whatever the case. The count "3" is compared as a
    // number, so it passes >= "3.0" and fails > "3".
    GalgameRuntimeState state;
    state.SetVariable("met", "TRUE");
    state.SetVariable("count", "3");
    state.SetVariable("gone", "True");

    // metHidden is unlocked but taken out by its hide rule, while hideNotMatching stays because
    // "True" is not "false". An unset variable reads as empty, which satisfies unsetIsEmpty and
    // fails unsetIsTrue. The result keeps the order of the config.
    EXPECT_EQ(IdsOf(config.ResolveUnlockedItems(&state)),
              (std::vector<std::string>{"always", "blankVariable", "met", "hideNotMatching", "countAtLeast3",
                                        "unsetIsEmpty"}));
    // Without a story only items that need no variable show; the hide rule needs a story too.
    EXPECT_EQ(IdsOf(config.ResolveUnlockedItems(nullptr)),
              (std::vector<std::string>{"always", "blankVariable", "hiddenOnly", "hideNotMatching"}));
    // The returned pointers refer to the config's own items, so they go stale when the config is
    // destroyed or its items vector is reallocated.
    EXPECT_EQ(config.ResolveUnlockedItems(nullptr)[0], &config.items[0]);
}

TEST(GalgameCollectionConfigTest, ResolvesIconPaths) {
    GalgameCollectionConfig config;
    // An icon path beats the key. Extensions are removed wherever they occur, so "a.png/b.jpg.png"
    // becomes "a/b", but the match is case-sensitive and ".PNG" stays. Without a path the trimmed
    // key is joined to the folder, whose trailing slashes are dropped. A blank folder means the
    // default one, and a blank key gives no path.
    const struct {
        GalgameCollectionItem item;
        const char* folder;
        const char* expected;
    } cases[] = {
        {IconItem(" Galgame/UI/key.png ", "ignored"), "Galgame/Items", "Galgame/UI/key"},
        {IconItem("Galgame/UI/a.png/b.jpg.png", ""), "Galgame/Items", "Galgame/UI/a/b"},
        {IconItem("Galgame/UI/key.PNG", ""), "Galgame/Items", "Galgame/UI/key.PNG"},
        {IconItem(" ", " key "), "Galgame/Items", "Galgame/Items/key"},
        {IconItem("", "key"), " Icons// ", "Icons/key"},
        {IconItem("", "key"), " ", "Galgame/Items/key"},
        {IconItem("", " "), "Galgame/Items", ""},
    };
    for (const auto& c : cases) {
        config.itemIconResourcePath = c.folder;
        EXPECT_EQ(config.ResolveItemIconPath(&c.item), c.expected)
            << c.item.iconResourcePath << " | " << c.item.iconKey << " | " << c.folder;
    }
    EXPECT_EQ(config.ResolveItemIconPath(nullptr), "");

    // The loaded item names just an id. Its icon key was filled from that id during Load, which is
    // why a path comes out here and not for the blank key above.
    TestSupport::ConfigResources resources;
    auto loaded = LoadText(resources, R"({"items": [{"id": "old_key"}]})");
    EXPECT_EQ(loaded.ResolveItemIconPath(&loaded.items[0]), "Galgame/Items/old_key");
}

TEST(GalgameCollectionConfigTest, ResolvesIconSizeOffsetAndPosition) {
    const GalgameCollectionConfig config;
    // Width and height are resolved separately: the item's own side if positive, else its iconSize
    // if positive, else the panel's 82. With {-5, 40, 0} the width is 40, and the height skips
    // both 0 and -5 to end at 82.
    const struct {
        float iconSize, iconWidth, iconHeight;
        Engine::Vector2 expected;
    } sizes[] = {
        {0, 0, 0, {82, 82}},       {100, 0, 60, {100, 60}}, {-5, 40, 0, {40, 82}},
        {100, -1, -1, {100, 100}}, {0, 30, 20, {30, 20}},
    };
    for (const auto& c : sizes) {
        GalgameCollectionItem item;
        item.iconSize = c.iconSize;
        item.iconWidth = c.iconWidth;
        item.iconHeight = c.iconHeight;
        EXPECT_EQ(config.ResolveItemIconSize(&item), c.expected)
            << c.iconSize << " " << c.iconWidth << " " << c.iconHeight;
    }
    EXPECT_EQ(config.ResolveItemIconSize(nullptr), Engine::Vector2(82, 82));

    GalgameCollectionItem plain;
    GalgameCollectionItem offset;
    offset.iconOffsetX = 4;
    offset.iconOffsetY = 6;
    // Copied from offset, so the custom slot also carries the nudge of 4 and 6.
    GalgameCollectionItem custom = offset;
    custom.useCustomSlotPosition = true;
    custom.slotX = 50;
    custom.slotTopY = 300;
    EXPECT_EQ(config.ResolveItemIconOffset(&offset), Engine::Vector2(4, 6));
    EXPECT_EQ(config.ResolveItemIconOffset(nullptr), Engine::Vector2(0, 0));
    // The y value is the negated distance from the top: the first icon's 142 plus 142 for each
    // further slot. Index 3 gives -(142 + 3 * 142) = -568.
    EXPECT_EQ(config.ResolveItemIconPosition(&plain, 0), Engine::Vector2(136, -142));
    EXPECT_EQ(config.ResolveItemIconPosition(&plain, 3), Engine::Vector2(136, -568));
    EXPECT_EQ(config.ResolveItemIconPosition(&plain, 6), Engine::Vector2(136, -994));
    EXPECT_EQ(config.ResolveItemIconPosition(nullptr, 1), Engine::Vector2(136, -284));
    // The offset is added after the negation, so a positive y moves the icon up: -284 + 6 = -278.
    EXPECT_EQ(config.ResolveItemIconPosition(&offset, 1), Engine::Vector2(140, -278));
    // A custom slot replaces both the column centre and the index step, giving 50 + 4 and -300 +
    // 6. Index 5 below must therefore return the same point.
    EXPECT_EQ(config.ResolveItemIconPosition(&custom, 0), Engine::Vector2(54, -294));
    EXPECT_EQ(config.ResolveItemIconPosition(&custom, 5), Engine::Vector2(54, -294));

    GalgameCollectionConfig shifted;
    shifted.iconCenterX = -10;
    shifted.firstIconTopY = -20;
    shifted.iconSpacingY = 50;
    // Negative panel values are used as they are: -(-20 + 2 * 50) = -80.
    EXPECT_EQ(shifted.ResolveItemIconPosition(&plain, 2), Engine::Vector2(-10, -80));
}
