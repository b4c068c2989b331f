#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "Engine/Core/RecordJson.h"
#include "Engine/Text/Font.h"

namespace Engine {

// Where a text block sits in its rectangle: upper/middle/lower × left/center/right.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Wrap breaks lines at the rectangle's width; Overflow lets lines run past it.
enum class HorizontalWrapMode { Wrap, Overflow };

// Truncate drops lines that do not fit the rectangle's height; Overflow keeps them all.
enum class VerticalWrapMode { Truncate, Overflow };

// 0 for left, 0.5 for center, 1 for right.
constexpr float HorizontalFraction(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
// 1 for upper, 0.5 for middle, 0 for lower.
constexpr float VerticalFraction(TextAnchor anchor) {
    return 1.0f - static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array<std::pair<TextAnchor, std::string_view>, 9> values{{
        {TextAnchor::UpperLeft, "UpperLeft"},
        {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},
        {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"},
        {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},
        {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"},
    }};
};

template <>
struct EnumNames<HorizontalWrapMode> {
    static constexpr std::array<std::pair<HorizontalWrapMode, std::string_view>, 2> values{{
        {HorizontalWrapMode::Wrap, "Wrap"},
        {HorizontalWrapMode::Overflow, "Overflow"},
    }};
};

template <>
struct EnumNames<VerticalWrapMode> {
    static constexpr std::array<std::pair<VerticalWrapMode, std::string_view>, 2> values{{
        {VerticalWrapMode::Truncate, "Truncate"},
        {VerticalWrapMode::Overflow, "Overflow"},
    }};
};

template <>
struct EnumNames<FontStyle> {
    static constexpr std::array<std::pair<FontStyle, std::string_view>, 4> values{{
        {FontStyle::Normal, "Normal"},
        {FontStyle::Bold, "Bold"},
        {FontStyle::Italic, "Italic"},
        {FontStyle::BoldAndItalic, "BoldAndItalic"},
    }};
};

}  // namespace Engine
