#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "Engine/Render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace Engine::Sdl {

// The renderer's copy of each texture: a picture file decoded by SDL2_image, or pixels made at run time
// uploaded as they are. A picture that does not decode logs one warning per file and gives null, and the
// quad draws as a plain colour. Entries of textures nobody holds any more are dropped.
//
// The copies' pixels are held to a budget: when they add up to more than it, the copies not drawn in the
// current frame go, least recently drawn first, and a picture drawn again later is decoded (or its made
// pixels uploaded) again.
//
// SDL's software renderer maps a span of N pixels onto N - 1 texels, so it loses the last texel of every
// span (a 2 × 1 picture would draw its first pixel only). For it, each texture gets one extra column and row
// (copies of the last ones) and the end of every span is moved one texel on; see CachedTexture::Map.
class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, bool extendSpans);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct CachedTexture {
        SDL_Texture* texture = nullptr;  // null: draw a plain colour
        int width = 0, height = 0;       // the picture's pixels
        int textureWidth = 0, textureHeight = 0;

        // Texture coordinates for the renderer from the picture's 0..1 coordinates; `atEnd` says whether
        // the coordinate closes its span (the larger of the quad's values on that axis).
        float MapU(float u, bool atEnd) const;
        float MapV(float v, bool atEnd) const;
    };

    static constexpr std::int64_t DefaultBudgetBytes = std::int64_t{256} << 20;

    CachedTexture Get(const TexturePtr& texture);

    // Ends a frame: drops the copies of textures that no longer exist, and the least recently drawn copies
    // while the pixels are over budget. Called once a frame, after drawing.
    void Sweep();

    void SetBudgetBytes(std::int64_t bytes) { budgetBytes = bytes; }
    int Size() const { return static_cast<int>(entries.size()); }
    std::int64_t PixelBytes() const { return pixelBytes; }

private:
    struct Entry {
        std::weak_ptr<const Texture> owner;
        CachedTexture cached;
        std::int64_t bytes = 0;
        std::int64_t lastDrawnFrame = 0;
    };
    using Entries = std::unordered_map<const Texture*, Entry>;

    CachedTexture Create(const Texture& texture);
    void Drop(Entries::iterator entry);
    void DropExpired();
    void KeepToBudget();
    SDL_Surface* Decode(const Texture& texture);
    SDL_Surface* Upload(const Texture& texture);
    SDL_Surface* WithExtraColumnAndRow(SDL_Surface* surface) const;

    SDL_Renderer* renderer;
    bool extendSpans;
    Entries entries;
    std::set<std::string> reportedFiles;
    int framesSinceSweep = 0;
    std::int64_t frame = 0;
    std::int64_t pixelBytes = 0;
    std::int64_t budgetBytes = DefaultBudgetBytes;
};

}  // namespace Engine::Sdl
