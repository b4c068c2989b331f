#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace Engine::Sdl {

// Pixels in memory: rows from the top, 4 bytes each (red, green, blue, alpha).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::array<std::uint8_t, 4> At(int x, int y) const;
};

// Decodes a PNG or JPEG file; nullopt when it does not decode.
std::optional<Picture> ReadPicture(const std::filesystem::path& file);

// Writes `picture` as PNG; false when it cannot be written.
bool WritePng(const std::filesystem::path& file, const Picture& picture);

}  // namespace Engine::Sdl
