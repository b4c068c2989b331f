#pragma once

namespace Engine::Sdl {

// Keeps SDL, SDL2_ttf and SDL2_image initialised while any instance lives. Every backend object that
// needs them holds one, so the order of construction and destruction never matters.
class SdlLibraries {
public:
    SdlLibraries();
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&);
    SdlLibraries& operator=(const SdlLibraries&) = default;

    // False when SDL2_ttf could not start; text is then not drawn.
    static bool FontsReady();
};

}  // namespace Engine::Sdl
