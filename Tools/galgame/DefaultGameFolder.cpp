#include "Tools/galgame/DefaultGameFolder.h"

#include <SDL.h>

#include <system_error>

#include "Engine/Core/Utf8Path.h"

#ifndef GALGAME_DEFAULT_GAME_DIR
#define GALGAME_DEFAULT_GAME_DIR "Assets"
#endif

namespace GalgameTool {

std::filesystem::path DefaultGameFolder() {
    // SDL gives the executable's folder as UTF-8 on every system, without starting any subsystem.
    if (char* base = SDL_GetBasePath(); base != nullptr) {
        std::filesystem::path beside = Engine::PathFromUtf8(base) / "Game";
        SDL_free(base);
        std::error_code error;
        if (std::filesystem::is_directory(beside / "Scenes", error)) return beside;
    }
    return Engine::PathFromUtf8(GALGAME_DEFAULT_GAME_DIR);
}

}  // namespace GalgameTool
