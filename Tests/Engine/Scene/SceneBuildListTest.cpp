/*
 * Writes Scenes/scenes.json into a temporary game folder and checks what LoadSceneBuildList makes
 * of it: scenes in file order, looked up by exact name, or an error that names the list file.
 */
#include <gtest/gtest.h>

#include "Engine/Scene/SceneBuildList.h"
#include "Support/TempFolder.h"

using namespace Engine;

TEST(SceneBuildListTest, NamesTheScenesInOrder) {
    TestSupport::TempFolder game;
    game.Write("Scenes/scenes.json", R"({"scenes": ["Cover.json", "Story/LunveroDirectorCut.json"]})");
    auto result = LoadSceneBuildList(game.Path());
    ASSERT_TRUE(result) << result.error();
    ASSERT_EQ(result->scenes.size(), 2u);
    EXPECT_EQ(result->scenes[0].name, "Cover");
    // The name is the file name without folder or extension, while the path keeps the folder. That
    // is why "A.json" and "sub/A.json" collide in the next test.
    EXPECT_EQ(result->scenes[1].name, "LunveroDirectorCut");
    EXPECT_EQ(result->scenes[1].file, game.Path() / "Scenes" / "Story/LunveroDirectorCut.json");
    EXPECT_EQ(result->Find("LunveroDirectorCut"), &result->scenes[1]);
    EXPECT_EQ(result->Find("cover"), nullptr);
}

TEST(SceneBuildListTest, RefusesAListItCannotTrust) {
    const char* cases[] = {
        R"({"scenes": ["../outside.json"]})",
        R"({"scenes": ["/etc/passwd.json"]})",
        R"({"scenes": ["Cover.scene"]})",
        R"({"scenes": ["A.json", "sub/A.json"]})",
        R"({"scenes": [3]})",
        R"({"scenes": []})",
        R"(["Cover.json"])",
        R"({"scenes": )",
    };
    for (const char* text : cases) {
        TestSupport::TempFolder game;
        game.Write("Scenes/scenes.json", text);
        auto result = LoadSceneBuildList(game.Path());
        EXPECT_FALSE(result) << text;
        EXPECT_NE(result.error().find("scenes.json"), std::string::npos) << text;
    }
    // With no list file at all, loading fails as an ordinary error too.
    TestSupport::TempFolder empty;
    EXPECT_FALSE(LoadSceneBuildList(empty.Path()));
}
