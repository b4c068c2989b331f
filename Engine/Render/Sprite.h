#pragma once

#include <memory>
#include <string>

#include "Engine/Math/Rect.h"
#include "Engine/Render/Texture.h"

namespace Engine {

// A picture drawn by an image: a region of a texture, in texture pixels from the texture's bottom-left.
struct Sprite {
    TexturePtr texture;
    Rect pixelRect;  // the whole texture for a sprite made from it
    std::string name;

    float Width() const { return pixelRect.width; }
    float Height() const { return pixelRect.height; }

    // A sprite covering the whole texture, named after it.
    static std::shared_ptr<const Sprite> FromTexture(TexturePtr texture);
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace Engine
