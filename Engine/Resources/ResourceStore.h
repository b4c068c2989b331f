#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The game's resources, addressed by resource path: a forward-slash path without file extension, looked up
// under one or more root folders (the first root that has the file wins). A path that would leave its root
// (a ".." segment, an absolute path, a drive letter, a NUL) finds nothing.
class ResourceStore {
public:
    ResourceStore() = default;
    explicit ResourceStore(std::vector<std::filesystem::path> roots);

    // The store the game reads from. Tests install their own with ScopedResourceStore.
    static ResourceStore& Current();

    void SetRoots(std::vector<std::filesystem::path> roots);
    void AddRoot(std::filesystem::path root);
    const std::vector<std::filesystem::path>& Roots() const { return roots; }

    // The whole text of the resource ".txt" or ".json" at `resourcePath`: a UTF-8 byte order mark dropped,
    // invalid UTF-8 read as U+FFFD. nullopt when there is none.
    std::optional<std::string> LoadText(std::string_view resourcePath) const;

    // The record JSON text of the config record asset ".asset" at `resourcePath`; nullopt when there is none.
    std::optional<std::string> LoadAssetText(std::string_view resourcePath) const;

    // The first file `resourcePath` + one of `extensions` (tried in order) under the roots.
    std::optional<std::filesystem::path> FindFile(std::string_view resourcePath,
                                                  std::initializer_list<std::string_view> extensions) const;

    // True when `resourcePath` stays inside a root: not empty, no NUL, not absolute, no drive letter, no
    // "." or ".." segment, no backslash.
    static bool IsConfinedPath(std::string_view resourcePath);

    // The last component of a resource path ("Galgame/Scripts/demo" gives "demo").
    static std::string NameOf(std::string_view resourcePath);

private:
    std::vector<std::filesystem::path> roots;
};

// Makes `store` the current store for its lifetime, then restores the previous one.
class ScopedResourceStore {
public:
    explicit ScopedResourceStore(ResourceStore& store);
    ~ScopedResourceStore();
    ScopedResourceStore(const ScopedResourceStore&) = delete;
    ScopedResourceStore& operator=(const ScopedResourceStore&) = delete;

private:
    ResourceStore* previous;
};

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// A UTF-8 text as the store hands it out: without a leading byte order mark, invalid bytes as U+FFFD.
std::string NormalizeTextResource(std::string_view bytes);

}  // namespace Engine
