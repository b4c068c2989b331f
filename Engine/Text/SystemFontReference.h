#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Engine/Core/RecordJson.h"

namespace Engine {

// A font resource that names an installed system font instead of carrying a font file: a game can use the
// CJK fonts the system provides (fonts-noto-cjk on Debian) without shipping them. Stored as the record JSON
// file "<resource path>.fontref", for example
//
//     {"files": ["NotoSansCJK-Black.ttc", "NotoSansCJK-Bold.ttc"], "faceIndex": 2}
//
// `files` are bare file names, tried in order; each is looked up only under the font folders
// (Engine/Platform/FontFolders.h: FontReferenceFolders), so a reference can never point at any other file.
struct SystemFontReference {
    std::vector<std::string> files;
    int faceIndex = 0;

    static constexpr auto Fields() {
        return std::tuple{Field("files", &SystemFontReference::files),
                          Field("faceIndex", &SystemFontReference::faceIndex)};
    }
};

// The first of `files` found under `folders` (searched recursively, each folder listed once per process).
// Names match whatever their letter case, as Windows' file names do. A name with a path separator or "..",
// or an empty name, is never looked up.
std::optional<std::filesystem::path> FindSystemFontFile(const std::vector<std::string>& files,
                                                        const std::vector<std::filesystem::path>& folders);

}  // namespace Engine
