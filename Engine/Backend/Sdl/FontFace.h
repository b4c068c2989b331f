#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "Engine/Core/Result.h"

struct _TTF_Font;
struct SDL_Surface;

namespace Engine::Sdl {

// A glyph's coverage in white with alpha, cropped to its ink, and where it sits against the pen:
// `left` pixels right of the pen position, `top` pixels above the baseline.
struct GlyphBitmap {
    SDL_Surface* surface = nullptr;  // ARGB8888; null for a glyph without ink (a space)
    int left = 0;
    int top = 0;

    GlyphBitmap() = default;
    GlyphBitmap(GlyphBitmap&& other) noexcept;
    GlyphBitmap& operator=(GlyphBitmap&& other) noexcept;
    ~GlyphBitmap();
};

// One face of a font file opened by SDL2_ttf, in one style (SDL2_ttf's style bits, synthesised bold or
// italic). Measures in ems, measured once at a large reference size so layout is exact at every size, and
// rasterises glyphs at any pixel size.
class FontFace {
public:
    // Fails with SDL2_ttf's reason when it cannot open the face.
    static Result<std::unique_ptr<FontFace>> Open(const std::filesystem::path& file, int faceIndex,
                                                  int ttfStyle, int id);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int Id() const { return id; }
    bool Provides(char32_t codePoint) const;

    // Advance of `codePoint` in ems; 0 for line breaks and other control characters.
    float AdvanceEm(char32_t codePoint);
    float AscentEm() const { return ascentEm; }
    float DescentEm() const { return descentEm; }  // positive, below the baseline
    float LineHeightEm() const { return lineHeightEm; }

    GlyphBitmap Rasterise(char32_t codePoint, int pixelSize);

private:
    FontFace(_TTF_Font* metricsFont, _TTF_Font* renderFont, int id);
    float MeasureAdvanceEm(char32_t codePoint) const;

    static constexpr int ReferencePixelSize = 256;

    _TTF_Font* metricsFont;  // fixed at the reference size
    _TTF_Font* renderFont;   // resized for each rasterisation
    int renderPixelSize;
    int id;
    float ascentEm = 0;
    float descentEm = 0;
    float lineHeightEm = 0;
    std::array<float, 128> asciiAdvances{};
    std::unordered_map<char32_t, float> advances;
};

}  // namespace Engine::Sdl
