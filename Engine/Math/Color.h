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

    static constexpr auto Fields() {
        return std::tuple{Field("r", &Color::r), Field("g", &Color::g), Field("b", &Color::b), Field("a", &Color::a)};
    }
};

}  // namespace Engine
