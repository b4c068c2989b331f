/*
 * Checks how a save record is assembled from the running story's state and whether that state
 * survives being written and read back. Create copies the position, texts and state, then picks a
 * thumbnail path from the CG or background key. The last test sends a record through the save
 * service, loads it into a fresh state and compares records made from both states.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Platform/DataDirectory.h"
#include "Engine/Platform/LocalClock.h"
#include "Galgame/Runtime/Core/GalgameRuntimeState.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"
#include "Galgame/Runtime/Save/GalgameSaveDataFactory.h"
#include "Galgame/Runtime/Save/GalgameSaveService.h"
#include "Support/TempFolder.h"

using namespace GalgameFramework;

namespace {

// The order of calls matters. Setting 好感 again changes its value but keeps its place before "met",
// and "su" comes before "lin", so sorted output would be noticed. The history line is there to
// show that it is not saved.
GalgameRuntimeState StoryState() {
    GalgameRuntimeState state;
    state.SetVariable("好感", "3");
    state.SetVariable("met", "true");
    state.SetVariable("好感", "4");
    state.SetCharacter("su", "su_normal", "right");
    state.SetCharacter("lin", "lin_smile", "left");
    state.UnlockCg("cg_rain");
    state.UnlockCg("cg_sea");
    state.AddHistory("林", "不会保存的台词", 120);
    state.SetCurrentBackgroundKey("教室");
    state.SetCurrentCgKey("cg_rain");
    state.SetCurrentBgmKey("theme");
    return state;
}

}  // namespace

TEST(GalgameSaveDataFactoryTest, CreateCopiesPositionStatusAndStateInOrder) {
    GalgameRuntimeState state = StoryState();
    GalgameConfig config;
    GalgameSaveData data =
        GalgameSaveDataFactory::Create("Galgame/Scripts/chapter2", &config, 17, &state, "找到日记", "2/5");

    EXPECT_EQ(data.scriptResourcePath, "Galgame/Scripts/chapter2");
    EXPECT_EQ(data.commandIndex, 17);
    EXPECT_EQ(data.backgroundKey, "教室");
    EXPECT_EQ(data.cgKey, "cg_rain");
    EXPECT_EQ(data.bgmKey, "theme");
    EXPECT_EQ(data.objectiveText, "找到日记");
    EXPECT_EQ(data.progressText, "2/5");
    // Create leaves the time of saving empty.
    EXPECT_EQ(data.savedAt, "");
    // Both a CG and a background are set, and the CG wins.
    EXPECT_EQ(data.thumbnailResourcePath, "Galgame/CG/cg_rain");
    EXPECT_EQ(data.variables, (std::vector<GalgameVariableEntry>{{"好感", "4"}, {"met", "true"}}));
    EXPECT_EQ(data.characters, (std::vector<GalgameCharacterState>{{"su", "su_normal", "right"},
                                                                   {"lin", "lin_smile", "left"}}));
    EXPECT_EQ(data.unlockedCgs, (std::vector<std::string>{"cg_rain", "cg_sea"}));
}

TEST(GalgameSaveDataFactoryTest, BlankScriptPathFallsBackToTheConfiguredDefault) {
    GalgameConfig config;
    config.defaultScriptResourcePath = "Galgame/Scripts/demo";
    GalgameRuntimeState state;
    // A space followed by U+3000 counts as blank, so the configured path is used. Without a config
    // there is nothing to fall back on and the path stays empty, while a path that was given needs
    // no config.
    EXPECT_EQ(GalgameSaveDataFactory::Create(" \u3000", &config, 0, &state, "", "").scriptResourcePath,
              "Galgame/Scripts/demo");
    EXPECT_EQ(GalgameSaveDataFactory::Create("", nullptr, 0, &state, "", "").scriptResourcePath, "");
    EXPECT_EQ(GalgameSaveDataFactory::Create("x", nullptr, 0, &state, "", "").scriptResourcePath, "x");

    // A null state is accepted and gives empty lists and no thumbnail. The command index is copied
    // as it is, even when negative.
    GalgameSaveData stateless = GalgameSaveDataFactory::Create("x", &config, -4, nullptr, "o", "p");
    EXPECT_EQ(stateless.commandIndex, -4);
    EXPECT_EQ(stateless.thumbnailResourcePath, "");
    EXPECT_TRUE(stateless.variables.empty() && stateless.characters.empty() && stateless.unlockedCgs.empty());
}

TEST(GalgameSaveDataFactoryTest, ThumbnailIsTheRecordsOwnElseItsCgElseItsBackground) {
    struct Case {
        std::string thumbnail, cg, background, expected;
    };
    // Blank text counts as absent at each step. With two spaces as thumbnail the CG is used, with
    // a blank CG the background is used, and with a blank background the result is empty.
    const Case cases[] = {
        {"Galgame/UI/slot", "cg_rain", "school", "Galgame/UI/slot"},
        {"", "cg_rain", "school", "Galgame/CG/cg_rain"},
        {"  ", "cg_rain", "", "Galgame/CG/cg_rain"},
        {"", " ", "school", "Galgame/Backgrounds/school"},
        {"", "", "school", "Galgame/Backgrounds/school"},
        {"", "", "\u3000", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        GalgameSaveData data;
        data.thumbnailResourcePath = c.thumbnail;
        data.cgKey = c.cg;
        data.backgroundKey = c.background;
        EXPECT_EQ(GalgameSaveDataFactory::ResolveThumbnailResourcePath(&data), c.expected)
            << c.thumbnail << "|" << c.cg << "|" << c.background;
    }
    EXPECT_EQ(GalgameSaveDataFactory::ResolveThumbnailResourcePath(nullptr), "");

    // The thumbnail folders are fixed, whatever the configuration's picture folders are.
    GalgameConfig config;
    config.cgResourcePath = "Elsewhere/CG";
    GalgameRuntimeState state;
    state.SetCurrentBackgroundKey("school");
    EXPECT_EQ(GalgameSaveDataFactory::Create("s", &config, 0, &state, "", "").thumbnailResourcePath,
              "Galgame/Backgrounds/school");
}

TEST(GalgameSaveDataFactoryTest, StateSurvivesSaveAndLoadExceptTheHistory) {
    TestSupport::TempFolder folder;
    // Sends the service's files to the temporary folder. It is declared after the folder, so it is
    // destroyed before the folder is.
    Engine::ScopedDataDirectory dataDirectory(folder.Path());
    Engine::FixedLocalClock clock({2025, 3, 7, 21, 5, 9});
    // Makes the fixed clock the current one for this scope. The clock is declared first because it
    // has to outlive this object.
    Engine::ScopedCurrent<const Engine::LocalClock> scopedClock(clock);
    GalgameSaveService service;

    GalgameRuntimeState original = StoryState();
    GalgameSaveData data =
        GalgameSaveDataFactory::Create("Galgame/Scripts/demo", nullptr, 3, &original, "", "");
    ASSERT_TRUE(service.Save(3, &data));
    GalgameSaveData loaded;
    ASSERT_TRUE(service.TryLoad(3, loaded));

    GalgameRuntimeState restored;
    restored.LoadFromSave(&loaded);
    // Making a record from each state compares everything Create copies in one step. Neither
    // record has been through Save, so the time of saving is empty in both and cannot cause a
    // difference.
    EXPECT_EQ(GalgameSaveDataFactory::Create("Galgame/Scripts/demo", nullptr, 3, &restored, "", ""),
              GalgameSaveDataFactory::Create("Galgame/Scripts/demo", nullptr, 3, &original, "", ""));
    EXPECT_TRUE(restored.History().empty());
    // Shows that there was a history line to lose, so the empty history above is a real result.
    EXPECT_EQ(original.History().size(), 1u);
}
