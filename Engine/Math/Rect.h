#pragma once

#include <algorithm>
#include <tuple>

#include "Engine/Core/RecordJson.h"
#include "Engine/Math/Vector2.h"

namespace Engine {

// An axis-aligned rectangle: the lower-left corner and the size (y grows upwards).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax();
    }
    constexpr bool operator==(const Rect&) const = default;

    // The overlap of two rectangles (zero size when they do not meet).
    static Rect Intersect(const Rect& a, const Rect& b) {
        float left = std::max(a.x, b.x);
        float bottom = std::max(a.y, b.y);
        float right = std::min(a.XMax(), b.XMax());
        float top = std::min(a.YMax(), b.YMax());
        return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }

    static constexpr auto Fields() {
        return std::tuple{Field("x", &Rect::x), Field("y", &Rect::y), Field("width", &Rect::width),
                          Field("height", &Rect::height)};
    }
};

}  // namespace Engine
