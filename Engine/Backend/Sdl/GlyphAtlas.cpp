/*
 * Turns a request for a character into a place on a texture page. A lookup tries the map first; a
 * miss rasterises the glyph, reserves room on the current page and copies the bitmap to that
 * page's surface and texture. Pages fill in order, and one left behind gets no more glyphs until a
 * reset. A reset clears the map and the pages together, because map entries are positions on those
 * pages.
 */
#include "Engine/Backend/Sdl/GlyphAtlas.h"

#include <SDL.h>

#include <algorithm>

namespace Engine::Sdl {
namespace {

constexpr int Padding = 1;  // transparent pixels between glyphs, so filtering never bleeds a neighbour in

// The code point takes the low 21 bits, the size starts at bit 21 and the face id at bit 32. That
// leaves 11 bits for the size, up to 2047, and Find clamps it to 512 first, so it cannot spill
// into the id.
std::uint64_t GlyphKey(const FontFace* face, int pixelSize, char32_t codePoint) {
    return (static_cast<std::uint64_t>(face->Id()) << 32) | (static_cast<std::uint64_t>(pixelSize) << 21) |
           (static_cast<std::uint64_t>(codePoint) & 0x1FFFFF);
}

}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, FontLibrary& fonts) : renderer(renderer), fonts(fonts) {}

// Must run while the renderer still exists, since SDL destroys a renderer's textures along with
// it.
GlyphAtlas::~GlyphAtlas() {
    for (Page& page : pages) {
        if (page.texture != nullptr) SDL_DestroyTexture(page.texture);
        if (page.pixels != nullptr) SDL_FreeSurface(page.pixels);
    }
}

SDL_Texture* GlyphAtlas::PageTexture(int page) const {
    return page >= 0 && page < static_cast<int>(pages.size()) ? pages[page].texture : nullptr;
}

AtlasGlyph GlyphAtlas::Find(FontFace* face, FontStyle style, int pixelSize, char32_t codePoint) {
    if (face == nullptr) return {};
    pixelSize = std::clamp(pixelSize, 1, MaxPixelSize);
    const std::uint64_t key = GlyphKey(face, pixelSize, codePoint);
    if (auto found = glyphs.find(key); found != glyphs.end()) return found->second;

    FontFace* drawing = fonts.FaceForGlyph(face, style, codePoint);
    GlyphBitmap bitmap = drawing->Rasterise(codePoint, pixelSize);
    ++stats.glyphsRasterised;
    AtlasGlyph glyph = Insert(bitmap);
    // A null surface means there is nothing to place, so only a bitmap that found no room leads to
    // a reset.
    if (glyph.page < 0 && bitmap.surface != nullptr) {
        // Every page is full: start over. Glyphs drawn earlier in this frame were already submitted.
        Reset();
        glyph = Insert(bitmap);
    }
    // Stored after any reset, which would have wiped the entry. Glyphs without ink are stored too,
    // so a space is not rasterised again.
    return glyphs.emplace(key, glyph).first->second;
}

AtlasGlyph GlyphAtlas::Insert(const GlyphBitmap& bitmap) {
    AtlasGlyph glyph;
    glyph.left = bitmap.left;
    glyph.top = bitmap.top;
    if (bitmap.surface == nullptr) return glyph;
    const int width = bitmap.surface->w;
    const int height = bitmap.surface->h;
    if (width + 2 * Padding > PageSize || height + 2 * Padding > PageSize) return glyph;

    int x = 0, y = 0;
    // currentPage may equal the page count, at the start or when all pages are full; then a page
    // is added or the insert gives up. After a reset the existing pages are refilled before a new
    // one is made.
    while (currentPage >= static_cast<int>(pages.size()) ||
           !Reserve(pages[currentPage], width, height, x, y)) {
        if (currentPage < static_cast<int>(pages.size())) ++currentPage;
        if (currentPage >= static_cast<int>(pages.size()) && !AddPage()) return glyph;
    }
    const int pageIndex = currentPage;
    Page& page = pages[pageIndex];
    SDL_Rect target{x, y, width, height};
    // Copies colour and alpha unchanged; blending onto the cleared page would multiply the colour
    // by its alpha and darken soft edges.
    SDL_SetSurfaceBlendMode(bitmap.surface, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(bitmap.surface, nullptr, page.pixels, &target);
    // SDL reads the upload from this pointer, one pitch per row, so it must point at the glyph's
    // own corner: with a pitch of 4096, x 22 and y 1 give byte 4184.
    const auto* first = static_cast<const Uint8*>(page.pixels->pixels) + y * page.pixels->pitch + x * 4;
    SDL_UpdateTexture(page.texture, &target, first, page.pixels->pitch);
    glyph.page = pageIndex;
    glyph.x = x;
    glyph.y = y;
    glyph.width = width;
    glyph.height = height;
    return glyph;
}

// Shelf packing: glyphs of a run have nearly the same height, so rows fill well.
// Every glyph keeps a free column and row on each side, the page's edges included.
bool GlyphAtlas::Reserve(Page& page, int width, int height, int& x, int& y) {
    if (page.shelfX + width + 2 * Padding > PageSize) {
        page.shelfY += page.shelfHeight;
        page.shelfX = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfY + height + 2 * Padding > PageSize) return false;
    x = page.shelfX + Padding;
    y = page.shelfY + Padding;
    // On a fresh page a 20 x 30 glyph lands at 1,1 and shelfX becomes 21; the next starts at x 22,
    // leaving column 21 free. The shelf height becomes 31, so the next row of glyphs starts at y
    // 32.
    page.shelfX += width + Padding;
    page.shelfHeight = std::max(page.shelfHeight, height + Padding);
    return true;
}

bool GlyphAtlas::AddPage() {
    if (static_cast<int>(pages.size()) >= MaxPages) return false;
    Page page;
    page.pixels = SDL_CreateRGBSurfaceWithFormat(0, PageSize, PageSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (page.pixels == nullptr) return false;
    SDL_FillRect(page.pixels, nullptr, 0);
    page.texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, PageSize, PageSize);
    if (page.texture == nullptr) {
        // Page has no destructor, so the surface is freed by hand here.
        SDL_FreeSurface(page.pixels);
        return false;
    }
    // A new texture's contents are undefined, so the cleared pixels are uploaded before any glyph.
    SDL_UpdateTexture(page.texture, nullptr, page.pixels->pixels, page.pixels->pitch);
    SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeLinear);
    ++stats.texturesCreated;
    pages.push_back(page);
    return true;
}

void GlyphAtlas::Reset() {
    ++stats.resets;
    glyphs.clear();
    for (Page& page : pages) {
        SDL_FillRect(page.pixels, nullptr, 0);
        SDL_UpdateTexture(page.texture, nullptr, page.pixels->pixels, page.pixels->pitch);
        page.shelfX = page.shelfY = page.shelfHeight = 0;
    }
    currentPage = 0;
}

}  // namespace Engine::Sdl
