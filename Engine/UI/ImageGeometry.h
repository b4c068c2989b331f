#pragma once

#include <array>

#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Render/Sprite.h"

namespace Engine {

// The part of `rect` a picture of aspect `aspect` (width / height) covers when it keeps its aspect: as
// large as fits, shrunk towards the pivot (a fraction of the rectangle), so a picture hung from its top or
// standing on its bottom stays there. A non-positive aspect or an empty rectangle gives `rect` unchanged.
Rect FitPreservingAspect(const Rect& rect, Vector2 pivot, float aspect);

// Texture coordinates of the sprite's corners (bottom-left, bottom-right, top-right, top-left), from the
// texture's top-left corner in 0..1. The whole texture when the sprite or its texture has no size.
std::array<Vector2, 4> SpriteUvs(const Sprite& sprite);

// The corners (bottom-left, bottom-right, top-right, top-left) of a local rectangle.
std::array<Vector2, 4> RectCorners(const Rect& rect);

}  // namespace Engine
