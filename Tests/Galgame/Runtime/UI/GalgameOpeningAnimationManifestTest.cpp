/*
 * Checks how an opening animation manifest turns layer names into pictures, first on a list filled
 * by hand and then on assets read from a temporary resource folder. The hand-made list holds near
 * misses and duplicates, so each lookup shows which entry decides. The loading test makes its own
 * store the current one and captures the log, so an absent asset, which is silent, can be told
 * from an unreadable one, which warns.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/UI/GalgameOpeningAnimationManifest.h"
#include "Support/MediaFiles.h"
#include "Support/TempFolder.h"

using namespace Engine;
using namespace GalgameFramework;

namespace {

SpritePtr Picture(const char* name) {
    // Each call makes a new sprite, so entries are told apart by pointer.
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    return sprite;
}

}  // namespace

TEST(GalgameOpeningAnimationManifestTest, ResolvesTheFirstEntryOfExactlyThatName) {
    const SpritePtr first = Picture("first");
    const SpritePtr second = Picture("second");
    GalgameOpeningAnimationManifest manifest;
    manifest.layers = {{"Text1", Picture("capital")},
                       {"text1", first},
                       {"text1", second},
                       {"2", nullptr},
                       {"2", second},
                       {" ", first}};
    // "Text1" stands earlier in the list but differs in case, so it is passed over; of the two
    // "text1" entries the earlier wins.
    EXPECT_EQ(manifest.ResolveSprite("text1"), first);
    EXPECT_EQ(manifest.ResolveSprite("TEXT1"), nullptr);
    // The first entry of the name decides, even without a picture.
    EXPECT_EQ(manifest.ResolveSprite("2"), nullptr);
    // The list does hold an entry named " " with a picture, yet a blank name still finds nothing.
    EXPECT_EQ(manifest.ResolveSprite(" "), nullptr);
    EXPECT_EQ(manifest.ResolveSprite(""), nullptr);
    EXPECT_EQ(manifest.ResolveSprite("3"), nullptr);
}

TEST(GalgameOpeningAnimationManifestTest, LoadsTheAssetWithItsPicturesAndReportsOnlyAnUnreadableOne) {
    TestSupport::TempFolder folder;
    ResourceStore store{{folder.Path()}};
    ScopedCurrent<ResourceStore> scoped(store);
    LogCapture log;
    folder.Write("Anim/Cards/first.png", TestSupport::PngBytes(40, 30));
    // The three layers cover a picture that exists, a path without a file and an empty path; the
    // extra "note" key must not stop the load.
    folder.Write("Anim/Manifest.asset", R"json({"layers": [
        {"layerName": "text1", "sprite": "Anim/Cards/first"},
        {"layerName": "2", "sprite": "Anim/Cards/gone"},
        {"layerName": "3", "sprite": ""}], "note": "ignored"})json");
    // A number where the layer name should be text makes the asset unreadable.
    folder.Write("Anim/Broken.asset", R"({"layers": [{"layerName": 7}]})");

    auto manifest = GalgameOpeningAnimationManifest::LoadAsset("Anim/Manifest");
    ASSERT_NE(manifest, nullptr);
    ASSERT_EQ(manifest->layers.size(), 3u);
    ASSERT_NE(manifest->ResolveSprite("text1"), nullptr);
    EXPECT_EQ(manifest->ResolveSprite("text1")->Width(), 40);
    EXPECT_EQ(manifest->layers[1].layerName, "2");
    EXPECT_EQ(manifest->layers[1].sprite, nullptr);
    EXPECT_EQ(manifest->layers[2].sprite, nullptr);

    EXPECT_EQ(GalgameOpeningAnimationManifest::LoadAsset("Anim/None"), nullptr);
    // This must come before the broken asset is loaded, since that load adds a warning.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(GalgameOpeningAnimationManifest::LoadAsset("Anim/Broken"), nullptr);
    ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Messages(LogLevel::Warning)[0].starts_with(
        "Cannot read opening animation manifest Resources/Anim/Broken.asset: "));
}
