#pragma once

#include <string_view>

namespace Engine::Sdl {

// Which SDL renderer a window asks for, decided apart from SDL so the rules can be checked anywhere.
// Machines with graphics hardware get an accelerated renderer (Direct3D on Windows, Metal on macOS,
// OpenGL or OpenGL ES elsewhere, WebGL in a browser), with vertical sync; machines without it, and
// accelerated renderers that turn out to rasterise in software, get SDL's own software renderer, which
// is faster there. SDL_RENDER_DRIVER names one instead: "software", or an accelerated renderer kept even
// when it rasterises in software.
struct RendererChoice {
    enum class First { Software, Accelerated };

    // `requested`: SDL_RENDER_DRIVER ("" when unset); `hasGpuDevice`: the system shows graphics hardware.
    static First Initial(std::string_view requested, bool hasGpuDevice);
    // Whether an accelerated renderer SDL made is kept, knowing whether it rasterises in software.
    static bool KeepAccelerated(std::string_view requested, bool rasterisesInSoftware);
};

}  // namespace Engine::Sdl
