#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

// A sound of the resource store (.ogg or .wav).
struct AudioClip {
    std::string resourcePath;
    std::filesystem::path file;
    std::string name;
    float lengthSeconds = 0;  // 0 when unknown
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Engine
