#pragma once

#include <tuple>

#include "Engine/Core/RecordJson.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

// A picture stretched over the node's rectangle, tinted by `color`; without a picture, a plain colour.
// `preserveAspect` keeps the picture's aspect, fitted inside the rectangle towards the node's pivot (hits
// still use the whole rectangle).
class Image : public Graphic {
public:
    SpritePtr sprite;
    bool preserveAspect = false;

    Kind GraphicKind() const override { return Kind::Image; }
    float PreferredWidth() const override { return sprite != nullptr ? sprite->Width() : 0; }
    float PreferredHeight() const override { return sprite != nullptr ? sprite->Height() : 0; }

    static constexpr auto Fields() {
        return std::tuple{Field("sprite", &Image::sprite), Field("color", &Image::color),
                          Field("preserveAspect", &Image::preserveAspect),
                          Field("raycastTarget", &Image::raycastTarget)};
    }
};

}  // namespace Engine
