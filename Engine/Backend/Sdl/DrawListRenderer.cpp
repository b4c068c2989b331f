#include "Engine/Backend/Sdl/DrawListRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine::Sdl {
namespace {

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdlColor(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

SDL_FPoint ToPoint(Vector2 p) {
    return {p.x, p.y};
}

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void AppendQuadIndices(std::vector<int>& indices, int first) {
    for (int offset : {0, 1, 2, 0, 2, 3}) indices.push_back(first + offset);
}

bool Same(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}

// Pixel corners (bottom-left, bottom-right, top-right, top-left) of an unrotated, unmirrored rectangle.
bool IsUprightRectangle(const SDL_FPoint (&p)[4]) {
    return Same(p[0].y, p[1].y) && Same(p[2].y, p[3].y) && Same(p[0].x, p[3].x) && Same(p[1].x, p[2].x) &&
           p[1].x > p[0].x && p[0].y > p[3].y;
}

// Pixel corners of an axis-aligned rectangle whose first edge (bottom-left to bottom-right) runs up or down
// the screen: the rectangle was turned by a quarter or three quarters of a turn.
bool IsQuarterTurnedRectangle(const SDL_Vertex (&v)[4]) {
    const SDL_FPoint p[4] = {v[0].position, v[1].position, v[2].position, v[3].position};
    return Same(p[0].x, p[1].x) && Same(p[2].x, p[3].x) && Same(p[1].y, p[2].y) && Same(p[3].y, p[0].y) &&
           !Same(p[0].y, p[1].y);
}

// Texture coordinates of the same corners covering a region the right way round.
bool IsUprightRegion(const std::array<Vector2, 4>& uv) {
    return Same(uv[0].x, uv[3].x) && Same(uv[1].x, uv[2].x) && Same(uv[0].y, uv[1].y) &&
           Same(uv[2].y, uv[3].y) && uv[1].x > uv[0].x && uv[0].y > uv[3].y;
}

// The texel rectangle a quad shows, when its texture coordinates cover a region the right way round.
bool SourceRegion(const Engine::DrawQuad& quad, const TextureCache::CachedTexture& texture,
                  SDL_Rect& source) {
    if (!IsUprightRegion(quad.uvs)) return false;
    const float width = static_cast<float>(texture.width);
    const float height = static_cast<float>(texture.height);
    const int left = static_cast<int>(std::lround(quad.uvs[3].x * width));
    const int top = static_cast<int>(std::lround(quad.uvs[3].y * height));
    source = {left, top, static_cast<int>(std::lround(quad.uvs[1].x * width)) - left,
              static_cast<int>(std::lround(quad.uvs[1].y * height)) - top};
    return source.w > 0 && source.h > 0;
}

void SetTextureColor(SDL_Texture* texture, SDL_Color color) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

// SDL's software renderer fills textured triangles without filtering, so turned pictures and glyphs come
// out jagged; its turning copy filters them (the textures scale linearly) and smooths their edges. Copies
// `source` onto the turned rectangle with pixel corners bottom-left, bottom-right, top-right, top-left;
// false when they are not an unmirrored rectangle.
bool TurnedCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source,
                const SDL_FPoint (&p)[4]) {
    const float ax = p[1].x - p[0].x, ay = p[1].y - p[0].y;  // along the bottom edge
    const float bx = p[3].x - p[0].x, by = p[3].y - p[0].y;  // up the left edge
    const float width = std::hypot(ax, ay), height = std::hypot(bx, by);
    // Unmirrored (the left edge turns anticlockwise from the bottom one on screen) and square-cornered.
    if (width < 0.5f || height < 0.5f || ax * by - ay * bx >= 0 ||
        std::fabs(ax * bx + ay * by) > 0.01f * width * height) {
        return false;
    }
    const SDL_FPoint centre{(p[0].x + p[2].x) / 2, (p[0].y + p[2].y) / 2};
    const SDL_FRect target{centre.x - width / 2, centre.y - height / 2, width, height};
    const double degrees = std::atan2(ay, ax) * 180.0 / 3.14159265358979323846;
    return SDL_RenderCopyExF(renderer, texture, &source, &target, degrees, nullptr, SDL_FLIP_NONE) == 0;
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer(renderer),
      fonts(fonts),
      software(IsSoftwareRenderer(renderer)),
      textures(renderer, software),
      atlas(renderer, fonts) {}

DrawListRenderer::~DrawListRenderer() {
    for (auto& [rgb, strip] : strips) SDL_DestroyTexture(strip.texture);
    for (ScaledPicture& copy : scaledCopies) SDL_DestroyTexture(copy.texture);
}

void DrawListRenderer::Render(const DrawList& list, int pixelWidth, int pixelHeight) {
    viewport = CanvasViewport::Fit(pixelWidth, pixelHeight);
    region.reset();
    Clear(list, pixelWidth, pixelHeight);
    DrawItems(list);
    SDL_RenderSetClipRect(renderer, nullptr);
    textures.Sweep();
    Remember(list, pixelWidth, pixelHeight);
}

DrawListRenderer::FrameUpdate DrawListRenderer::RenderChanges(const DrawList& list, int pixelWidth,
                                                              int pixelHeight) {
    if (!lastValid || pixelWidth != lastWidth || pixelHeight != lastHeight) {
        Render(list, pixelWidth, pixelHeight);
        return {};
    }
    const CanvasViewport fit = CanvasViewport::Fit(pixelWidth, pixelHeight);
    const FrameDamage damage =
        FrameDamage::Between(last, list, Rect{0, 0, fit.canvasWidth, fit.canvasHeight});
    if (damage.whole) {
        Render(list, pixelWidth, pixelHeight);
        return {};
    }
    FrameUpdate update{FrameUpdate::Kind::Unchanged, {}};
    if (damage.None()) return update;
    viewport = fit;
    update.kind = FrameUpdate::Kind::Damaged;
    // Two pixels more on every side: glyphs snap to whole pixels and edges are smoothed over one.
    constexpr int Margin = 2;
    for (const Rect& canvasRect : damage.rects) {
        CanvasViewport::PixelRect pixels = viewport.ToPixelRect(canvasRect);
        const int left = std::max(0, pixels.x - Margin), top = std::max(0, pixels.y - Margin);
        const int right = std::min(pixelWidth, pixels.x + pixels.width + Margin);
        const int bottom = std::min(pixelHeight, pixels.y + pixels.height + Margin);
        if (right <= left || bottom <= top) continue;
        pixels = {left, top, right - left, bottom - top};
        DrawRegion(list, pixels);
        update.rects.push_back(pixels);
    }
    region.reset();
    SDL_RenderSetClipRect(renderer, nullptr);
    textures.Sweep();
    Remember(list, pixelWidth, pixelHeight);
    return update;
}

void DrawListRenderer::Remember(const DrawList& list, int pixelWidth, int pixelHeight) {
    last = list;
    lastValid = true;
    lastWidth = pixelWidth;
    lastHeight = pixelHeight;
}

// The clear colour over the canvas, black bars around it; inside the region being redrawn, if any.
void DrawListRenderer::Clear(const DrawList& list, int pixelWidth, int pixelHeight) {
    if (region) {
        const SDL_Rect rect{region->x, region->y, region->width, region->height};
        SDL_RenderSetClipRect(renderer, &rect);
    } else {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    const CanvasViewport::PixelRect canvas = viewport.CanvasPixels();
    const SDL_Color clear = ToSdlColor(list.clearColor.WithAlpha(1));
    const SDL_Rect output{0, 0, pixelWidth, pixelHeight};
    if (canvas.x <= 0 && canvas.y <= 0 && canvas.width >= pixelWidth && canvas.height >= pixelHeight) {
        SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
        SDL_RenderFillRect(renderer, &output);
    } else {
        // Black bars around the canvas.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer, &output);
        SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
        const SDL_Rect canvasRect{canvas.x, canvas.y, canvas.width, canvas.height};
        SDL_RenderFillRect(renderer, &canvasRect);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void DrawListRenderer::DrawItems(const DrawList& list) {
    for (const DrawItem& item : list.items) {
        if (region) {
            // Items that cannot reach the region are skipped, not clipped away pixel by pixel.
            const std::optional<Rect> bounds = FrameDamage::Bounds(item);
            if (!bounds) continue;
            const CanvasViewport::PixelRect pixels = viewport.ToPixelRect(*bounds);
            if (pixels.x - 2 >= region->x + region->width || region->x >= pixels.x + pixels.width + 2 ||
                pixels.y - 2 >= region->y + region->height || region->y >= pixels.y + pixels.height + 2) {
                continue;
            }
        }
        if (item.kind == DrawItem::Kind::Quad) {
            DrawQuad(item.quad);
        } else {
            DrawText(item.text);
        }
    }
}

void DrawListRenderer::DrawRegion(const DrawList& list, const CanvasViewport::PixelRect& rect) {
    region = rect;
    Clear(list, lastWidth, lastHeight);
    DrawItems(list);
}

// The clip of an item, always inside the canvas so nothing draws over the bars (and inside the region
// being redrawn). False when nothing of the item can show, so it is skipped.
bool DrawListRenderer::SetClip(const std::optional<Rect>& clip) {
    const Rect whole{0, 0, viewport.canvasWidth, viewport.canvasHeight};
    const CanvasViewport::PixelRect pixels =
        viewport.ToPixelRect(clip ? Rect::Intersect(*clip, whole) : whole);
    SDL_Rect rect{pixels.x, pixels.y, pixels.width, pixels.height};
    if (region) {
        const SDL_Rect within{region->x, region->y, region->width, region->height};
        if (!SDL_IntersectRect(&rect, &within, &rect)) return false;
    }
    if (rect.w <= 0 || rect.h <= 0) return false;
    SDL_RenderSetClipRect(renderer, &rect);
    return true;
}

void DrawListRenderer::DrawQuad(const Engine::DrawQuad& quad) {
    const SDL_Color color = ToSdlColor(quad.color);
    if (color.a == 0) return;
    const TextureCache::CachedTexture texture = textures.Get(quad.texture);
    if (!SetClip(quad.clip)) return;
    if (software && DrawUprightQuad(quad, texture)) return;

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
    if (software && !IsQuarterTurnedRectangle(corners) && DrawTurnedPicture(quad, texture, corners)) return;
    if (!software || !IsQuarterTurnedRectangle(corners)) {
        SDL_RenderGeometry(renderer, texture.texture, corners, 4, QuadIndices, 6);
        return;
    }
    // SDL's software renderer redraws two triangles that form an axis-aligned rectangle as a blit, flipped
    // as needed; a quarter turn cannot be drawn that way and comes out mirrored. Four triangles around the
    // centre are never taken for a rectangle.
    SDL_Vertex fan[5] = {corners[0], corners[1], corners[2], corners[3], corners[0]};
    fan[4].position = {(corners[0].position.x + corners[2].position.x) / 2,
                       (corners[0].position.y + corners[2].position.y) / 2};
    fan[4].tex_coord = {(corners[0].tex_coord.x + corners[2].tex_coord.x) / 2,
                        (corners[0].tex_coord.y + corners[2].tex_coord.y) / 2};
    static constexpr int FanIndices[] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    SDL_RenderGeometry(renderer, texture.texture, fan, 5, FanIndices, 12);
}

// A quad that is an unrotated rectangle on screen, as a fill or a blit; false when it is not one.
bool DrawListRenderer::DrawUprightQuad(const Engine::DrawQuad& quad,
                                       const TextureCache::CachedTexture& texture) {
    SDL_FPoint pixels[4];
    for (int i = 0; i < 4; ++i) pixels[i] = ToPoint(viewport.ToPixels(quad.corners[i]));
    if (!IsUprightRectangle(pixels)) return false;
    const SDL_FRect target{pixels[3].x, pixels[3].y, pixels[1].x - pixels[3].x, pixels[1].y - pixels[3].y};
    const SDL_Color color = ToSdlColor(quad.color);
    if (texture.texture == nullptr && color.a < 255) {
        FillTranslucent(target, (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b, color.a);
        return true;
    }
    if (texture.texture == nullptr) {
        SDL_SetRenderDrawBlendMode(renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer, &target);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return true;
    }
    SDL_Rect source;
    if (!SourceRegion(quad, texture, source)) return false;
    if (SDL_Texture* scaled = ScaledCopy(quad.texture, texture.texture, source, target)) {
        SetTextureColor(scaled, color);
        const SDL_Rect placed{
            static_cast<int>(std::lround(target.x)), static_cast<int>(std::lround(target.y)),
            static_cast<int>(std::lround(target.w)), static_cast<int>(std::lround(target.h))};
        SDL_RenderCopy(renderer, scaled, nullptr, &placed);
        return true;
    }
    SetTextureColor(texture.texture, color);
    SDL_RenderCopyF(renderer, texture.texture, &source, &target);
    return true;
}

namespace {
constexpr std::size_t MaxScaledCopies = 8;
constexpr long long ScaledScreens = 3;
}  // namespace

// Software renderer: a stretched picture, stretched once to its size on screen in whole pixels and kept,
// so each frame copies it one to one (placed to the nearest pixel). SDL's filtering stretch is by far the
// dearest thing it draws, and it stretches the whole picture even when a clip leaves a few pixels of it to
// draw. Null when the picture is not stretched, or the copy cannot be made.
SDL_Texture* DrawListRenderer::ScaledCopy(const TexturePtr& picture, SDL_Texture* texture,
                                          const SDL_Rect& source, const SDL_FRect& target) {
    const int width = static_cast<int>(std::lround(target.w)),
              height = static_cast<int>(std::lround(target.h));
    if (!picture || (width == source.w && height == source.h) || width <= 0 || height <= 0) return nullptr;
    ++scaledUses;
    for (ScaledPicture& copy : scaledCopies) {
        if (copy.picture.lock() == picture &&
            copy.source == std::array{source.x, source.y, source.w, source.h} && copy.width == width &&
            copy.height == height) {
            copy.lastUse = scaledUses;
            return copy.texture;
        }
    }
    SDL_Texture* made =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (made == nullptr) return nullptr;
    // Stretch it into the copy with the renderer's own filtering, then go back to the frame's target and
    // clip.
    SDL_Texture* frameTarget = SDL_GetRenderTarget(renderer);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_SetRenderTarget(renderer, made);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SetTextureColor(texture, {255, 255, 255, 255});
    SDL_RenderCopy(renderer, texture, &source, nullptr);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetRenderTarget(renderer, frameTarget);
    SDL_RenderSetClipRect(renderer, clip.w > 0 && clip.h > 0 ? &clip : nullptr);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    // At most a few screens' worth of copies: the least recently drawn go first.
    int outputWidth = 1920, outputHeight = 1080;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    const long long budget = ScaledScreens * outputWidth * outputHeight;
    long long pixels = static_cast<long long>(width) * height;
    for (const ScaledPicture& copy : scaledCopies) pixels += static_cast<long long>(copy.width) * copy.height;
    while (!scaledCopies.empty() && (scaledCopies.size() >= MaxScaledCopies || pixels > budget)) {
        auto oldest = std::min_element(scaledCopies.begin(), scaledCopies.end(),
                                       [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
        pixels -= static_cast<long long>(oldest->width) * oldest->height;
        SDL_DestroyTexture(oldest->texture);
        scaledCopies.erase(oldest);
    }
    scaledCopies.push_back(
        {picture, std::array{source.x, source.y, source.w, source.h}, width, height, made, scaledUses});
    return made;
}

// Software renderer: a picture on a turned rectangle through the filtering turning copy.
bool DrawListRenderer::DrawTurnedPicture(const Engine::DrawQuad& quad,
                                         const TextureCache::CachedTexture& texture,
                                         const SDL_Vertex (&corners)[4]) {
    SDL_Rect source;
    if (texture.texture == nullptr || !SourceRegion(quad, texture, source)) return false;
    const SDL_FPoint pixels[4] = {corners[0].position, corners[1].position, corners[2].position,
                                  corners[3].position};
    SetTextureColor(texture.texture, corners[0].color);
    return TurnedCopy(renderer, texture.texture, source, pixels);
}

namespace {
constexpr int StripHeight = 64;
constexpr std::size_t MaxStrips = 16;
}  // namespace

void DrawListRenderer::FillTranslucent(const SDL_FRect& target, std::uint32_t rgb, std::uint8_t alpha) {
    // Whole pixels, so each blit copies one to one.
    const int left = static_cast<int>(std::lround(target.x));
    const int top = static_cast<int>(std::lround(target.y));
    const int right = static_cast<int>(std::lround(target.x + target.w));
    const int bottom = static_cast<int>(std::lround(target.y + target.h));
    SDL_Texture* strip = right > left ? SolidStrip(rgb, right - left) : nullptr;
    if (strip == nullptr) {
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                               static_cast<Uint8>(rgb), alpha);
        SDL_RenderFillRectF(renderer, &target);
        return;
    }
    SDL_SetTextureAlphaMod(strip, alpha);
    for (int y = top; y < bottom; y += StripHeight) {
        const int rows = std::min(StripHeight, bottom - y);
        const SDL_Rect source{0, 0, right - left, rows};
        const SDL_Rect placed{left, y, right - left, rows};
        SDL_RenderCopy(renderer, strip, &source, &placed);
    }
}

SDL_Texture* DrawListRenderer::SolidStrip(std::uint32_t rgb, int width) {
    ++fillCount;
    if (auto found = strips.find(rgb); found != strips.end()) {
        if (found->second.width >= width) {
            found->second.lastUse = fillCount;
            return found->second.texture;
        }
        SDL_DestroyTexture(found->second.texture);  // too narrow for this fill: make a wider one
        strips.erase(found);
    }
    if (strips.size() >= MaxStrips) {
        auto oldest = std::min_element(strips.begin(), strips.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        SDL_DestroyTexture(oldest->second.texture);
        strips.erase(oldest);
    }
    // As wide as the output, so one strip serves every fill of that colour.
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) == 0)
        width = std::max(width, outputWidth);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, width, StripHeight);
    if (texture == nullptr) return nullptr;
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * StripHeight, 0xFF000000u | rgb);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    strips.emplace(rgb, Strip{texture, width, fillCount});
    return texture;
}

void DrawListRenderer::DrawText(const Engine::DrawText& text) {
    const SDL_Color color = ToSdlColor(text.color);
    if (color.a == 0 || text.glyphs.empty() || text.size <= 0) return;
    FontFace* face = fonts.Resolve(text.font.get(), text.style);
    if (face == nullptr) return;

    // Rasterise at the size the text has on screen, so glyph pixels meet screen pixels one to one.
    const Affine2D& transform = text.transform;
    const float pixelsPerUnit = viewport.scale * std::sqrt(std::fabs(transform.Determinant()));
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(text.size * pixelsPerUnit)), 1, GlyphAtlas::MaxPixelSize);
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

    if (!SetClip(text.clip)) return;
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
            if (software) SetTextureColor(atlas.PageTexture(batchPage), color);
        }
        const Vector2 origin = text.glyphs[i].origin;
        Vector2 pixels[4];  // bottom-left, bottom-right, top-right, top-left
        if (upright) {
            // Snap the bitmap to whole pixels and draw it one to one: crisp text for every unrotated run.
            // (The rasterised size was rounded to whole pixels; the few percent it differs by would only
            // blur the glyph.)
            const float k = std::fabs(glyphPixelScale - 1) < 0.05f ? 1.0f : glyphPixelScale;
            const Vector2 pen = viewport.ToPixels(transform.Apply(origin));
            const float left = std::round(pen.x + static_cast<float>(glyph.left) * k);
            const float top = std::round(pen.y - static_cast<float>(glyph.top) * k);
            const float width = static_cast<float>(glyph.width) * k;
            const float height = static_cast<float>(glyph.height) * k;
            if (software) {
                const SDL_Rect source{glyph.x, glyph.y, glyph.width, glyph.height};
                const SDL_FRect target{left, top, width, height};
                SDL_RenderCopyF(renderer, atlas.PageTexture(batchPage), &source, &target);
                continue;
            }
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
            if (software) {
                // With the transparent texel around the glyph, so the turning copy's filtering fades
                // into it instead of cutting a thin stroke ("一") away at the bitmap's edge.
                const float u = unitsPerGlyphPixel;
                const Vector2 padded[4] = {{left - u, bottom - u},
                                           {right + u, bottom - u},
                                           {right + u, top + u},
                                           {left - u, top + u}};
                SDL_FPoint turned[4];
                for (int c = 0; c < 4; ++c)
                    turned[c] = ToPoint(viewport.ToPixels(transform.Apply(padded[c])));
                const SDL_Rect source{glyph.x - 1, glyph.y - 1, glyph.width + 2, glyph.height + 2};
                if (TurnedCopy(renderer, atlas.PageTexture(batchPage), source, turned)) continue;
            }
        }
        const int spanEnd =
            software ? 1 : 0;  // see TextureCache; the atlas's padding keeps this inside the page
        const float u0 = static_cast<float>(glyph.x) / pageSize;
        const float v0 = static_cast<float>(glyph.y) / pageSize;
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
        SDL_Texture* texture = atlas.PageTexture(page);
        // Vertex colours carry the run's colour; the software renderer's blits used the texture's.
        if (software) SetTextureColor(texture, {255, 255, 255, 255});
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }
    vertices.clear();
    indices.clear();
}

}  // namespace Engine::Sdl
