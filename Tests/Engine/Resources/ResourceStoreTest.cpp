#include "Engine/Resources/ResourceStore.h"

#include <gtest/gtest.h>

#include "Support/TempFolder.h"

using namespace Engine;

TEST(ResourceStoreTest, LoadsTextFromTheFirstRootThatHasIt) {
    TestSupport::TempFolder first;
    TestSupport::TempFolder second;
    first.Write("Galgame/Scripts/demo.txt", "\xEF\xBB\xBF第一行\n");
    second.Write("Galgame/Scripts/demo.txt", "other");
    second.Write("Galgame/Config/a.json", "{\"x\":1}");
    ResourceStore store({first.Path(), second.Path()});
    EXPECT_EQ(store.LoadText("Galgame/Scripts/demo"), std::optional<std::string>("第一行\n"));
    EXPECT_EQ(store.LoadText("Galgame/Config/a"), std::optional<std::string>("{\"x\":1}"));
    EXPECT_FALSE(store.LoadText("Galgame/Scripts/missing").has_value());
}

TEST(ResourceStoreTest, InvalidBytesReadAsReplacementCharacters) {
    TestSupport::TempFolder folder;
    folder.Write("bad.txt", "a\xFF\xFE" "b");
    ResourceStore store({folder.Path()});
    EXPECT_EQ(store.LoadText("bad"), std::optional<std::string>("a\uFFFD\uFFFD" "b"));
}

TEST(ResourceStoreTest, PathsThatLeaveTheRootFindNothing) {
    TestSupport::TempFolder outer;
    outer.Write("secret.txt", "secret");
    outer.Write("root/inside.txt", "inside");
    ResourceStore store({outer.Path() / "root"});
    EXPECT_TRUE(store.LoadText("inside").has_value());
    const std::string bad[] = {"../secret", "a/../../secret", (outer.Path() / "secret").string(),
                               "C:/secret", std::string("inside\0x", 8), "", "./inside", "..\\secret"};
    for (const std::string& path : bad) {
        EXPECT_FALSE(ResourceStore::IsConfinedPath(path)) << path;
        EXPECT_FALSE(store.LoadText(path).has_value()) << path;
    }
    EXPECT_EQ(ResourceStore::NameOf("Galgame/Scripts/demo"), "demo");
}
