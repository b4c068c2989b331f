#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Engine/Backend/Sdl/CanvasViewport.h"
#include "Engine/Backend/Sdl/FontLibrary.h"
#include "Engine/Backend/Sdl/GlyphAtlas.h"
#include "Engine/Backend/Sdl/TextureCache.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/FrameDamage.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_FRect;
struct SDL_Rect;

namespace Engine::Sdl {

// Rasterises a frame's draw list on an SDL renderer: the canvas letterboxed onto the renderer's output,
// every quad as two triangles under its transformed corners, textures modulated by the quad's colour and
// alpha-blended, text from the glyph atlas, clip rectangles honoured. Window and offscreen targets share it.
//
// A renderer whose target keeps its pixels between frames draws a frame as its changes: only where it
// differs from the last one drawn (see FrameDamage), or not at all when it is the same.
//
// On SDL's software renderer, where triangles are filled pixel by pixel, unrotated quads and glyphs take
// the rectangle fill and blit paths instead, which draw the same pixels many times faster.
class DrawListRenderer {
public:
    DrawListRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Draws the whole frame onto an output of `pixelWidth` × `pixelHeight`; the caller presents or reads it.
    void Render(const DrawList& list, int pixelWidth, int pixelHeight);

    // What RenderChanges drew: nothing, the damaged pixel rectangles (top-left origin), or everything.
    struct FrameUpdate {
        enum class Kind { Unchanged, Damaged, Whole } kind = Kind::Whole;
        std::vector<CanvasViewport::PixelRect> rects;  // Damaged only
    };
    // Draws the frame over the last one drawn on the same target, only inside the rectangles where the two
    // differ; the whole frame after Invalidate, a change of output size, or damage of most of the canvas.
    FrameUpdate RenderChanges(const DrawList& list, int pixelWidth, int pixelHeight);
    // The target no longer holds the last frame (it was resized, exposed, made anew): draw it whole.
    void Invalidate() { lastValid = false; }

    const CanvasViewport& Viewport() const { return viewport; }
    const GlyphAtlas& Atlas() const { return atlas; }
    TextureCache& Textures() { return textures; }

private:
    void DrawQuad(const Engine::DrawQuad& quad);
    bool DrawUprightQuad(const Engine::DrawQuad& quad, const TextureCache::CachedTexture& texture);
    bool DrawTurnedPicture(const Engine::DrawQuad& quad, const TextureCache::CachedTexture& texture,
                           const SDL_Vertex (&corners)[4]);
    SDL_Texture* ScaledCopy(const TexturePtr& picture, SDL_Texture* texture, const SDL_Rect& source,
                            const SDL_FRect& target);
    void FillTranslucent(const SDL_FRect& target, std::uint32_t rgb, std::uint8_t alpha);
    SDL_Texture* SolidStrip(std::uint32_t rgb, int width);
    void DrawText(const Engine::DrawText& text);
    void FlushGlyphs(int page);
    bool SetClip(const std::optional<Rect>& clip);
    void Clear(const DrawList& list, int pixelWidth, int pixelHeight);
    void DrawItems(const DrawList& list);
    void DrawRegion(const DrawList& list, const CanvasViewport::PixelRect& rect);
    void Remember(const DrawList& list, int pixelWidth, int pixelHeight);

    SDL_Renderer* renderer;
    FontLibrary& fonts;
    bool software;  // SDL's software renderer: spans end one texel further (see TextureCache)
    TextureCache textures;
    GlyphAtlas atlas;
    CanvasViewport viewport;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<AtlasGlyph> runGlyphs;

    // The last frame drawn, while the target still holds it; the region being redrawn, when partial.
    DrawList last;
    bool lastValid = false;
    int lastWidth = 0;
    int lastHeight = 0;
    std::optional<CanvasViewport::PixelRect> region;

    // Software renderer only: strips of one opaque colour without an alpha channel, blitted with an alpha
    // modulation, which SDL blends several times faster than a translucent rectangle fill.
    struct Strip {
        SDL_Texture* texture = nullptr;
        int width = 0;
        std::uint64_t lastUse = 0;
    };
    std::unordered_map<std::uint32_t, Strip> strips;

    // Software renderer only: pictures stretched to the size they are drawn at (see ScaledCopy).
    struct ScaledPicture {
        std::weak_ptr<const Texture> picture;
        std::array<int, 4> source{};  // x, y, width, height in the picture
        int width = 0, height = 0;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUse = 0;
    };
    std::vector<ScaledPicture> scaledCopies;
    std::uint64_t scaledUses = 0;
    std::uint64_t fillCount = 0;
};

}  // namespace Engine::Sdl
