#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The pixel size a PNG or JPEG file declares in its header, read without decoding any pixels.
// nullopt when the file cannot be read or is neither a PNG nor a JPEG with a frame header.
std::optional<PictureSize> ReadPictureSize(const std::filesystem::path& file);

// The largest picture a game may hold: decoding one costs 4 bytes a pixel, so a small file declaring a huge
// size would cost gigabytes before anything is shown.
inline constexpr int MaxPictureSide = 16384;
inline constexpr std::int64_t MaxPicturePixels = std::int64_t{8192} * 8192;

// Why a picture of `size` is refused ("W × H pixels is larger than ..."); nullopt when it is within bounds.
std::optional<std::string> PictureSizeProblem(PictureSize size);

}  // namespace Engine
