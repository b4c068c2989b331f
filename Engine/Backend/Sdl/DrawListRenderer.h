#pragma once

#include <optional>
#include <vector>

#include "Engine/Backend/Sdl/CanvasViewport.h"
#include "Engine/Backend/Sdl/FontLibrary.h"
#include "Engine/Backend/Sdl/GlyphAtlas.h"
#include "Engine/Backend/Sdl/TextureCache.h"
#include "Engine/Render/DrawList.h"

struct SDL_Renderer;
struct SDL_Vertex;

namespace Engine::Sdl {

// Rasterises a frame's draw list on an SDL renderer: the canvas letterboxed onto the renderer's output,
// every quad as two triangles under its transformed corners, textures modulated by the quad's colour and
// alpha-blended, text from the glyph atlas, clip rectangles honoured. Window and offscreen targets share it.
class DrawListRenderer {
public:
    DrawListRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Draws the whole frame onto an output of `pixelWidth` × `pixelHeight`; the caller presents or reads it.
    void Render(const DrawList& list, int pixelWidth, int pixelHeight);

    const CanvasViewport& Viewport() const { return viewport; }
    const GlyphAtlas& Atlas() const { return atlas; }
    TextureCache& Textures() { return textures; }

private:
    void DrawQuad(const Engine::DrawQuad& quad);
    void DrawText(const Engine::DrawText& text);
    void FlushGlyphs(int page);
    void SetClip(const std::optional<Rect>& clip);

    SDL_Renderer* renderer;
    FontLibrary& fonts;
    bool software;  // SDL's software renderer: spans end one texel further (see TextureCache)
    TextureCache textures;
    GlyphAtlas atlas;
    CanvasViewport viewport;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<AtlasGlyph> runGlyphs;
};

}  // namespace Engine::Sdl
