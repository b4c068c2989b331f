/*
 * Checks how a font's file name becomes a file on disk, first by calling FindSystemFontFile with
 * an explicit folder list, then through ResourceStore::LoadFont, which takes a resource path
 * without its extension and reads a .fontref file where one stands in for the font. Most tests
 * write small dummy files into temporary folders, so only names and places matter, not font data.
 * The bundled font folder and LOCALAPPDATA are state of the whole process, so a test that changes
 * one puts it back before its first assertion on the loaded fonts.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/Utf8Path.h"
#include "Engine/Platform/FontFolders.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Text/SystemFontReference.h"
#include "Support/TempFolder.h"

using namespace Engine;

TEST(SystemFontReferenceTest, FindsTheFirstNamedFileUnderTheFolders) {
    TestSupport::TempFolder user;
    TestSupport::TempFolder system;
    system.Write("opentype/noto/Bold.ttc", "b");
    system.Write("truetype/Regular.ttf", "r");
    user.Write("Regular.ttf", "mine");
    const std::vector<std::filesystem::path> folders = {user.Path(), system.Path()};

    // Black.ttc exists nowhere, so the search goes on to the second name. Bold.ttc lies two levels
    // below the folder, which shows that subfolders are searched too.
    EXPECT_EQ(FindSystemFontFile({"Black.ttc", "Bold.ttc"}, folders),
              system.Path() / "opentype/noto/Bold.ttc");
    // Both folders hold a Regular.ttf; the one in the folder listed first wins.
    EXPECT_EQ(FindSystemFontFile({"Regular.ttf"}, folders), user.Path() / "Regular.ttf");
    // Windows' font files are named in any case (SIMSUN.TTC, msyh.ttc); names match whatever the case.
    EXPECT_EQ(FindSystemFontFile({"BOLD.TTC"}, folders), system.Path() / "opentype/noto/Bold.ttc");
    EXPECT_FALSE(FindSystemFontFile({"Missing.ttf"}, folders).has_value());
}

TEST(SystemFontReferenceTest, NamesWithPathsAreNeverLookedUp) {
    TestSupport::TempFolder system;
    system.Write("fonts/secret.ttf", "s");
    const std::vector<std::filesystem::path> folders = {system.Path()};
    // The first name would reach the file just written if it were simply joined to the folder, so
    // a null result there comes from refusing the name, not from a missing file.
    for (const char* name : {"fonts/secret.ttf", "../secret.ttf", "", "..", "a\\secret.ttf"}) {
        EXPECT_FALSE(FindSystemFontFile({name}, folders).has_value()) << name;
    }
}

TEST(SystemFontReferenceTest, FontResourcesFallBackToTheReference) {
    TestSupport::TempFolder game;
    game.Write("Fonts/own.ttf", "font bytes");
    game.Write("Fonts/missing.fontref", R"({"files": ["NoSuchFontAnywhere.ttf"], "faceIndex": 1})");
    // Here "files" is a string where the other references have an array, which makes the reference
    // itself malformed.
    game.Write("Fonts/broken.fontref", R"({"files": "x"})");
    ResourceStore store({game.Path()});
    LogCapture log;

    auto own = store.LoadFont("Fonts/own");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->file, game.Path() / "Fonts/own.ttf");
    EXPECT_EQ(store.LoadFont("Fonts/missing"), nullptr);
    // A well-formed reference whose fonts are not installed yields null without a log entry. This
    // has to be checked before the broken one is loaded, because that adds a warning to the same
    // capture.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(store.LoadFont("Fonts/broken"), nullptr);
    ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Warning)[0].find("broken.fontref"), std::string::npos);
}

// A packaged game names the subset fonts it brings (in the "fonts" folder beside the player); several role
// fonts may share one file.
TEST(SystemFontReferenceTest, ReferencesFindTheFontsTheGameBrings) {
    TestSupport::TempFolder bundled;
    bundled.Write("NotoSansCJK-Bold-2.otf", "bold subset");
    TestSupport::TempFolder game;
    game.Write("Fonts/bold.fontref", R"({"files": ["NotoSansCJK-Bold-2.otf"]})");
    game.Write("Fonts/heavy.fontref", R"({"files": ["NotoSansCJK-Bold-2.otf"]})");
    ResourceStore store({game.Path()});
    // Set after the store is built: the folder is looked up when a font is loaded, not when the
    // store is made.
    SetBundledFontFolder(bundled.Path());

    auto bold = store.LoadFont("Fonts/bold");
    auto heavy = store.LoadFont("Fonts/heavy");
    // Reset before the assertions, since a failing ASSERT leaves the test at once and would let
    // the folder leak into later tests.
    SetBundledFontFolder(std::nullopt);
    ASSERT_NE(bold, nullptr);
    ASSERT_NE(heavy, nullptr);
    EXPECT_EQ(bold->file, bundled.Path() / "NotoSansCJK-Bold-2.otf");
    EXPECT_EQ(heavy->file, bold->file);
    // A new store, so that nothing the first one has loaded can answer for it.
    EXPECT_EQ(ResourceStore({game.Path()}).LoadFont("Fonts/bold"), nullptr)
        << "found without the bundled folder";
}

TEST(SystemFontReferenceTest, TheDemoRoleFontsResolveToTheInstalledCjkFonts) {
    ResourceStore store({std::filesystem::path(GALGAME_SOURCE_DIR) / "Assets/Resources"});
    for (const char* path :
         {"Galgame/Fonts/dialogue_regular", "Galgame/Fonts/dialogue_bold", "Galgame/Fonts/dialogue_heavy"}) {
        auto font = store.LoadFont(path);
        ASSERT_NE(font, nullptr) << path << ": fonts-noto-cjk is installed by scripts/setup";
        // A .ttc file is a collection of several faces, so the file alone does not settle the
        // font; the index has to come through from the reference as well.
        EXPECT_EQ(font->faceIndex, 2) << path;
        EXPECT_EQ(font->file.extension(), ".ttc") << path;
    }
}

#if defined(_WIN32)
// Windows: a reference finds a font the user installed for themselves
// (%LOCALAPPDATA%\Microsoft\Windows\Fonts), under a user folder with a Chinese name, whatever the case of the
// file's name.
TEST(SystemFontReferenceTest, OnWindowsReferencesFindTheUsersInstalledFonts) {
    TestSupport::TempFolder local;
    local.Write("用户/Microsoft/Windows/Fonts/STKAITI.TTF", "kai");
    const std::wstring folder = (local.Path() / PathFromUtf8("用户")).wstring();
    const wchar_t* previous = _wgetenv(L"LOCALAPPDATA");
    // Copied before the variable is changed, as the pointer from _wgetenv need not stay valid
    // after _wputenv_s.
    const std::wstring saved = previous != nullptr ? previous : L"";
    ASSERT_EQ(_wputenv_s(L"LOCALAPPDATA", folder.c_str()), 0);
    TestSupport::TempFolder game;
    // The first name matches nothing and the second differs from the file only in case, so the
    // path found must carry the spelling on disk.
    game.Write("Fonts/kai.fontref", R"({"files": ["NoSuchFont.ttf", "stkaiti.ttf"]})");
    ResourceStore store({game.Path()});

    auto font = store.LoadFont("Fonts/kai");
    // Restored before the assertion below, which could otherwise end the test with the variable
    // still pointing at the temporary folder.
    _wputenv_s(L"LOCALAPPDATA", saved.c_str());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->file, local.Path() / PathFromUtf8("用户/Microsoft/Windows/Fonts/STKAITI.TTF"));
}
#endif
