/*
 * Converts between picture files and tightly packed RGBA bytes, using SDL surfaces as the step
 * between. Both file functions hold the SDL libraries for the length of the call, so a caller need
 * not have started them.
 */
#include "Engine/Backend/Sdl/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "Engine/Backend/Sdl/SdlLibraries.h"
#include "Engine/Core/Utf8Path.h"

namespace Engine::Sdl {

std::array<std::uint8_t, 4> Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Widened before multiplying, so large pictures do not overflow int. At width 10, pixel 3,2
    // starts at byte (2 * 10 + 3) * 4 = 92.
    const std::size_t offset = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
    return {rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]};
}

std::optional<Picture> ReadPicture(const std::filesystem::path& file) {
    SdlLibraries libraries;
    SDL_Surface* decoded = IMG_Load(Utf8FromPath(file).c_str());
    if (decoded == nullptr) return std::nullopt;
    // RGBA32 means bytes in the order red, green, blue, alpha on either endianness, which is the
    // order Picture promises.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (rgba == nullptr) return std::nullopt;
    Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row because a surface's pitch may be wider than its pixels, while Picture has
    // no padding.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(picture.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

// Refuses a buffer shorter than its stated size, which SDL would read past the end.
bool WritePng(const std::filesystem::path& file, const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() < static_cast<std::size_t>(picture.width) * picture.height * 4) {
        return false;
    }
    SdlLibraries libraries;
    // The surface borrows the vector's memory: saving only reads it, and freeing the surface
    // leaves it alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                           picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    const bool written = IMG_SavePNG(surface, Utf8FromPath(file).c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}

}  // namespace Engine::Sdl
