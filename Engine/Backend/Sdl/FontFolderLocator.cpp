// The default font where there is no fontconfig (Windows, the browser): the first Chinese UI font found in
// the bundled font folder of the player or the system's font folders.
#if !GALGAME_HAVE_FONTCONFIG

#include <system_error>
#include <vector>

#include "Engine/Backend/Sdl/DefaultFontLocator.h"
#include "Engine/Platform/FontFolders.h"

namespace Engine::Sdl {
namespace {

struct KnownFace {
    const char* file;
    int faceIndex;
    bool bold;
};

// Best first: the packaged subset, then Windows' Chinese UI fonts (Microsoft YaHei, DengXian, SimHei,
// SimSun) and the Noto CJK faces some players install.
constexpr KnownFace KnownFaces[] = {
    {"galgame-default.ttf", 0, false},
    {"galgame-default.otf", 0, false},
    {"msyh.ttc", 0, false},
    {"msyhbd.ttc", 0, true},
    {"Deng.ttf", 0, false},
    {"Dengb.ttf", 0, true},
    {"simhei.ttf", 0, false},
    {"simsun.ttc", 0, false},
    {"NotoSansCJK-Regular.ttc", 2, false},
    {"NotoSansCJK-Bold.ttc", 2, true},
};

std::vector<std::filesystem::path> FontFolders() {
    std::vector<std::filesystem::path> folders;
    // GALGAME_FONT_DIR names a font folder; a packaged game keeps its font in "fonts" beside the player.
    if (auto given = FontFolderFromEnvironment()) folders.push_back(*given);
    if (const auto& bundled = BundledFontFolder()) folders.push_back(*bundled);
#if defined(_WIN32)
    for (auto& folder : SystemFontFolders()) folders.push_back(std::move(folder));
#endif
    return folders;
}

}  // namespace

std::optional<SystemFace> FindDefaultFont(bool bold) {
    for (const auto& folder : FontFolders()) {
        for (const KnownFace& face : KnownFaces) {
            if (face.bold != bold) continue;
            std::error_code error;
            std::filesystem::path file = folder / face.file;
            if (std::filesystem::is_regular_file(file, error)) return SystemFace{file, face.faceIndex};
        }
    }
    return std::nullopt;
}

}  // namespace Engine::Sdl

#endif  // !GALGAME_HAVE_FONTCONFIG
