/*
 * Turns stored anchors, pivot, offset and size into a rectangle plus a matrix, and converts
 * between that form and corner offsets. `ResolveRect` reads its arguments and returns a fresh
 * result, so callers do the caching. The offset functions need no parent rectangle, because
 * anchors cancel out of the corner distances.
 */
#include "Engine/Scene/RectLayout.h"

#include <cmath>

namespace Engine {

namespace {

Vector2 Lerp(Vector2 from, Vector2 to, Vector2 t) {
    return {from.x + (to.x - from.x) * t.x, from.y + (to.y - from.y) * t.y};
}

Vector2 Multiply(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

RectPlacement ResolveRect(const RectValues& values, const Rect& parentRect) {
    const Vector2 parentOrigin{parentRect.x, parentRect.y};
    const Vector2 parentSize{parentRect.width, parentRect.height};
    const Vector2 anchorLow = parentOrigin + Multiply(values.anchorMin, parentSize);
    const Vector2 anchorHigh = parentOrigin + Multiply(values.anchorMax, parentSize);
    const Vector2 size = (anchorHigh - anchorLow) + values.sizeDelta;
    // With equal anchors the `Lerp` collapses to that one point, so the pivot fraction matters
    // just for stretched anchors.
    const Vector2 pivotInParent = Lerp(anchorLow, anchorHigh, values.pivot) + values.anchoredPosition;

    RectPlacement placement;
    placement.rect = {-values.pivot.x * size.x, -values.pivot.y * size.y, size.x, size.y};

    float cosine = 1;
    float sine = 0;
    if (values.rotation != 0) {
        const double radians = static_cast<double>(values.rotation) * 3.14159265358979323846 / 180.0;
        cosine = static_cast<float>(std::cos(radians));
        sine = static_cast<float>(std::sin(radians));
    }
    placement.localToParent = {cosine * values.scale.x, sine * values.scale.x, -sine * values.scale.y,
                               cosine * values.scale.y, pivotInParent.x,       pivotInParent.y};
    return placement;
}

Vector2 OffsetMinOf(const RectValues& values) {
    return values.anchoredPosition - Multiply(values.sizeDelta, values.pivot);
}

Vector2 OffsetMaxOf(const RectValues& values) {
    return values.anchoredPosition + Multiply(values.sizeDelta, Vector2{1, 1} - values.pivot);
}

// Growth at the lower-left must leave the upper-right fixed, so the pivot moves by its share of
// the change. With size delta 100, pivot 0.5 and position 0, the offset is -50; setting -30 gives
// change 20, size delta 80, position 10, and the upper offset stays 10 + 40 = 50.
void ApplyOffsetMin(RectValues& values, Vector2 offsetMin) {
    const Vector2 change = offsetMin - OffsetMinOf(values);
    values.sizeDelta = values.sizeDelta - change;
    values.anchoredPosition = values.anchoredPosition + Multiply(change, Vector2{1, 1} - values.pivot);
}

void ApplyOffsetMax(RectValues& values, Vector2 offsetMax) {
    const Vector2 change = offsetMax - OffsetMaxOf(values);
    values.sizeDelta = values.sizeDelta + change;
    values.anchoredPosition = values.anchoredPosition + Multiply(change, values.pivot);
}

}  // namespace Engine
