/*
 * Turns picture files and pixels made at run time into SDL textures and keeps the copies within a
 * byte budget. A lookup goes by the texture's address; on a miss the pixels are decoded or
 * uploaded, optionally widened by one column and row, and handed to the renderer. Each entry holds
 * a weak owner, so the cache never keeps a picture alive, and a frame stamp that decides what may
 * be evicted. The sweep belongs after a frame's lookups, because it evicts by that stamp and then
 * advances the frame number.
 */
#include "Engine/Backend/Sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Utf8Path.h"

namespace Engine::Sdl {
namespace {

// Converts a 0..1 position in the picture to one in its texture, which may be a texel larger. For
// size 100 in a texture of 101, t = 1 gives 100/101, or 101/101 with atEnd, so a span's end also
// takes in the duplicated edge texel. Without a texture size, t passes through and the division by
// zero is avoided.
float MapCoordinate(float t, bool atEnd, int size, int textureSize) {
    if (textureSize <= 0) return t;
    const float texel = t * static_cast<float>(size) + (atEnd && textureSize > size ? 1.0f : 0.0f);
    // SDL refuses geometry whose coordinates leave 0..1 by even a rounding error.
    return std::clamp(texel / static_cast<float>(textureSize), 0.0f, 1.0f);
}

}  // namespace

float TextureCache::CachedTexture::MapU(float u, bool atEnd) const {
    return MapCoordinate(u, atEnd, width, textureWidth);
}

float TextureCache::CachedTexture::MapV(float v, bool atEnd) const {
    return MapCoordinate(v, atEnd, height, textureHeight);
}

TextureCache::TextureCache(SDL_Renderer* renderer, bool extendSpans)
    : renderer(renderer), extendSpans(extendSpans) {}

// The renderer must still exist here, since SDL_DestroyRenderer frees its textures itself.
TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries) {
        if (entry.cached.texture != nullptr) SDL_DestroyTexture(entry.cached.texture);
    }
}

TextureCache::CachedTexture TextureCache::Get(const TexturePtr& texture) {
    if (!texture) return {};
    auto found = entries.find(texture.get());
    // A different owner means a new texture took a freed one's address.
    if (found != entries.end() && found->second.owner.lock() == texture) {
        found->second.lastDrawnFrame = frame;
        return found->second.cached;
    }
    // Dropping the stale entry first frees its address as a key; emplace would otherwise leave the
    // old entry in place.
    if (found != entries.end()) Drop(found);
    // Pictures let go of since the last sweep give their pixels back before new ones are made.
    DropExpired();
    CachedTexture created = Create(*texture);
    // A failed creation is stored too, so later frames don't decode the same picture again.
    Entry entry{texture, created, 0, frame};
    // Four bytes per texel, counted on the extended size: a 1920 x 1080 picture widened to 1921 x
    // 1081 costs 8,306,404 bytes.
    entry.bytes = std::int64_t{created.textureWidth} * created.textureHeight * 4;
    pixelBytes += entry.bytes;
    entries.emplace(texture.get(), entry);
    return created;
}

// Keeps pixelBytes equal to the sum over the entries. The iterator is invalid afterwards.
void TextureCache::Drop(Entries::iterator entry) {
    if (entry->second.cached.texture != nullptr) SDL_DestroyTexture(entry->second.cached.texture);
    pixelBytes -= entry->second.bytes;
    entries.erase(entry);
}

void TextureCache::Sweep() {
    // Must run before the frame number advances, or the copies just drawn would count as old and
    // be evictable.
    KeepToBudget();
    ++frame;
    if (++framesSinceSweep < 60) return;
    framesSinceSweep = 0;
    DropExpired();
}

void TextureCache::DropExpired() {
    for (auto entry = entries.begin(); entry != entries.end();) {
        // Taken before Drop, which invalidates the current iterator.
        auto next = std::next(entry);
        if (entry->second.owner.expired()) Drop(entry);
        entry = next;
    }
}

// Copies drawn in this frame stay even over budget: they are on the screen.
void TextureCache::KeepToBudget() {
    if (pixelBytes <= budgetBytes) return;
    // Copies nobody owns go first, and before iterators are collected, so none of those points to
    // an erased entry.
    DropExpired();
    std::vector<Entries::iterator> evictable;
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        if (entry->second.lastDrawnFrame < frame) evictable.push_back(entry);
    }
    // Least recently drawn first; eviction stops as soon as the total fits.
    std::sort(evictable.begin(), evictable.end(),
              [](auto a, auto b) { return a->second.lastDrawnFrame < b->second.lastDrawnFrame; });
    for (auto entry : evictable) {
        if (pixelBytes <= budgetBytes) break;
        Drop(entry);
    }
}

TextureCache::CachedTexture TextureCache::Create(const Texture& texture) {
    SDL_Surface* pixels = !texture.file.empty() ? Decode(texture) : Upload(texture);
    if (pixels == nullptr) return {};
    CachedTexture cached;
    // The picture's own size is recorded before the extension, because MapU and MapV need both
    // sizes.
    cached.width = pixels->w;
    cached.height = pixels->h;
    if (extendSpans) {
        SDL_Surface* extended = WithExtraColumnAndRow(pixels);
        SDL_FreeSurface(pixels);
        pixels = extended;
        if (pixels == nullptr) return {};
    }
    cached.textureWidth = pixels->w;
    cached.textureHeight = pixels->h;
    cached.texture = SDL_CreateTextureFromSurface(renderer, pixels);
    SDL_FreeSurface(pixels);
    if (cached.texture == nullptr) {
        Log::Warning(Format("Could not make a {0} x {1} texture of {2}: {3}. Drawing a plain colour instead.",
                            cached.width, cached.height, texture.Name(), SDL_GetError()));
        return {};
    }
    SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
    return cached;
}

SDL_Surface* TextureCache::Decode(const Texture& texture) {
    const std::string file = Utf8FromPath(texture.file);
    SDL_Surface* decoded = IMG_Load(file.c_str());
    SDL_Surface* argb =
        decoded != nullptr ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    // Each path is reported once, even if it is decoded again after an eviction.
    if (argb == nullptr && reportedFiles.insert(file).second) {
        Log::Warning(Format("Could not decode picture {0}: {1}. Drawing a plain colour instead.", file,
                            decoded == nullptr ? IMG_GetError() : SDL_GetError()));
    }
    if (decoded != nullptr) SDL_FreeSurface(decoded);
    return argb;
}

SDL_Surface* TextureCache::Upload(const Texture& texture) {
    const std::size_t expected =
        static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4;
    // The size tests come before the comparison, so a product wrapped by a negative size is never
    // relied on.
    if (texture.width <= 0 || texture.height <= 0 || texture.rgba.size() < expected) {
        if (reportedFiles.insert("made:" + texture.resourcePath).second) {
            Log::Warning(Format(
                "Texture {0} has no pixels for its size {1} x {2}. Drawing a plain colour instead.",
                texture.resourcePath.empty() ? std::string("(made at run time)") : texture.resourcePath,
                texture.width, texture.height));
        }
        return nullptr;
    }
    // The pixels are only read: the surface borrows them for the conversion.
    SDL_Surface* borrowed =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture.rgba.data()), texture.width,
                                           texture.height, 32, texture.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* argb =
        borrowed != nullptr ? SDL_ConvertSurfaceFormat(borrowed, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (borrowed != nullptr) SDL_FreeSurface(borrowed);
    return argb;
}

// Expects a non-empty surface of four-byte pixels, and leaves freeing it to the caller, also on
// failure.
SDL_Surface* TextureCache::WithExtraColumnAndRow(SDL_Surface* surface) const {
    SDL_Surface* extended =
        SDL_CreateRGBSurfaceWithFormat(0, surface->w + 1, surface->h + 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (extended == nullptr) return nullptr;
    // Blending would scale colours by alpha on the blank target: 200 at half alpha would arrive as
    // about 100.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(surface, nullptr, extended, nullptr);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(extended->pixels) + y * extended->pitch);
        row[surface->w] = row[surface->w - 1];
    }
    // Copied after the column is filled, so the new row's corner texel is set as well. Offsets use
    // the pitch because rows may be padded.
    const auto* last = static_cast<const Uint8*>(extended->pixels) + (surface->h - 1) * extended->pitch;
    SDL_memcpy(static_cast<Uint8*>(extended->pixels) + surface->h * extended->pitch, last,
               static_cast<std::size_t>(extended->w) * 4);
    return extended;
}

}  // namespace Engine::Sdl
