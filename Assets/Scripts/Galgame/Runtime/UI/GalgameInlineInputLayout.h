#pragma once

#include <array>

#include "Engine/Math/Rect.h"

namespace GalgameFramework {

// Where the inline answer's parts sit on the picture shown behind it. The picture has a fixed aspect and is
// fitted, centred, into the input view's rectangle; every rectangle here is (x, y, width, height) in
// fractions of that picture area, x from its left edge, y from its bottom edge.
struct GalgameInlineInputLayout {
    // Picture width divided by picture height.
    static constexpr float ImageAspect = 1.2615117f;
    // The four digit boxes, in digit order.
    static constexpr std::array<Engine::Rect, 4> DigitRects{{
        {0.112f, 0.7f, 0.108f, 0.17f},
        {0.29f, 0.7f, 0.108f, 0.17f},
        {0.452f, 0.7f, 0.108f, 0.17f},
        {0.63f, 0.7f, 0.108f, 0.17f},
    }};
    // The typing area over the digit boxes.
    static constexpr Engine::Rect InputRect{0.08f, 0.55f, 0.7f, 0.36f};
    // The confirm area.
    static constexpr Engine::Rect SubmitRect{0.75f, 0.555f, 0.2f, 0.16f};

    // The picture area inside a `width` × `height` rectangle (each taken as at least 1), from that
    // rectangle's bottom-left corner: full height and centred across when the rectangle is wider than the
    // picture, else full width and centred up and down.
    static Engine::Rect FitImageArea(float width, float height);

    // `normalized` (fractions of the picture area) in the units of the rectangle `area` was fitted into.
    static Engine::Rect Place(const Engine::Rect& area, const Engine::Rect& normalized);
};

}  // namespace GalgameFramework
