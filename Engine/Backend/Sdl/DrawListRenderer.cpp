#include "Engine/Backend/Sdl/DrawListRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine::Sdl {
namespace {

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdlColor(const Color& color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

SDL_FPoint ToPoint(Vector2 p) { return {p.x, p.y}; }

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void AppendQuadIndices(std::vector<int>& indices, int first) {
    for (int offset : {0, 1, 2, 0, 2, 3}) indices.push_back(first + offset);
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer(renderer),
      fonts(fonts),
      software(IsSoftwareRenderer(renderer)),
      textures(renderer, software),
      atlas(renderer, fonts) {}

DrawListRenderer::~DrawListRenderer() = default;

void DrawListRenderer::Render(const DrawList& list, int pixelWidth, int pixelHeight) {
    viewport = CanvasViewport::Fit(pixelWidth, pixelHeight);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const CanvasViewport::PixelRect canvas = viewport.CanvasPixels();
    const SDL_Color clear = ToSdlColor(list.clearColor);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    const SDL_Rect canvasRect{canvas.x, canvas.y, canvas.width, canvas.height};
    SDL_RenderFillRect(renderer, &canvasRect);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    for (const DrawItem& item : list.items) {
        if (item.kind == DrawItem::Kind::Quad) {
            DrawQuad(item.quad);
        } else {
            DrawText(item.text);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    textures.Sweep();
}

// The clip of an item, always inside the canvas so nothing draws over the bars.
void DrawListRenderer::SetClip(const std::optional<Rect>& clip) {
    const Rect whole{0, 0, viewport.canvasWidth, viewport.canvasHeight};
    const CanvasViewport::PixelRect pixels = viewport.ToPixelRect(clip ? Rect::Intersect(*clip, whole) : whole);
    const SDL_Rect rect{pixels.x, pixels.y, pixels.width, pixels.height};
    SDL_RenderSetClipRect(renderer, &rect);
}

void DrawListRenderer::DrawQuad(const Engine::DrawQuad& quad) {
    const SDL_Color color = ToSdlColor(quad.color);
    if (color.a == 0) return;
    const TextureCache::CachedTexture texture = textures.Get(quad.texture);
    SetClip(quad.clip);
    float maxU = quad.uvs[0].x, minU = maxU, maxV = quad.uvs[0].y, minV = maxV;
    for (const Vector2& uv : quad.uvs) {
        maxU = std::max(maxU, uv.x);
        minU = std::min(minU, uv.x);
        maxV = std::max(maxV, uv.y);
        minV = std::min(minV, uv.y);
    }
    SDL_Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 uv = quad.uvs[i];
        corners[i].position = ToPoint(viewport.ToPixels(quad.corners[i]));
        corners[i].color = color;
        corners[i].tex_coord = {texture.MapU(uv.x, uv.x == maxU && maxU > minU),
                                texture.MapV(uv.y, uv.y == maxV && maxV > minV)};
    }
    static constexpr int QuadIndices[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture.texture, corners, 4, QuadIndices, 6);
}

void DrawListRenderer::DrawText(const Engine::DrawText& text) {
    const SDL_Color color = ToSdlColor(text.color);
    if (color.a == 0 || text.glyphs.empty() || text.size <= 0) return;
    FontFace* face = fonts.Resolve(text.font.get(), text.style);
    if (face == nullptr) return;

    // Rasterise at the size the text has on screen, so glyph pixels meet screen pixels one to one.
    const Affine2D& transform = text.transform;
    const float pixelsPerUnit = viewport.scale * std::sqrt(std::fabs(transform.Determinant()));
    const int pixelSize = std::clamp(static_cast<int>(std::lround(text.size * pixelsPerUnit)), 1,
                                     GlyphAtlas::MaxPixelSize);
    const float unitsPerGlyphPixel = text.size / static_cast<float>(pixelSize);
    const float glyphPixelScale = unitsPerGlyphPixel * pixelsPerUnit;
    const bool upright = transform.IsAxisAligned() && transform.a > 0 && transform.d > 0;

    // Look every glyph up first: should the atlas start over midway, the run is looked up again, so the
    // whole run comes from one state of the atlas.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int resets = atlas.Stats().resets;
        runGlyphs.clear();
        for (const DrawGlyph& glyph : text.glyphs) {
            runGlyphs.push_back(atlas.Find(face, text.style, pixelSize, glyph.codePoint));
        }
        if (atlas.Stats().resets == resets) break;
    }

    SetClip(text.clip);
    vertices.clear();
    indices.clear();
    int batchPage = -1;
    const float pageSize = static_cast<float>(GlyphAtlas::PageSize);
    for (std::size_t i = 0; i < runGlyphs.size(); ++i) {
        const AtlasGlyph& glyph = runGlyphs[i];
        if (glyph.page < 0) continue;
        if (glyph.page != batchPage) {
            FlushGlyphs(batchPage);
            batchPage = glyph.page;
        }
        const Vector2 origin = text.glyphs[i].origin;
        Vector2 pixels[4];  // bottom-left, bottom-right, top-right, top-left
        if (upright) {
            // Snap the bitmap to whole pixels: crisp text for every unrotated run.
            const Vector2 pen = viewport.ToPixels(transform.Apply(origin));
            const float left = std::round(pen.x + static_cast<float>(glyph.left) * glyphPixelScale);
            const float top = std::round(pen.y - static_cast<float>(glyph.top) * glyphPixelScale);
            const float width = static_cast<float>(glyph.width) * glyphPixelScale;
            const float height = static_cast<float>(glyph.height) * glyphPixelScale;
            pixels[0] = {left, top + height};
            pixels[1] = {left + width, top + height};
            pixels[2] = {left + width, top};
            pixels[3] = {left, top};
        } else {
            const float left = origin.x + static_cast<float>(glyph.left) * unitsPerGlyphPixel;
            const float top = origin.y + static_cast<float>(glyph.top) * unitsPerGlyphPixel;
            const float right = left + static_cast<float>(glyph.width) * unitsPerGlyphPixel;
            const float bottom = top - static_cast<float>(glyph.height) * unitsPerGlyphPixel;
            const Vector2 run[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
            for (int c = 0; c < 4; ++c) pixels[c] = viewport.ToPixels(transform.Apply(run[c]));
        }
        const float u0 = static_cast<float>(glyph.x) / pageSize;
        const float v0 = static_cast<float>(glyph.y) / pageSize;
        const int spanEnd = software ? 1 : 0;  // the atlas's padding keeps this inside the page
        const float u1 = static_cast<float>(glyph.x + glyph.width + spanEnd) / pageSize;
        const float v1 = static_cast<float>(glyph.y + glyph.height + spanEnd) / pageSize;
        const SDL_FPoint uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        const int first = static_cast<int>(vertices.size());
        for (int c = 0; c < 4; ++c) vertices.push_back(SDL_Vertex{ToPoint(pixels[c]), color, uvs[c]});
        AppendQuadIndices(indices, first);
    }
    FlushGlyphs(batchPage);
}

void DrawListRenderer::FlushGlyphs(int page) {
    if (page >= 0 && !indices.empty()) {
        SDL_RenderGeometry(renderer, atlas.PageTexture(page), vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }
    vertices.clear();
    indices.clear();
}

}  // namespace Engine::Sdl
