#pragma once

#include "Engine/Math/Affine2D.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"

namespace Engine {

// Where a rect node sits relative to its parent, as stored. Anchors are fractions of the parent's rectangle;
// the pivot is a fraction of the node's own rectangle; `anchoredPosition` is the pivot's offset from the
// anchor reference point (the anchors' rectangle at the pivot's fractions); `sizeDelta` is how much larger
// the node is than its anchors' rectangle. Rotation is in degrees about the pivot, counter-clockwise, y up.
// A new node has the values below: a 100 × 100 box centred in its parent.
struct RectValues {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};
    float rotation = 0;
    Vector2 scale{1, 1};

    bool operator==(const RectValues&) const = default;
};

// A resolved placement. `rect` is the node's rectangle in its own space, whose origin is the pivot;
// `localToParent` takes points of that space into the parent's own space.
struct RectPlacement {
    Rect rect;
    Affine2D localToParent;

    // The node's rectangle in the parent's space before rotation and scale.
    Rect RectInParent() const {
        return {localToParent.tx + rect.x, localToParent.ty + rect.y, rect.width, rect.height};
    }
};

// The one rect-transform computation: the placement of a node with `values` inside a parent whose own
// rectangle (in the parent's space) is `parentRect`.
RectPlacement ResolveRect(const RectValues& values, const Rect& parentRect);

// Offsets are the distances of the node's corners from its anchors' corners: `offsetMin` for the lower-left,
// `offsetMax` for the upper-right. Setting one keeps the anchors, the pivot and the other corner.
Vector2 OffsetMinOf(const RectValues& values);
Vector2 OffsetMaxOf(const RectValues& values);
void ApplyOffsetMin(RectValues& values, Vector2 offsetMin);
void ApplyOffsetMax(RectValues& values, Vector2 offsetMax);

}  // namespace Engine
