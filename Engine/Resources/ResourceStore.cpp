/*
 * Turns resource paths into textures, sprites, fonts, sounds and text by looking for a matching
 * file under the root folders. Single loads go through FindFile, which refuses a path that would
 * leave its root, first by its spelling and then by where links lead. Textures and sprites are
 * remembered weakly and last while someone uses them; fonts and clips stay until ForgetLoaded;
 * text is read anew each time. Changing the roots empties the caches, as the same path may then
 * lead to another file.
 */
#include "Engine/Resources/ResourceStore.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Utf8Path.h"
#include "Engine/Platform/FontFolders.h"
#include "Engine/Render/PictureDecoder.h"
#include "Engine/Render/PictureHeader.h"
#include "Engine/Resources/AudioClipHeader.h"
#include "Engine/Text/SystemFontReference.h"

namespace Engine {
namespace {

ResourceStore defaultStore;

// Extensions are tried in the order listed, so within one root a .png hides a .jpg of the same
// name. Comparison is case-sensitive.
const std::initializer_list<std::string_view> PictureExtensions = {".png", ".jpg", ".jpeg"};
const std::initializer_list<std::string_view> FontExtensions = {".ttf", ".otf", ".ttc"};
const std::initializer_list<std::string_view> AudioExtensions = {".ogg", ".wav"};

// With the error_code overload, a path that cannot be examined counts as no file instead of
// throwing.
bool IsRegularFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

bool IsPictureExtension(const std::string& extension) {
    return std::find(PictureExtensions.begin(), PictureExtensions.end(), extension) !=
           PictureExtensions.end();
}

// "a/b/" and "a/b" name the same folder.
std::string_view WithoutTrailingSlashes(std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    return folder;
}

// The cache keeps the object alive itself. A null result is not stored, so a resource that was
// missing is looked for again on the next call.
template <class Map, class Make>
auto CachedOrMade(Map& cache, std::string_view key, Make make) -> typename Map::mapped_type {
    std::string path(key);
    if (auto found = cache.find(path); found != cache.end()) return found->second;
    auto made = make();
    if (made) cache.emplace(std::move(path), made);
    return made;
}

// The same for a cache that holds its objects only while someone else does.
template <class Object, class Make>
std::shared_ptr<const Object> HeldOrMade(std::unordered_map<std::string, std::weak_ptr<const Object>>& cache,
                                         std::string_view key, Make make) {
    std::string path(key);
    auto found = cache.find(path);
    if (found != cache.end()) {
        if (auto held = found->second.lock()) return held;
    }
    // `found` is used again after this call, so `make` must not change the same cache.
    // LoadSprite's fills `textures` while `sprites` is being searched.
    std::shared_ptr<const Object> made = make();
    if (!made) return nullptr;
    // An expired entry is overwritten in place, because emplace leaves an existing key as it is.
    if (found != cache.end())
        found->second = made;
    else
        cache.emplace(std::move(path), made);
    // Expired entries are swept out at sizes 128, 192, 256 and so on, not on every load. With 100
    // of 128 expired, 28 remain; the new object survives as `made` still holds it.
    if (cache.size() > 64 && cache.size() % 64 == 0) {
        std::erase_if(cache, [](const auto& item) { return item.second.expired(); });
    }
    return made;
}

}  // namespace

ResourceStore::ResourceStore(std::vector<std::filesystem::path> roots) : roots(std::move(roots)) {}

ResourceStore& ResourceStore::Current() {
    return ScopedCurrent<ResourceStore>::InstalledOr(defaultStore);
}

void ResourceStore::SetRoots(std::vector<std::filesystem::path> newRoots) {
    roots = std::move(newRoots);
    ForgetLoaded();
}

void ResourceStore::AddRoot(std::filesystem::path root) {
    roots.push_back(std::move(root));
    ForgetLoaded();
}

// Objects that callers hold live on, but the next load of their path makes a new one.
// `warnedTextFiles` is kept, so a file already reported is not reported again.
void ResourceStore::ForgetLoaded() {
    textures.clear();
    sprites.clear();
    fonts.clear();
    clips.clear();
}

// Judges the spelling only, without touching the disk; links are left to IsInsideFolder.
bool ResourceStore::IsConfinedPath(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    // Windows takes a backslash as a separator, which would hide a ".." from the walk below, as
    // that splits at '/' alone.
    if (path.find('\\') != std::string_view::npos) return false;
    // Joining an absolute path to a root gives the absolute path alone, without the root.
    if (path.front() == '/') return false;
    if (path.size() >= 2 && path[1] == ':') return false;
    std::size_t start = 0;
    // "a/../b" is split into "a" and "..", and refused there; a name such as "..a" is a plain
    // segment and passes. The last segment sets `start` to size + 1, which ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> ResourceStore::FindFile(
    std::string_view resourcePath, std::initializer_list<std::string_view> extensions) const {
    if (!IsConfinedPath(resourcePath)) return std::nullopt;
    // The root counts before the extension: a .jpg in the first root wins over a .png in the
    // second.
    for (const auto& root : roots) {
        for (std::string_view extension : extensions) {
            std::string relative(resourcePath);
            relative.append(extension);
            std::filesystem::path candidate = root / PathFromUtf8(relative);
            if (!IsRegularFile(candidate)) continue;
            if (IsInsideFolder(candidate, root)) return candidate;
            Log::Warning(Format("Resource {0} leads out of {1} through a link; it is refused.",
                                candidate.string(), root.string()));
            // A link that leads out ends the search; later extensions and roots are not tried in
            // its place.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void ResourceStore::WarnOnceIfNotUtf8(const std::filesystem::path& file, std::string_view bytes) const {
    const std::size_t bad = FirstInvalidUtf8(bytes);
    // The insert runs only for a file with a bad byte, and its `second` is false when that file
    // was reported before.
    if (bad == std::string_view::npos || !warnedTextFiles.insert(file.string()).second) return;
    const auto line = std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bad), '\n') + 1;
    Log::Warning(
        Format("Text file {0} is not valid UTF-8 (first bad byte on line {1}); it is shown with U+FFFD "
               "in place of those bytes.",
               file.string(), line));
}

// A .txt hides a .json of the same name in one root. An empty file gives an empty string, while
// nullopt means not found or not readable.
std::optional<std::string> ResourceStore::LoadText(std::string_view resourcePath) const {
    auto file = FindFile(resourcePath, {".txt", ".json"});
    if (!file) return std::nullopt;
    auto bytes = ReadWholeFile(*file);
    if (!bytes) return std::nullopt;
    WarnOnceIfNotUtf8(*file, *bytes);
    return NormalizeTextResource(*bytes);
}

std::optional<std::string> ResourceStore::LoadAssetText(std::string_view resourcePath) const {
    auto file = FindFile(resourcePath, {".asset"});
    if (!file) return std::nullopt;
    auto bytes = ReadWholeFile(*file);
    if (!bytes) return std::nullopt;
    WarnOnceIfNotUtf8(*file, *bytes);
    return NormalizeTextResource(*bytes);
}

TexturePtr ResourceStore::LoadTexture(std::string_view resourcePath) const {
    return HeldOrMade(textures, resourcePath, [&]() -> TexturePtr {
        auto file = FindFile(resourcePath, PictureExtensions);
        if (!file) return nullptr;
        auto texture = std::make_shared<Texture>();
        texture->resourcePath = std::string(resourcePath);
        texture->file = *file;
        // Checked before decoding, as an installed decoder may allocate memory for every pixel.
        // When no size can be read here, the decision is left to the decoder.
        if (auto size = ReadPictureSize(*file)) {
            if (auto problem = PictureSizeProblem(*size)) {
                Log::Warning(Format("Picture {0} is refused: {1}.", file->string(), *problem));
                // Null is not cached, so each further load of a refused picture checks it and
                // warns again.
                return nullptr;
            }
        }
        if (!PictureDecoder::Current().Decode(*texture)) {
            Log::Warning(Format("Unreadable picture {0}.", file->string()));
            return nullptr;
        }
        return texture;
    });
}

// The sprite holds its texture, so a live sprite keeps the texture's weak entry valid too, and
// LoadTexture on the same path returns the same object.
SpritePtr ResourceStore::LoadSprite(std::string_view resourcePath) const {
    return HeldOrMade(sprites, resourcePath, [&]() -> SpritePtr {
        auto texture = LoadTexture(resourcePath);
        return texture ? Sprite::FromTexture(std::move(texture)) : nullptr;
    });
}

std::vector<std::string> ResourceStore::PictureNamesIn(std::string_view folder) const {
    folder = WithoutTrailingSlashes(folder);
    // An empty folder means the roots themselves, which IsConfinedPath would refuse.
    if (!folder.empty() && !IsConfinedPath(folder)) return {};
    // The set sorts the names and merges repeats: a.png in one root and a.jpg in another give a
    // single "a". Which of them is used is settled later by FindFile.
    std::set<std::string> names;
    for (const auto& root : roots) {
        std::error_code error;
        std::filesystem::directory_iterator entries(root / PathFromUtf8(folder), error);
        // A folder need not exist in every root; one that cannot be opened is skipped.
        if (error) continue;
        for (const auto& entry : entries) {
            if (!entry.is_regular_file(error) || !IsPictureExtension(entry.path().extension().string()))
                continue;
            names.insert(Utf8FromPath(entry.path().stem()));
        }
    }
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(CombineResourcePath(folder, name));
    return paths;
}

// Follows the name order of PictureNamesIn. Pictures that fail to load are left out, so the result
// can be shorter than the list of names and holds no nulls.
std::vector<TexturePtr> ResourceStore::LoadAllTextures(std::string_view folder) const {
    std::vector<TexturePtr> result;
    for (const std::string& path : PictureNamesIn(folder)) {
        if (auto texture = LoadTexture(path)) result.push_back(std::move(texture));
    }
    return result;
}

std::vector<SpritePtr> ResourceStore::LoadAllSprites(std::string_view folder) const {
    std::vector<SpritePtr> result;
    for (const std::string& path : PictureNamesIn(folder)) {
        if (auto sprite = LoadSprite(path)) result.push_back(std::move(sprite));
    }
    return result;
}

FontPtr ResourceStore::LoadFont(std::string_view resourcePath) const {
    return CachedOrMade(fonts, resourcePath, [&]() -> FontPtr {
        auto font = std::make_shared<Font>();
        font->resourcePath = std::string(resourcePath);
        font->name = ResourceNameOf(resourcePath);
        // A font file in any root wins over a .fontref, even one in an earlier root. Only the path
        // is recorded here; the font's contents are not read.
        if (auto file = FindFile(resourcePath, FontExtensions)) {
            font->file = *file;
            return font;
        }
        if (auto reference = LoadSystemFontReference(resourcePath)) {
            font->file = reference->first;
            font->faceIndex = reference->second;
            return font;
        }
        return nullptr;
    });
}

std::optional<std::pair<std::filesystem::path, int>> ResourceStore::LoadSystemFontReference(
    std::string_view resourcePath) const {
    auto file = FindFile(resourcePath, {".fontref"});
    if (!file) return std::nullopt;
    auto text = ReadWholeFile(*file);
    // An unreadable file is turned into a failed Result, so the warning below serves both it and a
    // record that does not parse.
    auto reference = text ? ParseRecord<SystemFontReference>(NormalizeTextResource(*text))
                          : Result<SystemFontReference>(Failure("cannot be read"));
    if (!reference) {
        Log::Warning(Format("Cannot read font reference {0}: {1}", file->string(), reference.error()));
        return std::nullopt;
    }
    auto found = FindSystemFontFile(reference->files, FontReferenceFolders());
    // No matching system font gives nullopt without a warning here, and LoadFont then returns
    // null.
    if (!found) return std::nullopt;
    return std::make_pair(*found, reference->faceIndex);
}

AudioClipPtr ResourceStore::LoadAudioClip(std::string_view resourcePath) const {
    return CachedOrMade(clips, resourcePath, [&]() -> AudioClipPtr {
        auto file = FindFile(resourcePath, AudioExtensions);
        if (!file) return nullptr;
        if (auto problem = AudioClipProblem(*file)) {
            Log::Warning(Format("Sound {0} is refused: it {1}.", file->string(), *problem));
            return nullptr;
        }
        auto clip = std::make_shared<AudioClip>();
        clip->resourcePath = std::string(resourcePath);
        clip->file = *file;
        clip->name = ResourceNameOf(resourcePath);
        // Opens the file a second time, after the check above. An unknown length gives 0, and the
        // clip is still made.
        clip->lengthSeconds = ReadAudioLengthSeconds(*file);
        return clip;
    });
}

// Both paths are resolved first, so a link counts by its target. The folder itself counts as
// inside, and a path that cannot be resolved counts as outside.
bool IsInsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::weakly_canonical(file, error);
    if (error) return false;
    const std::filesystem::path realFolder = std::filesystem::weakly_canonical(folder, error);
    if (error) return false;
    // Compares whole path elements, not characters: /game/res/a.png uses up all of /game/res and
    // is inside, while /game/resources/a.png differs at "res" and is not.
    auto [folderEnd, fileAt] = std::mismatch(realFolder.begin(), realFolder.end(), real.begin(), real.end());
    // A trailing separator leaves an empty last element on the folder.
    return folderEnd == realFolder.end() || (std::next(folderEnd) == realFolder.end() && folderEnd->empty());
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    // Binary mode keeps line endings as they are in the file.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) return std::nullopt;
    return bytes;
}

std::string NormalizeTextResource(std::string_view bytes) {
    // A UTF-8 byte order mark is a valid sequence, not a bad one, so it is taken off separately,
    // and only at the very start.
    if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
    return SanitizeUtf8(bytes);
}

}  // namespace Engine
