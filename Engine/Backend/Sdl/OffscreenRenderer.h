#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Backend/Sdl/DrawListRenderer.h"
#include "Engine/Backend/Sdl/FontLibrary.h"
#include "Engine/Core/Result.h"
#include "Engine/Render/DrawList.h"

struct SDL_Surface;

namespace Engine::Sdl {

// Draws frames into a surface in memory with SDL's software renderer: no window, no display, no video
// driver needed. Screenshots and the backend's tests draw this way.
class OffscreenRenderer {
public:
    OffscreenRenderer(FontLibrary& fonts, int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False when the surface or the renderer could not be made (an error was logged).
    bool Ready() const { return renderer != nullptr; }
    int Width() const { return width; }
    int Height() const { return height; }

    void Render(const DrawList& list);
    // Draws the frame as the window does: over the last one, only where the two differ (the surface
    // keeps the last frame's pixels).
    DrawListRenderer::FrameUpdate RenderChanges(const DrawList& list);

    // Writes the last frame as PNG; fails with the reason when the file cannot be written.
    Result<void> SavePng(const std::filesystem::path& file) const;

    // Red, green, blue, alpha of a pixel of the last frame (top-left origin); zeros outside.
    std::array<std::uint8_t, 4> PixelAt(int x, int y) const;

    DrawListRenderer* Drawing() { return drawing.get(); }

private:
    SdlLibraries libraries;
    int width;
    int height;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<DrawListRenderer> drawing;
};

}  // namespace Engine::Sdl
