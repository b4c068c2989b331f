#pragma once

#include "Engine/Backend/Sdl/FontLibrary.h"
#include "Engine/Backend/Sdl/SdlLibraries.h"
#include "Engine/Backend/Sdl/TtfFontMetrics.h"
#include "Engine/Core/ScopedCurrent.h"

namespace Engine::Sdl {

// What every use of the backend shares: SDL and its libraries started, the fonts, and real glyph
// metrics installed as the current font metrics for as long as it lives.
class SdlBackend {
public:
    SdlBackend() : metrics(fonts), installed(metrics) {}
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    FontLibrary& Fonts() { return fonts; }
    FontMetrics& Metrics() { return metrics; }

private:
    SdlLibraries libraries;
    FontLibrary fonts;
    TtfFontMetrics metrics;
    ScopedCurrent<FontMetrics> installed;
};

}  // namespace Engine::Sdl
