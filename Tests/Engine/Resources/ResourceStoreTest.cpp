/*
 * Checks how resources are found by a path without an extension, under one or more root folders
 * tried in order, and what happens to those that are missing, broken, oversized or outside the
 * root. Each test fills temporary folders, builds a ResourceStore on them and compares the loaded
 * objects, often by pointer to see whether one is shared. Refusals come back as null, nullopt or
 * an empty list, and a LogCapture shows which of them also warn. Decoding goes through the current
 * PictureDecoder, which two tests replace with their own.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Render/PictureDecoder.h"
#include "Engine/Resources/AudioClipHeader.h"
#include "Engine/Resources/ResourceStore.h"
#include "Support/MediaFiles.h"
#include "Support/TempFolder.h"

using namespace Engine;

TEST(ResourceStoreTest, LoadsTextFromTheFirstRootThatHasIt) {
    TestSupport::TempFolder first;
    TestSupport::TempFolder second;
    // The three leading bytes are a UTF-8 byte order mark, which must not be part of the loaded
    // text.
    first.Write("Galgame/Scripts/demo.txt", "\xEF\xBB\xBF第一行\n");
    second.Write("Galgame/Scripts/demo.txt", "other");
    // Only the second root has this file, so a miss in the first one must not end the search.
    second.Write("Galgame/Config/a.json", "{\"x\":1}");
    ResourceStore store({first.Path(), second.Path()});
    EXPECT_EQ(store.LoadText("Galgame/Scripts/demo"), std::optional<std::string>("第一行\n"));
    EXPECT_EQ(store.LoadText("Galgame/Config/a"), std::optional<std::string>("{\"x\":1}"));
    EXPECT_FALSE(store.LoadText("Galgame/Scripts/missing").has_value());
}

// The bytes stay replaced, and the file is named once, with the line of its first bad byte.
TEST(ResourceStoreTest, InvalidBytesReadAsReplacementCharactersWithOneWarningPerFile) {
    TestSupport::TempFolder folder;
    const auto bad = folder.Write("bad.txt",
                                  "ok\na\xFF\xFE"
                                  "b");
    folder.Write("good.txt", "\xEF\xBB\xBF好\n");
    LogCapture log;
    ResourceStore store({folder.Path()});
    EXPECT_EQ(store.LoadText("bad"), std::optional<std::string>("ok\na\uFFFD\uFFFD"
                                                                "b"));
    // Loaded a second time to show that the warning is not repeated; the good file after it must
    // add none either.
    store.LoadText("bad");
    store.LoadText("good");
    EXPECT_EQ(
        log.Messages(LogLevel::Warning),
        std::vector<std::string>{"Text file " + bad.string() +
                                 " is not valid UTF-8 (first bad byte on line 2); it is shown with U+FFFD in "
                                 "place of those bytes."});
}

TEST(ResourceStoreTest, PathsThatLeaveTheRootFindNothing) {
    TestSupport::TempFolder outer;
    outer.Write("secret.txt", "secret");
    outer.Write("root/inside.txt", "inside");
    // The root is a folder inside the temporary one, so "secret.txt" really exists one level up
    // and an escaping path would find it.
    ResourceStore store({outer.Path() / "root"});
    EXPECT_TRUE(store.LoadText("inside").has_value());
    // "inside" with an embedded zero gets an explicit length of 8. If the path were cut at the
    // zero, it would name a file that exists and loads. "./inside" also points to that file, but
    // is refused because of its form.
    const std::string bad[] = {"../secret",
                               "a/../../secret",
                               (outer.Path() / "secret").string(),
                               "C:/secret",
                               std::string("inside\0x", 8),
                               "",
                               "./inside",
                               "..\\secret"};
    for (const std::string& path : bad) {
        EXPECT_FALSE(ResourceStore::IsConfinedPath(path)) << path;
        EXPECT_FALSE(store.LoadText(path).has_value()) << path;
    }
    EXPECT_EQ(ResourceNameOf("Galgame/Scripts/demo"), "demo");
}

namespace {

// Expects no null entries: a picture that fails to load has to be left out of the list.
std::vector<std::string> PathsOf(const std::vector<TexturePtr>& textures) {
    std::vector<std::string> paths;
    for (const auto& texture : textures) paths.push_back(texture->resourcePath);
    return paths;
}

}  // namespace

TEST(ResourceStoreTest, PicturesLoadOncePerPathWithTheSizeOfTheirHeader) {
    TestSupport::TempFolder folder;
    folder.Write("Galgame/Backgrounds/room.png", TestSupport::PngBytes(1920, 1080));
    folder.Write("Galgame/Backgrounds/room.jpg", TestSupport::JpegBytes(10, 10));
    folder.Write("Galgame/Backgrounds/street.jpeg", TestSupport::JpegBytes(800, 600));
    folder.Write("Galgame/Backgrounds/broken.png", "not a picture");
    ResourceStore store({folder.Path()});
    LogCapture log;

    TexturePtr room = store.LoadTexture("Galgame/Backgrounds/room");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->width, 1920);  // .png is tried before .jpg
    EXPECT_EQ(room->height, 1080);
    EXPECT_EQ(room->Name(), "room");
    // The same pointer, since the first one is still held in room.
    EXPECT_EQ(store.LoadTexture("Galgame/Backgrounds/room"), room);

    SpritePtr street = store.LoadSprite("Galgame/Backgrounds/street");
    ASSERT_NE(street, nullptr);
    EXPECT_EQ(street->pixelRect, (Rect{0, 0, 800, 600}));
    EXPECT_EQ(street->name, "street");
    EXPECT_EQ(store.LoadSprite("Galgame/Backgrounds/street"), street);
    // The sprite and a direct load share one texture, so the picture is not held twice.
    EXPECT_EQ(street->texture, store.LoadTexture("Galgame/Backgrounds/street"));

    EXPECT_EQ(store.LoadTexture("Galgame/Backgrounds/missing"), nullptr);
    // A missing picture is an ordinary answer and logs nothing; a file that is there but can't be
    // read, like the next one, gives a warning that names it.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(store.LoadSprite("Galgame/Backgrounds/broken"), nullptr);
    ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Warning)[0].find("broken.png"), std::string::npos);
}

TEST(ResourceStoreTest, FolderListingsAreSortedOnePerNameAcrossRootsWithoutSubfolders) {
    TestSupport::TempFolder first;
    TestSupport::TempFolder second;
    first.Write("Anim/b.png", TestSupport::PngBytes(1, 1));
    first.Write("Anim/a.png", TestSupport::PngBytes(2, 2));
    first.Write("Anim/a.jpg", TestSupport::JpegBytes(3, 3));
    first.Write("Anim/A.jpeg", TestSupport::JpegBytes(4, 4));
    first.Write("Anim/文1).png", TestSupport::PngBytes(5, 5));
    first.Write("Anim/broken.png", "x");
    first.Write("Anim/notes.txt", "not a picture");
    first.Write("Anim/deeper/c.png", TestSupport::PngBytes(6, 6));
    second.Write("Anim/b.png", TestSupport::PngBytes(7, 7));
    second.Write("Anim/e.png", TestSupport::PngBytes(8, 8));
    ResourceStore store({first.Path(), second.Path()});
    LogCapture log;

    auto textures = store.LoadAllTextures("Anim");
    // The order is by bytes, so "A" comes before "a" and the Chinese name last. The two names
    // differ in case and count as two; a.png and a.jpg share one name and give one entry. The
    // broken picture, the text file and the subfolder are left out.
    EXPECT_EQ(PathsOf(textures),
              (std::vector<std::string>{"Anim/A", "Anim/a", "Anim/b", "Anim/e", "Anim/文1)"}));
    // Stops the test here if the count is wrong, because the lines below index into the list.
    ASSERT_EQ(textures.size(), 5u);
    EXPECT_EQ(textures[1]->width, 2);  // the .png LoadTexture finds
    EXPECT_EQ(textures[2]->width, 1);  // the first root wins
    EXPECT_EQ(textures[1], store.LoadTexture("Anim/a"));

    // A slash at the end of the folder is accepted and gives the same five names.
    auto sprites = store.LoadAllSprites("Anim/");
    ASSERT_EQ(sprites.size(), 5u);
    EXPECT_EQ(sprites[4], store.LoadSprite("Anim/文1)"));
    // A path out of the root and a folder that does not exist both give an empty list, not an
    // error.
    EXPECT_TRUE(store.LoadAllTextures("../Anim").empty());
    EXPECT_TRUE(store.LoadAllTextures("Nowhere").empty());
}

TEST(ResourceStoreTest, FontsAndAudioClipsByTheirExtensions) {
    TestSupport::TempFolder folder;
    // The content is no real font, so loading one here only finds the file and does not parse it.
    folder.Write("Galgame/Fonts/dialogue_regular.ttc", "font bytes");
    folder.Write("Galgame/Fonts/dialogue_bold.otf", "font bytes");
    folder.Write("Galgame/Audio/BGM/theme.ogg", TestSupport::OggVorbisBytes(48000, 48000 * 2));
    folder.Write("Galgame/Audio/BGM/theme.wav", TestSupport::WavBytes(8000, 1, 8, 8000));
    folder.Write("Galgame/Audio/SFX/page_turn.wav", TestSupport::WavBytes(8000, 1, 16, 4000));
    ResourceStore store({folder.Path()});

    FontPtr font = store.LoadFont("Galgame/Fonts/dialogue_regular");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->file.filename(), "dialogue_regular.ttc");
    EXPECT_EQ(font->name, "dialogue_regular");
    EXPECT_EQ(store.LoadFont("Galgame/Fonts/dialogue_regular"), font);
    EXPECT_NE(store.LoadFont("Galgame/Fonts/dialogue_bold"), nullptr);
    EXPECT_EQ(store.LoadFont("Galgame/Fonts/dialogue_heavy"), nullptr);

    AudioClipPtr theme = store.LoadAudioClip("Galgame/Audio/BGM/theme");
    ASSERT_NE(theme, nullptr);
    // Both theme.ogg and theme.wav exist and .ogg is preferred. The lengths tell them apart as
    // well: the Ogg file plays 96000 / 48000 = 2 seconds, the WAV file only 1.
    EXPECT_EQ(theme->file.extension(), ".ogg");
    EXPECT_FLOAT_EQ(theme->lengthSeconds, 2.0f);
    AudioClipPtr page = store.LoadAudioClip("Galgame/Audio/SFX/page_turn");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->name, "page_turn");
    EXPECT_FLOAT_EQ(page->lengthSeconds, 0.5f);
    EXPECT_EQ(store.LoadAudioClip("Galgame/Audio/SFX/missing"), nullptr);

    // Without the leading "../" or "/" these name files that were created above, so it is the form
    // of the path that is refused.
    for (const char* escape : {"../Galgame/Audio/SFX/page_turn", "/Galgame/Fonts/dialogue_bold"}) {
        EXPECT_EQ(store.LoadAudioClip(escape), nullptr) << escape;
        EXPECT_EQ(store.LoadFont(escape), nullptr) << escape;
        EXPECT_EQ(store.LoadTexture(escape), nullptr) << escape;
    }
}

TEST(ResourceStoreTest, ChangingTheRootsForgetsWhatWasLoaded) {
    TestSupport::TempFolder first;
    TestSupport::TempFolder second;
    first.Write("bg.png", TestSupport::PngBytes(1, 1));
    second.Write("bg.png", TestSupport::PngBytes(2, 2));
    ResourceStore store({first.Path()});
    ASSERT_EQ(store.LoadTexture("bg")->width, 1);
    // Both roots hold a "bg", so a result remembered from the first root would still be 1 wide.
    store.SetRoots({second.Path()});
    EXPECT_EQ(store.LoadTexture("bg")->width, 2);
}

TEST(ResourceStoreTest, PicturesGoThroughTheCurrentDecoder) {
    // Fills in fixed pixels without opening the file and accepts only .png, so the result shows
    // that the store used this decoder and had set the texture's file before calling it.
    struct PixelDecoder : PictureDecoder {
        bool Decode(Texture& texture) override {
            texture.width = 1;
            texture.height = 1;
            texture.rgba = {1, 2, 3, 4};
            return texture.file.extension() == ".png";
        }
    } decoder;
    // Declared after the decoder, so it is uninstalled before the decoder is destroyed.
    ScopedCurrent<PictureDecoder> installed(decoder);
    TestSupport::TempFolder folder;
    // An empty file has no header to read, so the load can succeed only through the installed
    // decoder.
    folder.Write("a.png", "");
    ResourceStore store({folder.Path()});
    TexturePtr texture = store.LoadTexture("a");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->rgba, (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

// Media whose headers promise more than a game can hold are refused before anything decodes them, with a
// warning naming the file; the same kinds within the bounds load.
TEST(ResourceStoreTest, MediaPastTheBoundsAreRefusedByTheirHeaders) {
    std::string hugeWav = TestSupport::WavBytes(8000, 1, 8, 2000);
    // The size field follows the four letters "data" and is little-endian, so these bytes mean
    // 0xFFFFFFF0, or 4294967280.
    hugeWav.replace(hugeWav.find("data") + 4, 4, "\xF0\xFF\xFF\xFF");  // about 4 GB declared, 2 KB held
    std::string chunkyWav = TestSupport::WavBytes(8000, 1, 8, 2000);
    std::string junk;
    // Each chunk is a four-letter name and a zero size, 8 bytes in all. The explicit length keeps
    // the zero bytes, which would otherwise end the string.
    for (int i = 0; i < MaxWavChunks; ++i) junk += std::string("junk\0\0\0\0", 8);
    // Offset 12 is just behind "RIFF", the size and "WAVE", where the first chunk begins, so the
    // junk stands before the format and the sound.
    chunkyWav.insert(12, junk);
    struct Case {
        const char* name;
        std::string bytes;
        const char* warning;  // empty: it loads
    };
    // A side of 16384 is allowed by itself, but 16384 by 16384 is still refused for its total
    // size, while 8192 by 8192 loads. The Ogg file declares 5 * 3600 = 18000 seconds.
    const Case cases[] = {
        {"wide.png", TestSupport::PngBytes(20000, 10), "20000 × 10 pixels is larger than 16384 per side"},
        {"square.png", TestSupport::PngBytes(16384, 16384), "16384 × 16384 pixels is larger than"},
        {"big.jpg", TestSupport::JpegBytes(8192, 8192), ""},
        {"huge.wav", hugeWav, "it declares 4294967280 bytes of sound but holds 2000"},
        {"chunky.wav", chunkyWav, "it has more than 1024 chunks before its sound"},
        {"long.ogg", TestSupport::OggVorbisBytes(1000, 1000ull * 5 * 3600), "it plays 18000 seconds"},
        {"fine.wav", TestSupport::WavBytes(8000, 1, 8, 2000), ""},
    };
    TestSupport::TempFolder folder;
    ResourceStore store({folder.Path()});
    for (const Case& c : cases) {
        // A new capture for each case, so the count of lines below belongs to this file alone.
        LogCapture log;
        const std::filesystem::path file = folder.Write(c.name, c.bytes);
        // The store adds the extension itself, so it is given the name without one.
        const std::string path = file.stem().string();
        const bool loaded = file.extension() == ".png" || file.extension() == ".jpg"
                                ? store.LoadTexture(path) != nullptr
                                : store.LoadAudioClip(path) != nullptr;
        // An empty warning text marks the cases that must load.
        EXPECT_EQ(loaded, std::string(c.warning).empty()) << c.name;
        if (loaded) continue;
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_NE(log.Lines()[0].find(file.string()), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(c.warning), std::string::npos) << log.Lines()[0];
    }
}

// The check follows links: one that leads out of the root is refused with a warning, one that stays inside
// works as before.
TEST(ResourceStoreTest, LinksThatLeadOutOfTheRootAreRefused) {
    TestSupport::TempFolder outside;
    outside.Write("secret.txt", "secret");
    outside.Write("face.png", TestSupport::PngBytes(4, 4));
    TestSupport::TempFolder game;
    game.Write("Galgame/Inside/kept.txt", "kept");
    std::error_code linkError;
    // This first link reports failure through an error code, so a system that can't make links
    // skips the test. The links after it use the throwing form, as links are known to work by
    // then.
    std::filesystem::create_directory_symlink(outside.Path(), game.Path() / "Galgame/Out", linkError);
    if (linkError) GTEST_SKIP() << "this system makes no links: " << linkError.message();
    std::filesystem::create_symlink(outside.Path() / "secret.txt", game.Path() / "Galgame/secret.txt");
    // This link stays inside the root and must go on working, which shows that the target is
    // judged and not the mere presence of a link.
    std::filesystem::create_directory_symlink(game.Path() / "Galgame/Inside", game.Path() / "Galgame/Alias");
    ResourceStore store({game.Path()});
    LogCapture log;
    EXPECT_EQ(store.LoadText("Galgame/Out/secret"), std::nullopt);
    EXPECT_EQ(store.LoadText("Galgame/secret"), std::nullopt);
    EXPECT_EQ(store.LoadTexture("Galgame/Out/face"), nullptr);
    // Listing a folder behind such a link is refused as a whole, before any picture in it is
    // loaded.
    EXPECT_TRUE(store.LoadAllTextures("Galgame/Out").empty());
    EXPECT_EQ(store.LoadText("Galgame/Alias/kept"), std::optional<std::string>("kept"));
    const std::vector<std::string> lines = log.Lines();
    // One warning for each of the four refused loads above, in that order; the load through Alias
    // adds none.
    ASSERT_EQ(lines.size(), 4u);
    for (const std::string& line : lines)
        EXPECT_NE(line.find("through a link; it is refused"), std::string::npos);
    EXPECT_NE(lines[0].find("Galgame/Out/secret.txt"), std::string::npos) << lines[0];
}

TEST(ResourceStoreTest, APictureNobodyHoldsIsFreedAndLoadedAgainWhenAskedFor) {
    // Counts its calls, which tells a picture that was decoded again from one that was handed out
    // from memory.
    struct CountingDecoder : PictureDecoder {
        int decoded = 0;
        bool Decode(Texture& texture) override {
            texture.width = texture.height = 4;
            ++decoded;
            return true;
        }
    } decoder;
    ScopedCurrent<PictureDecoder> installed(decoder);
    TestSupport::TempFolder folder;
    folder.Write("bg.png", "");
    ResourceStore store({folder.Path()});

    SpritePtr shown = store.LoadSprite("bg");
    // A weak pointer watches the texture without holding it, so the test itself does not keep it
    // alive.
    std::weak_ptr<const Texture> texture = shown->texture;
    EXPECT_EQ(store.LoadTexture("bg"), shown->texture) << "held: the same object";
    EXPECT_EQ(store.LoadSprite("bg"), shown);
    // One sprite load and two repeats needed a single decode, because shown held the sprite and
    // its texture all along.
    EXPECT_EQ(decoder.decoded, 1);

    // This was the last owner: the pointers returned in the checks above were temporaries and are
    // already gone.
    shown.reset();
    EXPECT_TRUE(texture.expired()) << "the store keeps no picture alive";
    // The store's entry for "bg" has expired by now. It must lead to a fresh load, not to a null
    // result.
    SpritePtr again = store.LoadSprite("bg");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(decoder.decoded, 2);
    EXPECT_EQ(again->texture->width, 4);
}
