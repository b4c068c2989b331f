/*
 * Counts the live holders of the SDL libraries, starting them with the first and shutting them
 * down with the last. A failed start is logged and still counted.
 */
#include "Engine/Backend/Sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"

namespace Engine::Sdl {
namespace {

int users = 0;
bool fontsReady = false;

void Acquire() {
    if (users++ > 0) return;
    SDL_SetMainReady();
    if (SDL_Init(0) != 0) Log::Error(Format("SDL could not start: {0}", SDL_GetError()));
    fontsReady = TTF_Init() == 0;
    if (!fontsReady) Log::Error(Format("SDL2_ttf could not start: {0}. Text is not drawn.", TTF_GetError()));
    const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
    if ((IMG_Init(wanted) & wanted) != wanted) {
        Log::Warning(Format("SDL2_image could not load every picture decoder: {0}", IMG_GetError()));
    }
}

void Release() {
    if (--users > 0) return;
    IMG_Quit();
    // SDL2_ttf is shut down only if it started, and SDL itself goes last because the others build
    // on it.
    if (fontsReady) TTF_Quit();
    fontsReady = false;
    SDL_Quit();
}

}  // namespace

SdlLibraries::SdlLibraries() {
    Acquire();
}
// A copy must count too, since its destructor will release.
SdlLibraries::SdlLibraries(const SdlLibraries&) {
    Acquire();
}
SdlLibraries::~SdlLibraries() {
    Release();
}

bool SdlLibraries::FontsReady() {
    return fontsReady;
}

}  // namespace Engine::Sdl
