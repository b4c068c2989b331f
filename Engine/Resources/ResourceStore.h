#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Engine/Core/ScopedCurrent.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"
#include "Engine/Resources/AudioClip.h"
#include "Engine/Text/Font.h"

namespace Engine {

// The game's resources, addressed by resource path: a forward-slash path without file extension, looked up
// under one or more root folders (the first root that has the file wins). A path that would leave its root
// (a ".." segment, an absolute path, a drive letter, a NUL) finds nothing, and so does a file reached through
// a link that leads out of its root (with a warning naming it).
//
// Kinds and their file extensions, tried in this order: text (.txt, .json), picture (.png, .jpg, .jpeg),
// font (.ttf, .otf, .ttc), audio clip (.ogg, .wav), config record asset (.asset). Pictures, sprites, fonts
// and clips are loaded once per resource path and shared; changing the roots forgets them. Pictures and
// sprites are shared while someone holds them: the store does not keep them alive, so a picture no node
// shows is freed, and loaded again when it is asked for after that. A missing
// resource gives nullptr (or nullopt) without a log line, so each caller reports it in its own words.
class ResourceStore {
public:
    ResourceStore() = default;
    explicit ResourceStore(std::vector<std::filesystem::path> roots);

    // The store the game reads from: the one installed with ScopedCurrent (tests install their own), or
    // else a store without roots.
    static ResourceStore& Current();

    void SetRoots(std::vector<std::filesystem::path> roots);
    void AddRoot(std::filesystem::path root);
    const std::vector<std::filesystem::path>& Roots() const { return roots; }

    // The whole text of the resource ".txt" or ".json" at `resourcePath`: a UTF-8 byte order mark dropped,
    // invalid UTF-8 read as U+FFFD. nullopt when there is none.
    std::optional<std::string> LoadText(std::string_view resourcePath) const;

    // The record JSON text of the config record asset ".asset" at `resourcePath`; nullopt when there is none.
    std::optional<std::string> LoadAssetText(std::string_view resourcePath) const;

    // The picture at `resourcePath`, its size read by the current PictureDecoder. A file that is there but
    // cannot be read as a picture logs a warning naming it and gives nullptr.
    TexturePtr LoadTexture(std::string_view resourcePath) const;

    // A sprite covering the whole picture at `resourcePath`; the same sprite object for the same path.
    SpritePtr LoadSprite(std::string_view resourcePath) const;

    // Every picture directly inside `folder` (subfolders not included), sorted by name (ordinal), one per
    // name even when several roots or extensions have it (the one LoadTexture would find). An empty folder
    // means the top of the roots. Case-insensitive lookups in the listing are the caller's.
    std::vector<TexturePtr> LoadAllTextures(std::string_view folder) const;
    std::vector<SpritePtr> LoadAllSprites(std::string_view folder) const;

    // A font file (.ttf, .otf, .ttc) at `resourcePath`, or else the installed system font a ".fontref" file
    // there names (Engine/Text/SystemFontReference.h); null when neither gives a font.
    FontPtr LoadFont(std::string_view resourcePath) const;

    // The clip at `resourcePath` with its length read from the file header (0 when unknown).
    AudioClipPtr LoadAudioClip(std::string_view resourcePath) const;

    // The first file `resourcePath` + one of `extensions` (tried in order) under the roots.
    std::optional<std::filesystem::path> FindFile(std::string_view resourcePath,
                                                  std::initializer_list<std::string_view> extensions) const;

    // True when `resourcePath` stays inside a root: not empty, no NUL, not absolute, no drive letter, no
    // "." or ".." segment, no backslash.
    static bool IsConfinedPath(std::string_view resourcePath);

private:
    // Logs once per file that `bytes` are not UTF-8, with the line of the first bad byte.
    void WarnOnceIfNotUtf8(const std::filesystem::path& file, std::string_view bytes) const;

    std::optional<std::pair<std::filesystem::path, int>> LoadSystemFontReference(
        std::string_view resourcePath) const;

    void ForgetLoaded();
    std::vector<std::string> PictureNamesIn(std::string_view folder) const;

    std::vector<std::filesystem::path> roots;
    mutable std::unordered_map<std::string, std::weak_ptr<const Texture>> textures;
    mutable std::unordered_map<std::string, std::weak_ptr<const Sprite>> sprites;
    mutable std::unordered_map<std::string, FontPtr> fonts;
    mutable std::unordered_map<std::string, AudioClipPtr> clips;
    mutable std::unordered_set<std::string> warnedTextFiles;  // text files already reported as not UTF-8
};

// Whether `file`, with every link on its way followed, lies inside `folder` (links followed too). A file
// that does not exist yet is judged by the folders it would be made in.
bool IsInsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder);

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// A UTF-8 text as the store hands it out: without a leading byte order mark, invalid bytes as U+FFFD.
std::string NormalizeTextResource(std::string_view bytes);

}  // namespace Engine
