/*
 * Owns a surface in memory and a software renderer that draws into it, and lets a DrawListRenderer
 * do the drawing. Frames go through it into the surface, where pixels can be read back or saved as
 * PNG. If set-up fails, the drawing object stays null: rendering then does nothing, and saving
 * reports an error.
 */
#include "Engine/Backend/Sdl/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Utf8Path.h"

namespace Engine::Sdl {

OffscreenRenderer::OffscreenRenderer(FontLibrary& fonts, int width, int height)
    : width(std::max(width, 1)), height(std::max(height, 1)) {
    // The parameters hide the members of the same name here; this-> picks the clamped sizes, at
    // least 1 x 1.
    surface = SDL_CreateRGBSurfaceWithFormat(0, this->width, this->height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface != nullptr) renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        Log::Error(Format("Could not make an offscreen {0} x {1} renderer: {2}", this->width, this->height,
                          SDL_GetError()));
        return;
    }
    drawing = std::make_unique<DrawListRenderer>(renderer, fonts);
}

// Goes from user to used: the drawing object works through the renderer, and the renderer writes
// into the surface.
OffscreenRenderer::~OffscreenRenderer() {
    drawing.reset();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
}

void OffscreenRenderer::Render(const DrawList& list) {
    if (!drawing) return;
    drawing->Render(list, width, height);
    // SDL may queue draw commands; without the flush, PixelAt and SavePng could read pixels from
    // before this frame.
    SDL_RenderFlush(renderer);
}

DrawListRenderer::FrameUpdate OffscreenRenderer::RenderChanges(const DrawList& list) {
    if (!drawing) return {};
    DrawListRenderer::FrameUpdate update = drawing->RenderChanges(list, width, height);
    SDL_RenderFlush(renderer);
    return update;
}

Result<void> OffscreenRenderer::SavePng(const std::filesystem::path& file) const {
    const std::string name = Utf8FromPath(file);
    if (surface != nullptr && IMG_SavePNG(surface, name.c_str()) == 0) return {};
    return Failure(Format("Could not write screenshot {0}: {1}", name,
                          surface == nullptr ? std::string("no offscreen surface") : IMG_GetError()));
}

std::array<std::uint8_t, 4> OffscreenRenderer::PixelAt(int x, int y) const {
    if (surface == nullptr || x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // The pitch counts bytes, so the row is found in bytes first and x then steps in 4-byte
    // pixels. A pixel of 0x80FF0000 comes back as 255, 0, 0, 128.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

}  // namespace Engine::Sdl
