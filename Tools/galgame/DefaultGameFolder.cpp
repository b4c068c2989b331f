#include "Tools/galgame/DefaultGameFolder.h"

#include <SDL.h>

#include <system_error>

#include "Engine/Core/Utf8Path.h"

#ifndef GALGAME_DEFAULT_GAME_DIR
#define GALGAME_DEFAULT_GAME_DIR "Assets"
#endif

namespace GalgameTool {

namespace {

// A folder beside the executable. SDL gives the executable's folder as UTF-8 on every system, without
// starting any subsystem.
std::optional<std::filesystem::path> BesideExecutable(const char* name) {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return std::nullopt;
    std::filesystem::path beside = Engine::PathFromUtf8(base) / name;
    SDL_free(base);
    return beside;
}

}  // namespace

std::filesystem::path DefaultGameFolder() {
    std::error_code error;
    if (auto beside = BesideExecutable("Game");
        beside && std::filesystem::is_directory(*beside / "Scenes", error))
        return *beside;
    return Engine::PathFromUtf8(GALGAME_DEFAULT_GAME_DIR);
}

std::optional<std::filesystem::path> BundledFontFolder() {
    std::error_code error;
    if (auto beside = BesideExecutable("fonts"); beside && std::filesystem::is_directory(*beside, error))
        return beside;
    return std::nullopt;
}

}  // namespace GalgameTool
