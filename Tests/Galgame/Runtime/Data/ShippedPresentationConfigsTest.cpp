// The demo game ships its presentation configs with every field written out, so an author sees each value.
// The character config and the dialogue box config (but for its name plate switch) are the built-in
// defaults (the story speaks through the default actors); the hotspot and collection configs carry the demo's
// own entries, which must fit the story.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "Engine/Core/Text.h"
#include "Galgame/Runtime/Data/GalgameCharacterPresentationConfig.h"
#include "Galgame/Runtime/Data/GalgameCollectionConfig.h"
#include "Galgame/Runtime/Data/GalgameDialogueUiConfig.h"
#include "Galgame/Runtime/Data/GalgameHotspotPresentationConfig.h"
#include "Galgame/Runtime/UI/GalgameHotspotView.h"
#include "Support/DemoGame.h"

using namespace GalgameFramework;

namespace {

// Loads the shipped file at `resourcePath` and checks that it loads without a message and that writing the
// loaded config back gives the file's own JSON: every key present, no value repaired on the way in.
template <class Config>
Config ExpectLoadsAsWritten(TestSupport::DemoGame& demo, const std::string& resourcePath) {
    std::optional<std::string> text =
        Engine::ReadWholeFile(TestSupport::DemoGame::ResourceRoot() / (resourcePath + ".json"));
    EXPECT_TRUE(text.has_value()) << resourcePath;
    demo.Log().Clear();
    Config loaded = Config::Load(resourcePath);
    EXPECT_EQ(demo.Log().Lines(), std::vector<std::string>{}) << resourcePath;
    if (text) {
        EXPECT_EQ(Engine::Json::parse(*text), Engine::ToJson(loaded)) << resourcePath;
    }
    return loaded;
}

}  // namespace

TEST(ShippedPresentationConfigsTest, EachFileLoadsWithoutMessagesAndKeepsEveryKey) {
    TestSupport::DemoGame demo;
    const GalgameConfig& paths = demo.Config();
    EXPECT_EQ(
        ExpectLoadsAsWritten<GalgameCharacterPresentationConfig>(demo, paths.characterPresentationConfigPath),
        GalgameCharacterPresentationConfig::CreateDefault());
    // The demo's changes: the name plate widens to long names, 【跳过】 starts skip mode, and the
    // click-to-continue mark shows.
    GalgameDialogueUiConfig dialogue = GalgameDialogueUiConfig::CreateDefault();
    EXPECT_FALSE(dialogue.namePlateFitsText);
    EXPECT_FALSE(dialogue.skipButtonStartsSkipMode);
    EXPECT_FALSE(dialogue.showContinueMark);
    dialogue.namePlateFitsText = true;
    dialogue.skipButtonStartsSkipMode = true;
    dialogue.showContinueMark = true;
    EXPECT_EQ(ExpectLoadsAsWritten<GalgameDialogueUiConfig>(demo, paths.dialogueUiConfigPath), dialogue);
    ExpectLoadsAsWritten<GalgameHotspotPresentationConfig>(demo, paths.hotspotPresentationConfigPath);
    ExpectLoadsAsWritten<GalgameCollectionConfig>(demo, paths.collectionConfigPath);
}

TEST(ShippedPresentationConfigsTest, HotspotEntriesRestyleHotspotsOfTheStory) {
    TestSupport::DemoGame demo;
    auto config = GalgameHotspotPresentationConfig::Load(demo.Config().hotspotPresentationConfigPath);
    ASSERT_FALSE(config.hotspots.empty());

    // The hotspots as the player meets them: each group of the story passed through the config.
    std::vector<NovelHotspot> shown;
    for (const NovelCommand& command : demo.Story().Commands()) {
        if (command.type != NovelCommandType::Hotspot) continue;
        std::vector<NovelHotspot> group = config.ResolveHotspots(command.hotspots);
        EXPECT_EQ(group.size(), command.hotspots.size()) << "line " << command.lineNumber;
        shown.insert(shown.end(), group.begin(), group.end());
    }

    bool arrow = false;
    bool moved = false;
    for (const GalgameHotspotPresentationEntry& entry : config.hotspots) {
        SCOPED_TRACE(entry.id);
        auto hotspot = std::find_if(shown.begin(), shown.end(),
                                    [&](const NovelHotspot& h) { return h.targetLabel == entry.id; });
        ASSERT_NE(hotspot, shown.end()) << "no hotspot of the story leads to this label";
        EXPECT_EQ(hotspot->text, entry.displayName);
        EXPECT_EQ(hotspot->spriteResourcePath, entry.spriteResourcePath);
        EXPECT_NE(demo.Store().LoadSprite(entry.spriteResourcePath), nullptr) << entry.spriteResourcePath;
        arrow = arrow || GalgameHotspotView::IsArrowSprite(hotspot->spriteResourcePath);
        moved =
            moved || (entry.width > 0 && entry.height > 0 && hotspot->x == entry.x && hotspot->y == entry.y &&
                      hotspot->width == entry.width && hotspot->height == entry.height);
    }
    EXPECT_TRUE(arrow) << "one hotspot shows the arrow picture";
    EXPECT_TRUE(moved) << "one entry moves its hotspot";
}

TEST(ShippedPresentationConfigsTest, CollectionItemsAreUnlockedByTheStoryAndTheirPicturesExist) {
    TestSupport::DemoGame demo;
    auto config = GalgameCollectionConfig::Load(demo.Config().collectionConfigPath);
    ASSERT_FALSE(config.items.empty());
    std::set<std::string> written = demo.WrittenVariables(config);
    std::set<std::string> read = demo.ReadVariables();

    bool question = false;
    bool detail = false;
    for (const GalgameCollectionItem& item : config.items) {
        SCOPED_TRACE(item.id);
        EXPECT_TRUE(written.contains(item.variableName)) << "nothing sets " << item.variableName;
        if (!item.hideWhenVariableName.empty()) {
            EXPECT_TRUE(written.contains(item.hideWhenVariableName));
        }
        if (!item.clickSetVariableName.empty()) {
            EXPECT_TRUE(read.contains(item.clickSetVariableName))
                << "the story never reads what the item sets";
        }
        EXPECT_NE(demo.Store().LoadSprite(config.ResolveItemIconPath(&item)), nullptr);
        if (!item.detailResourcePath.empty()) {
            EXPECT_NE(demo.Store().LoadSprite(item.detailResourcePath), nullptr) << item.detailResourcePath;
            detail = true;
        }
        question = question || !Engine::IsNullOrWhiteSpace(item.clickConfirmText);
    }
    EXPECT_TRUE(question) << "one item asks a yes/no question";
    EXPECT_TRUE(detail) << "one item opens a detail picture";

    // Before a story runs nothing has been found.
    EXPECT_TRUE(config.ResolveUnlockedItems(nullptr).empty());
}
