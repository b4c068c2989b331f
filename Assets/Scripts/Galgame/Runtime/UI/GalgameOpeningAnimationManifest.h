#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Engine/Render/Sprite.h"
#include "Galgame/Runtime/UI/GalgameOpeningAnimationLayerAsset.h"

namespace GalgameFramework {

// A config record asset that supplies opening animation pictures by layer name, for layers the resource
// folder does not hold. In the file each layer names its picture by resource path:
//
//     {"layers": [{"layerName": "text1", "sprite": "Galgame/OpeningAnimation/Cards/first"}]}
class GalgameOpeningAnimationManifest {
public:
    std::vector<GalgameOpeningAnimationLayerAsset> layers;

    // The picture of the first entry named exactly `layerName` (which may itself be null); null for a blank
    // name or when no entry matches.
    Engine::SpritePtr ResolveSprite(std::string_view layerName) const;

    // The manifest asset at `resourcePath` in the current resource store, its pictures loaded; null when
    // there is none, silently, or when it does not read, with a warning naming the file. An entry whose
    // picture is missing is kept without one.
    static std::shared_ptr<const GalgameOpeningAnimationManifest> LoadAsset(std::string_view resourcePath);
};

}  // namespace GalgameFramework
