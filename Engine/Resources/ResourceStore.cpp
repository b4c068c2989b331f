#include "Engine/Resources/ResourceStore.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "Engine/Core/Text.h"

namespace Engine {
namespace {

ResourceStore defaultStore;
ResourceStore* currentStore = &defaultStore;

bool IsRegularFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

}  // namespace

ResourceStore::ResourceStore(std::vector<std::filesystem::path> roots) : roots(std::move(roots)) {}

ResourceStore& ResourceStore::Current() { return *currentStore; }

void ResourceStore::SetRoots(std::vector<std::filesystem::path> newRoots) { roots = std::move(newRoots); }

void ResourceStore::AddRoot(std::filesystem::path root) { roots.push_back(std::move(root)); }

bool ResourceStore::IsConfinedPath(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    if (path.find('\\') != std::string_view::npos) return false;
    if (path.front() == '/') return false;
    if (path.size() >= 2 && path[1] == ':') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string ResourceStore::NameOf(std::string_view resourcePath) {
    std::size_t slash = resourcePath.rfind('/');
    return std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
}

std::optional<std::filesystem::path> ResourceStore::FindFile(
    std::string_view resourcePath, std::initializer_list<std::string_view> extensions) const {
    if (!IsConfinedPath(resourcePath)) return std::nullopt;
    for (const auto& root : roots) {
        for (std::string_view extension : extensions) {
            std::string relative(resourcePath);
            relative.append(extension);
            std::filesystem::path candidate = root / std::filesystem::path(relative);
            if (IsRegularFile(candidate)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ResourceStore::LoadText(std::string_view resourcePath) const {
    auto file = FindFile(resourcePath, {".txt", ".json"});
    if (!file) return std::nullopt;
    auto bytes = ReadWholeFile(*file);
    if (!bytes) return std::nullopt;
    return NormalizeTextResource(*bytes);
}

std::optional<std::string> ResourceStore::LoadAssetText(std::string_view resourcePath) const {
    auto file = FindFile(resourcePath, {".asset"});
    if (!file) return std::nullopt;
    auto bytes = ReadWholeFile(*file);
    if (!bytes) return std::nullopt;
    return NormalizeTextResource(*bytes);
}

ScopedResourceStore::ScopedResourceStore(ResourceStore& store) : previous(currentStore) { currentStore = &store; }

ScopedResourceStore::~ScopedResourceStore() { currentStore = previous; }

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) return std::nullopt;
    return bytes;
}

std::string NormalizeTextResource(std::string_view bytes) {
    if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
    return SanitizeUtf8(bytes);
}

}  // namespace Engine
