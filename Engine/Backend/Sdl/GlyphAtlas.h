#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Engine/Backend/Sdl/FontLibrary.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace Engine::Sdl {

// A glyph's place in the atlas. `page` is -1 for a glyph without ink.
struct AtlasGlyph {
    int page = -1;
    int x = 0, y = 0, width = 0, height = 0;  // in page pixels
    int left = 0;                             // pixels right of the pen to the bitmap's left edge
    int top = 0;                              // pixels above the baseline to the bitmap's top edge
};

// Glyph bitmaps of one renderer, rasterised once per face, pixel size and code point and packed into a
// few large textures, so text that changes every frame (a typewriter) draws from the same textures and
// creates none. When every page is full the atlas starts over.
class GlyphAtlas {
public:
    static constexpr int PageSize = 1024;
    static constexpr int MaxPages = 8;
    static constexpr int MaxPixelSize = 512;  // larger text is drawn scaled up from this size

    GlyphAtlas(SDL_Renderer* renderer, FontLibrary& fonts);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph, rasterised on first use. A reset (Stats().resets) may move glyphs found before.
    AtlasGlyph Find(FontFace* face, FontStyle style, int pixelSize, char32_t codePoint);
    SDL_Texture* PageTexture(int page) const;

    struct Statistics {
        int texturesCreated = 0;
        int glyphsRasterised = 0;
        int resets = 0;
    };
    const Statistics& Stats() const { return stats; }

private:
    struct Page {
        SDL_Surface* pixels = nullptr;
        SDL_Texture* texture = nullptr;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };

    AtlasGlyph Insert(const GlyphBitmap& bitmap);
    bool Reserve(Page& page, int width, int height, int& x, int& y);
    bool AddPage();
    void Reset();

    SDL_Renderer* renderer;
    FontLibrary& fonts;
    std::vector<Page> pages;
    int currentPage = 0;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs;
    Statistics stats;
};

}  // namespace Engine::Sdl
