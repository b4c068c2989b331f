#pragma once

#include <string>
#include <tuple>

#include "Engine/Core/RecordJson.h"

namespace GalgameFramework {

// An author's adjustment of the script hotspot whose target label is `id`: switch it off, rename, move
// and resize it, or change its picture, opacity, aspect rule and rotation.
struct GalgameHotspotPresentationEntry {
    std::string id;
    std::string displayName;
    bool enabled = true;
    float x = 0;
    float y = 0;
    float width = 0;  // the placement applies only when width and height are both positive
    float height = 0;
    std::string spriteResourcePath;
    float buttonAlpha = -1;  // negative: the hotspot keeps its own opacity
    bool preserveSpriteAspect = true;
    float rotationZ = 0;

    // A blank display name becomes the id.
    void ApplyDefaults();

    bool operator==(const GalgameHotspotPresentationEntry&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Engine::Field("id", &GalgameHotspotPresentationEntry::id),
            Engine::Field("displayName", &GalgameHotspotPresentationEntry::displayName),
            Engine::Field("enabled", &GalgameHotspotPresentationEntry::enabled),
            Engine::Field("x", &GalgameHotspotPresentationEntry::x),
            Engine::Field("y", &GalgameHotspotPresentationEntry::y),
            Engine::Field("width", &GalgameHotspotPresentationEntry::width),
            Engine::Field("height", &GalgameHotspotPresentationEntry::height),
            Engine::Field("spriteResourcePath", &GalgameHotspotPresentationEntry::spriteResourcePath),
            Engine::Field("buttonAlpha", &GalgameHotspotPresentationEntry::buttonAlpha),
            Engine::Field("preserveSpriteAspect", &GalgameHotspotPresentationEntry::preserveSpriteAspect),
            Engine::Field("rotationZ", &GalgameHotspotPresentationEntry::rotationZ),
        };
    }
};

}  // namespace GalgameFramework
