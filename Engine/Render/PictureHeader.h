#pragma once

#include <filesystem>
#include <optional>

namespace Engine {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The pixel size a PNG or JPEG file declares in its header, read without decoding any pixels.
// nullopt when the file cannot be read or is neither a PNG nor a JPEG with a frame header.
std::optional<PictureSize> ReadPictureSize(const std::filesystem::path& file);

}  // namespace Engine
