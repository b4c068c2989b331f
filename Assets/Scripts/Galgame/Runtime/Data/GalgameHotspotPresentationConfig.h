#pragma once

#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Galgame/Runtime/Core/NovelHotspot.h"
#include "Galgame/Runtime/Data/GalgameHotspotPresentationEntry.h"

namespace GalgameFramework {

// The author's adjustments of the script's hotspots, matched by target label, and the opacity of hotspot
// pictures (faintly visible while `debugVisible` is set).
class GalgameHotspotPresentationConfig {
public:
    static constexpr std::string_view DefaultResourcePath = "Galgame/Config/HotspotConfig";

    std::string configVersion = "1";
    bool debugVisible = false;
    float buttonAlpha = 0.001f;
    float debugButtonAlpha = 0.18f;
    // When set, a hotspot without a picture lights its area in white at `hoverHighlightAlpha` while the
    // pointer is over it (a little more while pressed).
    bool hoverHighlight = false;
    float hoverHighlightAlpha = 0.16f;
    std::vector<GalgameHotspotPresentationEntry> hotspots;

    // Loads the config at `resourcePath` (blank: the default path); never fails. Without a usable file
    // every hotspot keeps its script values.
    static GalgameHotspotPresentationConfig Load(std::string_view resourcePath);

    // No entries and the default opacities.
    static GalgameHotspotPresentationConfig CreateDefault();

    // Repairs every entry and the two opacities.
    GalgameHotspotPresentationConfig& WithDefaults();

    // Adjusted copies of `sourceHotspots`, in their order, without the ones an entry switches off. The
    // parsed hotspots are never changed. Warns when a non-empty group comes out empty.
    std::vector<NovelHotspot> ResolveHotspots(std::span<const NovelHotspot> sourceHotspots) const;

    // The opacity of hotspot pictures, in 0..1.
    float ResolveButtonAlpha() const;

    // The first entry whose id equals the trimmed `id` ignoring case; nullptr for none.
    const GalgameHotspotPresentationEntry* FindHotspot(std::string_view id) const;

    // A copy of `source` with what `entry` (nullptr: nothing) changes.
    static NovelHotspot CreateResolvedHotspot(const NovelHotspot& source,
                                              const GalgameHotspotPresentationEntry* entry);

    bool operator==(const GalgameHotspotPresentationConfig&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Engine::Field("configVersion", &GalgameHotspotPresentationConfig::configVersion),
            Engine::Field("debugVisible", &GalgameHotspotPresentationConfig::debugVisible),
            Engine::Field("buttonAlpha", &GalgameHotspotPresentationConfig::buttonAlpha),
            Engine::Field("debugButtonAlpha", &GalgameHotspotPresentationConfig::debugButtonAlpha),
            Engine::Field("hoverHighlight", &GalgameHotspotPresentationConfig::hoverHighlight),
            Engine::Field("hoverHighlightAlpha", &GalgameHotspotPresentationConfig::hoverHighlightAlpha),
            Engine::Field("hotspots", &GalgameHotspotPresentationConfig::hotspots),
        };
    }
};

}  // namespace GalgameFramework
