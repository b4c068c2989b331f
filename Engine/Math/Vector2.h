/*
 * A pair of floats with componentwise arithmetic, passed by value, that lists its fields by name
 * for record code.
 */
#pragma once

#include <tuple>

#include "Engine/Core/RecordJson.h"

namespace Engine {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Compares exactly, without tolerance, so results rounded along different paths may count as
    // unequal.
    constexpr bool operator==(const Vector2&) const = default;

    static constexpr auto Fields() { return std::tuple{Field("x", &Vector2::x), Field("y", &Vector2::y)}; }
};

}  // namespace Engine
