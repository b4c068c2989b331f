#pragma once

#include <cstdint>
#include <memory>

#include "Engine/Backend/Sdl/DrawListRenderer.h"
#include "Engine/Backend/Sdl/FontLibrary.h"
#include "Engine/Render/DrawList.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace Engine::Sdl {

// Puts frames on a window at the cost of what changed. A frame like the last one is neither drawn nor
// presented. Otherwise only its damaged rectangles are drawn, over the last frame kept where the renderer
// draws: SDL's software renderer draws into the window's surface, which keeps its pixels, and shows only
// those rectangles; an accelerated renderer draws into a target texture, copied whole to the screen (its
// back buffer is not kept between presents). Resizes, exposes and fullscreen switches draw whole frames.
class WindowPresenter {
public:
    WindowPresenter(SDL_Window* window, SDL_Renderer* renderer, FontLibrary& fonts);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // Draws and shows the frame; false when it was the same as the last one and nothing was done.
    bool Present(const DrawList& frame);
    // What the window shows may no longer be the last frame: the next one is drawn whole.
    void Invalidate();
    // The renderer lost its textures: start the texture cache, the glyph atlas and the kept frame afresh.
    void DeviceReset();
    // The most the renderer's picture copies may hold, in bytes (kept across device resets).
    void SetPictureBudget(std::int64_t bytes);

    // What the last Present drew.
    const DrawListRenderer::FrameUpdate& LastUpdate() const { return lastUpdate; }

private:
    bool PresentSoftware(const DrawList& frame, int width, int height);
    bool PresentThroughTarget(const DrawList& frame, int width, int height);
    SDL_Texture* KeptFrame(int width, int height);
    void DropKeptFrame();

    SDL_Window* window;
    SDL_Renderer* renderer;
    FontLibrary& fonts;
    bool software;
    std::unique_ptr<DrawListRenderer> drawing;
    DrawListRenderer::FrameUpdate lastUpdate;
    SDL_Texture* kept = nullptr;  // accelerated renderers: the last frame
    int keptWidth = 0;
    int keptHeight = 0;
    std::int64_t pictureBudget = TextureCache::DefaultBudgetBytes;
    bool keptFailed = false;  // no target textures here: every changed frame is drawn whole
};

}  // namespace Engine::Sdl
