/*
 * Holds the rules for picking a renderer as pure functions of the requested name and what is known
 * of the hardware.
 */
#include "Engine/Backend/Sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>

namespace Engine::Sdl {
namespace {

bool IsSoftwareName(std::string_view name) {
    constexpr std::string_view Software = "software";
    // The whole name must match, in any letter case. The cast matters because tolower is undefined
    // for negative char values.
    return std::equal(name.begin(), name.end(), Software.begin(), Software.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

RendererChoice::First RendererChoice::Initial(std::string_view requested, bool hasGpuDevice) {
    if (IsSoftwareName(requested)) return First::Software;
    if (!requested.empty()) return First::Accelerated;
    return hasGpuDevice ? First::Accelerated : First::Software;
}

bool RendererChoice::KeepAccelerated(std::string_view requested, bool rasterisesInSoftware) {
    // An explicit request outranks the speed rule; only an unnamed renderer is dropped for
    // rasterising in software.
    return !requested.empty() || !rasterisesInSoftware;
}

}  // namespace Engine::Sdl
