#pragma once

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

    CachedTexture Get(const TexturePtr& texture);

    // Drops the copies of textures that no longer exist. Called once a frame.
    void Sweep();

    int Size() const { return static_cast<int>(entries.size()); }

private:
    struct Entry {
        std::weak_ptr<const Texture> owner;
        CachedTexture cached;
    };

    CachedTexture Create(const Texture& texture);
    SDL_Surface* Decode(const Texture& texture);
    SDL_Surface* Upload(const Texture& texture);
    SDL_Surface* WithExtraColumnAndRow(SDL_Surface* surface) const;

    SDL_Renderer* renderer;
    bool extendSpans;
    std::unordered_map<const Texture*, Entry> entries;
    std::set<std::string> reportedFiles;
    int framesSinceSweep = 0;
};

}  // namespace Engine::Sdl
