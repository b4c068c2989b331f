#pragma once

#include <filesystem>
#include <optional>

namespace Engine::Sdl {

// A face of a font file on this system.
struct SystemFace {
    std::filesystem::path file;
    int faceIndex = 0;
};

// Finds the built-in default font on the system through fontconfig: a sans-serif face for Simplified
// Chinese that really covers CJK ideographs and Latin letters. `bold` asks for its bold weight and gives
// nothing when the system has no real bold face of a CJK font (the caller then emboldens the regular one).
std::optional<SystemFace> FindDefaultFont(bool bold);

}  // namespace Engine::Sdl
