#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A picture file of the resource store, or pixels made at run time. Headless runs know only the size.
struct Texture {
    std::string resourcePath;    // resource path, without extension; empty for a made texture
    std::filesystem::path file;  // the file it decodes from; empty for a made texture
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // pixels of a made texture, row by row from the top, 4 bytes each

    std::string Name() const;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace Engine
