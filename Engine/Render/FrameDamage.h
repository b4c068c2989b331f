#pragma once

#include <optional>
#include <vector>

#include "Engine/Math/Rect.h"
#include "Engine/Render/DrawList.h"

namespace Engine {

// Where two consecutive frames' drawings differ, in canvas units: outside these rectangles every pixel
// is covered by the same items drawn the same way, so a renderer that kept the last frame redraws only
// inside them. An identical frame has no damage; a change of most of the canvas is `whole`.
struct FrameDamage {
    bool whole = false;
    std::vector<Rect> rects;  // inside the canvas, none overlapping

    bool None() const { return !whole && rects.empty(); }

    // Damage above this share of the canvas is drawn as a whole frame: clipping many items to a large
    // area saves nothing.
    static constexpr float WholeShare = 0.5f;

    static FrameDamage Between(const DrawList& previous, const DrawList& next, const Rect& canvas);

    // The canvas area an item can touch (its clip applied); nullopt when it draws nothing. Text is bounded
    // by generous cells around each glyph's pen position, as the glyphs' ink is not known here.
    static std::optional<Rect> Bounds(const DrawItem& item);
};

}  // namespace Engine
