#pragma once

#include <string>

#include "Engine/Render/Sprite.h"

namespace GalgameFramework {

// One entry of an opening animation manifest: the picture for one layer, named exactly (case-sensitive).
struct GalgameOpeningAnimationLayerAsset {
    std::string layerName;
    Engine::SpritePtr sprite;
};

}  // namespace GalgameFramework
