/*
 * Computes where a picture lies in its rectangle and which part of the texture it shows, with
 * corners and texture coordinates in matching order.
 */
#include "Engine/UI/ImageGeometry.h"

namespace Engine {

Rect FitPreservingAspect(const Rect& rect, Vector2 pivot, float aspect) {
    // The negated tests also catch NaN, which `<= 0` would let through to the divisions.
    if (!(aspect > 0) || !(rect.width > 0) || !(rect.height > 0)) return rect;
    Rect fitted = rect;
    // The rectangle is too wide: 200 by 100 with aspect 1 and pivot x 0.5 becomes 100 wide and
    // moves right by 50.
    if (rect.width / rect.height > aspect) {
        fitted.width = rect.height * aspect;
        fitted.x += (rect.width - fitted.width) * pivot.x;
    } else {
        fitted.height = rect.width / aspect;
        fitted.y += (rect.height - fitted.height) * pivot.y;
    }
    return fitted;
}

std::array<Vector2, 4> SpriteUvs(const Sprite& sprite) {
    const float textureWidth = sprite.texture != nullptr ? static_cast<float>(sprite.texture->width) : 0;
    const float textureHeight = sprite.texture != nullptr ? static_cast<float>(sprite.texture->height) : 0;
    const Rect& r = sprite.pixelRect;
    if (!(textureWidth > 0) || !(textureHeight > 0) || !(r.width > 0) || !(r.height > 0)) {
        return {Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}, Vector2{0, 0}};
    }
    const float left = r.x / textureWidth;
    const float right = r.XMax() / textureWidth;
    // `pixelRect` counts up from the texture's bottom, hence the flip: y 0 and height 32 in a
    // texture 64 high give bottom 1 and top 0.5.
    const float bottom = 1 - r.y / textureHeight;
    const float top = 1 - r.YMax() / textureHeight;
    return {Vector2{left, bottom}, Vector2{right, bottom}, Vector2{right, top}, Vector2{left, top}};
}

std::array<Vector2, 4> RectCorners(const Rect& rect) {
    return {Vector2{rect.x, rect.y}, Vector2{rect.XMax(), rect.y}, Vector2{rect.XMax(), rect.YMax()},
            Vector2{rect.x, rect.YMax()}};
}

}  // namespace Engine
