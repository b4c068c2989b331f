/*
 * Checks the main game config in three forms: the defaults built in code, the asset shipped in the
 * source tree, and assets written to a temporary folder. The first two are compared field by field
 * and as whole JSON, which ties the shipped file to the record's declaration. The loading tests
 * need a ResourceStore made current before LoadOrDefault runs, and they capture the log to tell a
 * silent fallback from a reported one.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"
#include "Galgame/Runtime/UI/GalgameInlineInputLayout.h"
#include "Support/TempFolder.h"

using namespace GalgameFramework;

namespace {

// Reads the file straight from the source tree, without a resource store, and parses it once for
// later calls. If the file cannot be read, the result is an empty Json value, so the comparison in
// the test fails instead of the read crashing.
const Engine::Json& ShippedAssetJson() {
    static const Engine::Json json = [] {
        auto text = Engine::ReadWholeFile(std::filesystem::path(GALGAME_SOURCE_DIR) /
                                          "Assets/Resources/Galgame/Config/DefaultGalgameConfig.asset");
        return text ? Engine::Json::parse(*text) : Engine::Json();
    }();
    return json;
}

}  // namespace

TEST(GalgameConfigTest, RuntimeDefaultHoldsTheDocumentedValues) {
    auto config = GalgameConfig::CreateRuntimeDefault();
    EXPECT_EQ(config->defaultScriptResourcePath, "Galgame/Scripts/demo");
    EXPECT_EQ(config->startLabel, "start");
    EXPECT_EQ(config->backgroundResourcePath, "Galgame/Backgrounds");
    EXPECT_EQ(config->characterResourcePath, "Galgame/Characters");
    EXPECT_EQ(config->cgResourcePath, "Galgame/CG");
    EXPECT_EQ(config->characterPresentationConfigPath, "Galgame/Config/CharacterPortraitConfig");
    EXPECT_EQ(config->hotspotPresentationConfigPath, "Galgame/Config/HotspotConfig");
    EXPECT_EQ(config->collectionConfigPath, "Galgame/Config/CollectionConfig");
    EXPECT_EQ(config->dialogueUiConfigPath, "Galgame/Config/DialogueUiConfig");
    EXPECT_EQ(config->bgmResourcePath, "Galgame/Audio/BGM");
    EXPECT_EQ(config->sfxResourcePath, "Galgame/Audio/SFX");
    // No opening animation is configured by default, and that is stored as an empty string.
    EXPECT_EQ(config->openingAnimationManifest, "");
    EXPECT_EQ(config->defaultLettersPerSecond, 45.0f);
    EXPECT_EQ(config->maxHistoryLines, 120);
    EXPECT_EQ(config->maxSaveSlots, 12);
    EXPECT_EQ(config->dialoguePanelColor, Engine::Color(0, 0, 0, 0.72f));
    EXPECT_EQ(config->choiceButtonColor, Engine::Color(1, 1, 1, 0.92f));
    // Compares identity and not content. Callers may then change their own record without touching
    // the defaults another caller receives.
    EXPECT_NE(GalgameConfig::CreateRuntimeDefault(), config) << "each call makes a new record";
}

TEST(GalgameConfigTest, ShippedAssetWritesOutEveryDefault) {
    // Same keys in declaration order and the same values as the built-in defaults, but for the demo's
    // switches and the demo's name, icon and music.
    GalgameConfig demo = *GalgameConfig::CreateRuntimeDefault();
    // demo is a copy of the built-in defaults, and the assignments below are the full list of
    // allowed differences. Changing another value in the asset needs a matching line here.
    demo.endingCardSubtitle = "感谢游玩";
    demo.holdStageChangesWhileDarkening = true;
    demo.clearDialogueOnStageChange = true;
    demo.tintPlainButtons = true;
    demo.windowTitle = "雨停之前";
    demo.windowIconResourcePath = "Galgame/UI/window_icon";
    demo.titleMusicKey = "title_theme";
    demo.mapMusicKey = "title_theme";
    demo.markUnreadableSaveSlots = true;
    demo.loadRestoresSavedMusic = true;
    demo.skippableOpeningsAndEndings = true;
    demo.askBeforeOverwriteAndDimCoveredSaveButtons = true;
    demo.showInlineInputPrompt = true;
    // Comparing complete JSON means that a field added to the record fails this test until the
    // asset writes it out too.
    EXPECT_EQ(ShippedAssetJson(), Engine::ToJson(demo));
}

// These values keep optional behaviour off for a game whose asset does not mention them. The
// shipped demo turns on most of them, as the test above lists, but not keepOtherCharactersOnStage.
TEST(GalgameConfigTest, NewSwitchesDefaultToThePlainBehaviour) {
    auto config = GalgameConfig::CreateRuntimeDefault();
    EXPECT_FALSE(config->holdStageChangesWhileDarkening);
    EXPECT_FALSE(config->clearDialogueOnStageChange);
    EXPECT_FALSE(config->tintPlainButtons);
    EXPECT_EQ(config->windowTitle, "");
    EXPECT_EQ(config->windowIconResourcePath, "");
    EXPECT_EQ(config->titleMusicKey, "");
    EXPECT_EQ(config->mapMusicKey, "");
    EXPECT_FALSE(config->markUnreadableSaveSlots);
    EXPECT_FALSE(config->loadRestoresSavedMusic);
    EXPECT_FALSE(config->skippableOpeningsAndEndings);
    EXPECT_FALSE(config->askBeforeOverwriteAndDimCoveredSaveButtons);
    EXPECT_FALSE(config->keepOtherCharactersOnStage);
    EXPECT_FALSE(config->showInlineInputPrompt);
    // The config holds its own vector, copied from the layout's fixed rectangles. Both must agree
    // as long as no asset overrides them.
    EXPECT_EQ(config->inlineInputDigitRects,
              std::vector<Engine::Rect>(GalgameInlineInputLayout::DigitRects.begin(),
                                        GalgameInlineInputLayout::DigitRects.end()));
}

TEST(GalgameConfigTest, LoadsTheAssetOverTheDefaults) {
    TestSupport::TempFolder folder;
    // A partial asset is laid over the defaults, inside nested values too. Giving just r leaves g,
    // b and the 0.72 alpha as they were, and the unknown key must be ignored without a log entry.
    folder.Write("Galgame/Config/DefaultGalgameConfig.asset",
                 R"({"startLabel": "序章", "maxHistoryLines": 5, "openingAnimationManifest": "Galgame/Op/M",
                     "dialoguePanelColor": {"r": 0.5}, "unknown": 1})");
    // The store has to be current before LoadOrDefault is called, as the loader takes no store
    // argument.
    Engine::ResourceStore store({folder.Path()});
    Engine::ScopedCurrent<Engine::ResourceStore> scope(store);
    Engine::LogCapture log;

    auto config = GalgameConfig::LoadOrDefault();
    // Ends the test before the lines below dereference the pointer.
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->startLabel, "序章");
    EXPECT_EQ(config->maxHistoryLines, 5);
    EXPECT_EQ(config->openingAnimationManifest, "Galgame/Op/M");
    EXPECT_EQ(config->dialoguePanelColor, Engine::Color(0.5f, 0, 0, 0.72f));
    EXPECT_EQ(config->defaultScriptResourcePath, "Galgame/Scripts/demo");
    EXPECT_TRUE(log.Entries().empty());
}

TEST(GalgameConfigTest, MissingAssetGivesDefaultsSilentlyAndBrokenAssetWarns) {
    TestSupport::TempFolder folder;
    Engine::ResourceStore store({folder.Path()});
    Engine::ScopedCurrent<Engine::ResourceStore> scope(store);
    Engine::LogCapture log;

    // LoadAsset reports a missing file as null, and LoadOrDefault turns that into the runtime
    // defaults. Neither may log, because a game without this asset is a normal case.
    EXPECT_EQ(GalgameConfig::LoadAsset(), nullptr);
    EXPECT_EQ(GalgameConfig::LoadOrDefault()->startLabel, "start");
    EXPECT_TRUE(log.Entries().empty());

    // The file appears after the store was created and after a failed lookup, so the store must
    // not remember that it was missing. Text in a number field makes the whole asset unreadable.
    folder.Write("Galgame/Config/DefaultGalgameConfig.asset", R"({"maxHistoryLines": "many"})");
    auto config = GalgameConfig::LoadOrDefault();
    EXPECT_EQ(config->maxHistoryLines, 120);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, Engine::LogLevel::Warning);
    // Only the fixed start of the message is checked, as the reader's reason follows it.
    EXPECT_TRUE(log.Entries()[0].message.starts_with(
        "Cannot read galgame config Resources/Galgame/Config/DefaultGalgameConfig.asset: "))
        << log.Entries()[0].message;
}
