/*
 * Checks how a game's name becomes a single folder name that can't leave its parent, and which
 * folder its data then goes to. SafeFolderName is tried on a table of names; GameDataFolder is
 * then asked again and again while the folders beneath a temporary base change, so the order of
 * those steps matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Engine/Core/Utf8Path.h"
#include "Engine/Platform/GameDataFolder.h"
#include "Support/TempFolder.h"

using namespace Engine;
namespace fs = std::filesystem;

TEST(GameDataFolderTest, NamesBecomeOneFolderInsideTheParent) {
    const std::string longName(120, 'a');
    // 99 bytes plus a three-byte character make 102. The limit is 100 bytes, and the character is
    // dropped whole rather than cut into invalid UTF-8.
    const std::string longChinese = std::string(99, 'a') + "游";  // the character would cross the limit
    struct Case {
        std::string name;
        std::string safe;
    } cases[] = {
        {"雨停之前", "雨停之前"},
        {"My Game 2", "My Game 2"},
        {"..", ""},
        {".", ""},
        {"  .  ", ""},
        {"", ""},
        {"../../Windows", ".._.._Windows"},
        {"a/b\\c", "a_b_c"},
        {"C:\\Users", "C__Users"},
        {"C:", "C_"},
        {"what? <now> \"yes\" | * :", "what_ _now_ _yes_ _ _ _"},
        {"tab\there\nnewline", "tab_here_newline"},
        {"Game...", "Game"},
        {"Game. . ", "Game"},
        {"  spaced  ", "spaced"},
        {"CON", "_CON"},
        {"con", "_con"},
        {"Nul.txt", "_Nul.txt"},
        {"AUX .save", "_AUX .save"},
        {"COM1", "_COM1"},
        {"lpt9", "_lpt9"},
        {"COM\u00B9", "_COM\u00B9"},
        {"CONOUT$", "_CONOUT$"},
        {"CONSOLE", "CONSOLE"},
        {"COM10", "COM10"},
        {"LPT", "LPT"},
        {"游戏.CON", "游戏.CON"},
        {longName, std::string(100, 'a')},
        {longChinese, std::string(99, 'a')},
    };
    for (const Case& c : cases) {
        const std::string safe = SafeFolderName(c.name);
        EXPECT_EQ(safe, c.safe) << c.name;
        // An empty result means that no usable name was left, so there is no path to check.
        if (safe.empty()) continue;
        const fs::path folder = PathFromUtf8(safe);
        // A path equals its own filename only when it is one component, so no separator got
        // through.
        EXPECT_EQ(folder.filename(), folder) << c.name;
        EXPECT_FALSE(folder.has_root_path()) << c.name;
    }
}

TEST(GameDataFolderTest, TheGameHasItsOwnFolderUnlessEarlierSavesAreInTheSharedOne) {
    TestSupport::TempFolder base;
    const fs::path own = base.Path() / PathFromUtf8("雨停之前");
    const fs::path shared = base.Path() / "galgame";

    EXPECT_EQ(GameDataFolder(base.Path(), "雨停之前"), own) << "a first start";
    EXPECT_EQ(GameDataFolder(base.Path(), ""), shared) << "no name";
    EXPECT_EQ(GameDataFolder(base.Path(), " .. "), shared) << "nothing left of the name";
    EXPECT_EQ(GameDataFolder(base.Path(), "../galgame2"), base.Path() / ".._galgame2");

    // The game's own folder does not exist at this point, so the save found in the shared one
    // decides.
    base.Write("galgame/galgame_save_slot_1.json", "{}");
    EXPECT_EQ(GameDataFolder(base.Path(), "雨停之前"), shared) << "saves of an earlier build are kept";

    fs::create_directories(own);
    // The save in the shared folder is still there, so this shows that an existing own folder is
    // asked about first.
    EXPECT_EQ(GameDataFolder(base.Path(), "雨停之前"), own) << "the game's own folder wins once it exists";
}
