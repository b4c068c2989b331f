/*
 * Present measures the output in pixels and takes one of two paths, chosen once at construction by
 * asking SDL whether the renderer is a software one. Both let the draw list renderer compare the
 * frame with its last one and record the outcome in lastUpdate, which then decides what is shown.
 * The target path depends on the kept texture and the draw list renderer's memory of the last
 * frame staying in step, so replacing the texture also invalidates that memory.
 */
#include "Engine/Backend/Sdl/WindowPresenter.h"

#include <SDL.h>

#include <vector>

namespace Engine::Sdl {
namespace {

// A failed query counts as not software, which leads to the target texture path.
bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

WindowPresenter::WindowPresenter(SDL_Window* window, SDL_Renderer* renderer, FontLibrary& fonts)
    : window(window),
      renderer(renderer),
      fonts(fonts),
      software(IsSoftware(renderer)),
      drawing(std::make_unique<DrawListRenderer>(renderer, fonts)) {}

// SDL frees a renderer's textures together with the renderer, so the renderer must outlive this
// object.
WindowPresenter::~WindowPresenter() {
    DropKeptFrame();
}

void WindowPresenter::Invalidate() {
    drawing->Invalidate();
}

void WindowPresenter::DeviceReset() {
    DropKeptFrame();
    // An earlier failure to create the target is forgotten, so the next frame tries again.
    keptFailed = false;
    drawing = std::make_unique<DrawListRenderer>(renderer, fonts);
    // The new renderer comes with a new texture cache, which knows nothing of the budget set
    // earlier.
    drawing->Textures().SetBudgetBytes(pictureBudget);
}

void WindowPresenter::SetPictureBudget(std::int64_t bytes) {
    pictureBudget = bytes;
    drawing->Textures().SetBudgetBytes(bytes);
}

bool WindowPresenter::Present(const DrawList& frame) {
    int width = 0, height = 0;
    // The output size is in pixels and can exceed the window size on high-density displays, so the
    // window size is only the fallback.
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) SDL_GetWindowSize(window, &width, &height);
    return software ? PresentSoftware(frame, width, height) : PresentThroughTarget(frame, width, height);
}

bool WindowPresenter::PresentSoftware(const DrawList& frame, int width, int height) {
    lastUpdate = drawing->RenderChanges(frame, width, height);
    switch (lastUpdate.kind) {
        case DrawListRenderer::FrameUpdate::Kind::Unchanged:
            return false;
        case DrawListRenderer::FrameUpdate::Kind::Whole:
            SDL_RenderPresent(renderer);
            return true;
        case DrawListRenderer::FrameUpdate::Kind::Damaged:
            break;
    }
    // The software renderer draws into the window's surface; show only the rectangles that changed.
    SDL_RenderFlush(renderer);
    std::vector<SDL_Rect> rects;
    rects.reserve(lastUpdate.rects.size());
    for (const auto& r : lastUpdate.rects) rects.push_back({r.x, r.y, r.width, r.height});
    // If the partial update fails, the whole surface is presented, so the frame still reaches the
    // screen.
    if (SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0) {
        SDL_RenderPresent(renderer);
    }
    return true;
}

bool WindowPresenter::PresentThroughTarget(const DrawList& frame, int width, int height) {
    SDL_Texture* target = KeptFrame(width, height);
    if (target == nullptr) {
        // Nothing keeps the last frame: a changed frame is drawn whole, a same one left on screen.
        lastUpdate = drawing->RenderChanges(frame, width, height);
        if (lastUpdate.kind == DrawListRenderer::FrameUpdate::Kind::Unchanged) return false;
        // Drawing only the damaged rectangles relies on the rest of the last frame being there,
        // which a back buffer does not promise after a present. The frame is drawn again in full,
        // and lastUpdate is reset because its rectangles no longer describe what was drawn.
        if (lastUpdate.kind == DrawListRenderer::FrameUpdate::Kind::Damaged) {
            drawing->Render(frame, width, height);
            lastUpdate = {};
        }
        SDL_RenderPresent(renderer);
        return true;
    }
    // The changes must land in the kept texture, and the target must be released before that
    // texture can be copied to the screen.
    SDL_SetRenderTarget(renderer, target);
    lastUpdate = drawing->RenderChanges(frame, width, height);
    SDL_SetRenderTarget(renderer, nullptr);
    if (lastUpdate.kind == DrawListRenderer::FrameUpdate::Kind::Unchanged) return false;
    // A clip rectangle left in force would cut off part of the full copy.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderCopy(renderer, target, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    return true;
}

// The target texture holding the last frame, made anew (and the next frame drawn whole) on a resize.
SDL_Texture* WindowPresenter::KeptFrame(int width, int height) {
    if (keptFailed) return nullptr;
    if (kept != nullptr && keptWidth == width && keptHeight == height) return kept;
    DropKeptFrame();
    kept = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (kept == nullptr) {
        keptFailed = true;
        return nullptr;
    }
    // The copy must replace the screen's pixels; blending would let old ones show through wherever
    // the kept frame's alpha is below full.
    SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_NONE);
    keptWidth = width;
    keptHeight = height;
    // A new target's content is undefined, so drawing only the changes would leave garbage around
    // them.
    drawing->Invalidate();
    return kept;
}

void WindowPresenter::DropKeptFrame() {
    if (kept != nullptr) SDL_DestroyTexture(kept);
    kept = nullptr;
    keptWidth = keptHeight = 0;
}

}  // namespace Engine::Sdl
