/*
 * Opens one font face twice through SDL2_ttf and answers from the two handles separately: advances
 * and line measures come from an unhinted handle that stays at the reference size, glyph bitmaps
 * from a lightly hinted one that is resized as needed. Both handles must open before a face
 * exists; its construction then measures the ASCII advances, and other code points are measured on
 * demand and kept. Rasterising renders one glyph, trims it to its inked pixels and hands back a
 * bitmap that owns its surface.
 */
#include "Engine/Backend/Sdl/FontFace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <utility>

#include "Engine/Core/Utf8Path.h"

namespace Engine::Sdl {
namespace {

// Covers 0x00 to 0x1F and 0x7F to 0x9F. The no-break space, 0xA0, is outside, so it is measured
// like a printed character.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// The rows and columns of `surface` (ARGB8888) that hold ink.
struct InkBounds {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool Empty() const { return right < left || bottom < top; }
};

InkBounds FindInk(SDL_Surface* surface) {
    // Starts inside out, so the first inked pixel sets all four edges, and a surface without ink
    // keeps right = -1 below left, which Empty() reports.
    InkBounds ink{surface->w, surface->h, -1, -1};
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

}  // namespace

GlyphBitmap::GlyphBitmap(GlyphBitmap&& other) noexcept
    : surface(std::exchange(other.surface, nullptr)), left(other.left), top(other.top) {}

GlyphBitmap& GlyphBitmap::operator=(GlyphBitmap&& other) noexcept {
    // Without this check a self-move would free the surface and then store the freed pointer
    // again.
    if (this != &other) {
        if (surface != nullptr) SDL_FreeSurface(surface);
        surface = std::exchange(other.surface, nullptr);
        left = other.left;
        top = other.top;
    }
    return *this;
}

GlyphBitmap::~GlyphBitmap() {
    if (surface != nullptr) SDL_FreeSurface(surface);
}

Result<std::unique_ptr<FontFace>> FontFace::Open(const std::filesystem::path& file, int faceIndex,
                                                 int ttfStyle, int id) {
    const std::string name = Utf8FromPath(file);
    TTF_Font* metrics = TTF_OpenFontIndex(name.c_str(), ReferencePixelSize, faceIndex);
    TTF_Font* render =
        metrics != nullptr ? TTF_OpenFontIndex(name.c_str(), ReferencePixelSize, faceIndex) : nullptr;
    // When the first open fails the second is not tried, so metrics is the only handle that can
    // need closing here. The reason is read before that further call into SDL2_ttf.
    if (metrics == nullptr || render == nullptr) {
        Failure failure(TTF_GetError());
        if (metrics != nullptr) TTF_CloseFont(metrics);
        return failure;
    }
    for (TTF_Font* font : {metrics, render}) {
        TTF_SetFontStyle(font, ttfStyle);
        TTF_SetFontKerning(font, 0);  // pen positions come from the engine's layout
    }
    TTF_SetFontHinting(metrics, TTF_HINTING_NONE);
    TTF_SetFontHinting(render, TTF_HINTING_LIGHT);
    return std::unique_ptr<FontFace>(new FontFace(metrics, render, id));
}

FontFace::FontFace(TTF_Font* metricsFont, TTF_Font* renderFont, int id)
    : metricsFont(metricsFont), renderFont(renderFont), renderPixelSize(ReferencePixelSize), id(id) {
    const float em = static_cast<float>(ReferencePixelSize);
    ascentEm = static_cast<float>(TTF_FontAscent(metricsFont)) / em;
    // SDL2_ttf gives the descent as a negative number, so it is negated: at 256 pixels, -64
    // becomes 0.25 em.
    descentEm = static_cast<float>(-TTF_FontDescent(metricsFont)) / em;
    lineHeightEm = static_cast<float>(TTF_FontLineSkip(metricsFont)) / em;
    for (char32_t c = 0; c < asciiAdvances.size(); ++c) asciiAdvances[c] = MeasureAdvanceEm(c);
}

FontFace::~FontFace() {
    TTF_CloseFont(metricsFont);
    TTF_CloseFont(renderFont);
}

bool FontFace::Provides(char32_t codePoint) const {
    return TTF_GlyphIsProvided32(metricsFont, static_cast<Uint32>(codePoint)) != 0;
}

float FontFace::AdvanceEm(char32_t codePoint) {
    if (codePoint < asciiAdvances.size()) return asciiAdvances[codePoint];
    auto found = advances.find(codePoint);
    if (found != advances.end()) return found->second;
    // A glyph that cannot be measured is kept as 0 too, so it is not measured again.
    const float advance = MeasureAdvanceEm(codePoint);
    advances.emplace(codePoint, advance);
    return advance;
}

float FontFace::MeasureAdvanceEm(char32_t codePoint) const {
    if (IsControl(codePoint)) return 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(metricsFont, static_cast<Uint32>(codePoint), &minX, &maxX, &minY, &maxY,
                           &advance) != 0) {
        return 0;
    }
    return static_cast<float>(advance) / static_cast<float>(ReferencePixelSize);
}

GlyphBitmap FontFace::Rasterise(char32_t codePoint, int pixelSize) {
    GlyphBitmap glyph;
    if (IsControl(codePoint) || pixelSize < 1) return glyph;
    // renderPixelSize changes only when the resize succeeds, so a failed resize is tried again on
    // the next call, while a run of glyphs at one size skips it.
    if (renderPixelSize != pixelSize && TTF_SetFontSize(renderFont, pixelSize) == 0)
        renderPixelSize = pixelSize;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(renderFont, static_cast<Uint32>(codePoint), &minX, &maxX, &minY, &maxY,
                           &advance) != 0) {
        return glyph;
    }
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(renderFont, static_cast<Uint32>(codePoint), {255, 255, 255, 255});
    if (rendered == nullptr) return glyph;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (argb == nullptr) return glyph;

    // SDL2_ttf puts the pen at max(0, -minX) and the baseline at the font's ascent in the rendered surface.
    const int penX = std::max(0, -minX);
    const int baselineY = TTF_FontAscent(renderFont);
    const InkBounds ink = FindInk(argb);
    if (ink.Empty()) {
        SDL_FreeSurface(argb);
        return glyph;
    }
    const int width = ink.right - ink.left + 1;
    const int height = ink.bottom - ink.top + 1;
    glyph.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (glyph.surface != nullptr) {
        SDL_Rect source{ink.left, ink.top, width, height};
        // Copies colour and alpha as they are. Blending onto the new, transparent surface would
        // multiply white by its coverage and turn a half-covered pixel grey.
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(argb, &source, glyph.surface, nullptr);
        // With minX = -3 the pen is at column 3, so ink starting at column 0 gives left = -3. With
        // an ascent of 40 and ink from row 12, top is 28.
        glyph.left = ink.left - penX;
        glyph.top = baselineY - ink.top;
    }
    SDL_FreeSurface(argb);
    return glyph;
}

}  // namespace Engine::Sdl
