/*
 * An RGBA colour value, opaque white by default, that lists its fields by name for record code.
 */
#pragma once

#include <tuple>

#include "Engine/Core/RecordJson.h"

namespace Engine {

// Red, green, blue, alpha in 0..1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;

    static const Color White;
    static const Color Clear;  // transparent black

    // Pairs each name with its member pointer; a new channel must be added here too.
    static constexpr auto Fields() {
        return std::tuple{Field("r", &Color::r), Field("g", &Color::g), Field("b", &Color::b),
                          Field("a", &Color::a)};
    }
};

// Defined outside the struct because Color is still incomplete inside its own body.
inline constexpr Color Color::White{1, 1, 1, 1};
inline constexpr Color Color::Clear{0, 0, 0, 0};

}  // namespace Engine
