/*
 * Lays an author's JSON overrides over the hotspots parsed from a script, working on copies.
 * ResolveHotspots looks up an entry by each hotspot's target label, drops the hotspot if that
 * entry is disabled, and otherwise has CreateResolvedHotspot merge the two. A hotspot with no
 * entry passes through unchanged.
 */
#include "Galgame/Runtime/Data/GalgameHotspotPresentationConfig.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Galgame/Runtime/Data/GalgameJsonConfigLoader.h"

namespace GalgameFramework {

namespace {

constexpr float DefaultButtonAlpha = 0.001f;
constexpr float DefaultDebugButtonAlpha = 0.18f;

constexpr GalgameJsonConfigFile ConfigFile{
    GalgameHotspotPresentationConfig::DefaultResourcePath,
    "Missing hotspot config at Resources/{0}.json. Script hotspot values will be used.",
    "Failed to parse hotspot config Resources/{0}.json. {1}",
};

}  // namespace

GalgameHotspotPresentationConfig GalgameHotspotPresentationConfig::Load(std::string_view resourcePath) {
    return LoadJsonConfig<GalgameHotspotPresentationConfig>(resourcePath, ConfigFile);
}

GalgameHotspotPresentationConfig GalgameHotspotPresentationConfig::CreateDefault() {
    return {};
}

GalgameHotspotPresentationConfig& GalgameHotspotPresentationConfig::WithDefaults() {
    for (GalgameHotspotPresentationEntry& entry : hotspots) entry.ApplyDefaults();
    // Zero is kept here but replaced for the debug alpha below, so pictures may be fully
    // transparent in normal play yet still show in debug mode. Values above 1 stay as they are
    // until ResolveButtonAlpha clamps them.
    if (buttonAlpha < 0) buttonAlpha = DefaultButtonAlpha;
    if (debugButtonAlpha <= 0) debugButtonAlpha = DefaultDebugButtonAlpha;
    return *this;
}

// The result points into `hotspots`, so it must not be kept across a change to that vector.
const GalgameHotspotPresentationEntry* GalgameHotspotPresentationConfig::FindHotspot(
    std::string_view id) const {
    if (Engine::IsNullOrWhiteSpace(id)) return nullptr;
    // Only the argument is trimmed; an entry's id is compared as stored.
    std::string_view key = Engine::TrimView(id);
    for (const GalgameHotspotPresentationEntry& entry : hotspots) {
        if (Engine::EqualsIgnoreCase(entry.id, key)) return &entry;
    }
    return nullptr;
}

std::vector<NovelHotspot> GalgameHotspotPresentationConfig::ResolveHotspots(
    std::span<const NovelHotspot> sourceHotspots) const {
    std::vector<NovelHotspot> result;
    result.reserve(sourceHotspots.size());
    for (const NovelHotspot& hotspot : sourceHotspots) {
        const GalgameHotspotPresentationEntry* entry = FindHotspot(hotspot.targetLabel);
        if (entry != nullptr && !entry->enabled) continue;
        result.push_back(CreateResolvedHotspot(hotspot, entry));
    }
    // A group that was empty from the start is no cause for a warning.
    if (!sourceHotspots.empty() && result.empty()) {
        Engine::Log::Warning(
            "All hotspots in the current group are disabled by HotspotConfig. The story may wait for an "
            "unreachable click.");
    }
    return result;
}

NovelHotspot GalgameHotspotPresentationConfig::CreateResolvedHotspot(
    const NovelHotspot& source, const GalgameHotspotPresentationEntry* entry) {
    NovelHotspot resolved = source;
    if (entry == nullptr) return resolved;
    // An entry loaded without a name arrives here carrying its id, which then replaces the script
    // text.
    if (!Engine::IsNullOrWhiteSpace(entry->displayName)) resolved.text = entry->displayName;
    // Placement is all or nothing: with width 200 and height 0, the script's x and y stay as well.
    if (entry->width > 0 && entry->height > 0) {
        resolved.x = entry->x;
        resolved.y = entry->y;
        resolved.width = entry->width;
        resolved.height = entry->height;
    }
    if (!Engine::IsNullOrWhiteSpace(entry->spriteResourcePath))
        resolved.spriteResourcePath = entry->spriteResourcePath;
    // Zero counts as a set value; the entry's default of -1 does not.
    if (entry->buttonAlpha >= 0) resolved.buttonAlpha = entry->buttonAlpha;
    // These two have no unset value, so any matching entry overrides the script, if only with its
    // defaults of true and 0.
    resolved.preserveSpriteAspect = entry->preserveSpriteAspect;
    resolved.rotationZ = entry->rotationZ;
    return resolved;
}

float GalgameHotspotPresentationConfig::ResolveButtonAlpha() const {
    return std::clamp(debugVisible ? debugButtonAlpha : buttonAlpha, 0.0f, 1.0f);
}

}  // namespace GalgameFramework
