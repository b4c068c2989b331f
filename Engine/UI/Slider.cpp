/*
 * Keeps a number within a range, sets it from the pointer and moves the fill and handle anchors to
 * it. A pointer position becomes a point in the track's own space, then a fraction, then a value
 * through SetNormalizedValue and SetValue; RefreshVisuals goes the other way, from value to
 * anchors. The range fields are public and can change after the value was stored, so readers go
 * through Value(), which constrains it again.
 */
#include "Engine/UI/Slider.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

bool IsHorizontal(SliderDirection direction) {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}

bool IsReversed(SliderDirection direction) {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float& Along(Vector2& v, bool horizontal) {
    return horizontal ? v.x : v.y;
}

}  // namespace

float Slider::Constrain(float candidate) const {
    // The ends may be given in either order; std::clamp needs low <= high.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    // std::clamp would let NaN through, and NaN differs from itself, so SetValue would notify on
    // each call.
    if (std::isnan(candidate)) candidate = low;
    float constrained = std::clamp(candidate, low, high);
    if (wholeNumbers) constrained = std::round(constrained);
    return constrained;
}

void Slider::SetValue(float newValue) {
    // The comparison uses constrained values: in a range of 0 to 1, setting 3 while at 1 notifies
    // nobody. The field is written before the signal, so a listener reading Value() gets the new
    // one.
    const float before = Value();
    value = Constrain(newValue);
    if (value != before) onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float newValue) {
    value = Constrain(newValue);
}

float Slider::NormalizedValue() const {
    if (minValue == maxValue) return 0;
    // Signs cancel when the range runs downwards: from 10 to 0, value 4 gives -6 / -10 = 0.6.
    return std::clamp((Value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::RefreshVisuals() {
    RefreshTransition();
    const bool horizontal = IsHorizontal(direction);
    const bool reversed = IsReversed(direction);
    const float fraction = NormalizedValue();
    if (Node* fill = fillRect.Get()) {
        RectTransform& transform = fill->Transform();
        Vector2 anchorMin = transform.AnchorMin();
        Vector2 anchorMax = transform.AnchorMax();
        // A reversed fill grows from the far end: at fraction 0.25 it spans 0.75 to 1 instead of 0
        // to 0.25.
        Along(anchorMin, horizontal) = reversed ? 1 - fraction : 0;
        Along(anchorMax, horizontal) = reversed ? 1 : fraction;
        transform.SetAnchors(anchorMin, anchorMax);
    }
    if (Node* handle = handleRect.Get()) {
        RectTransform& transform = handle->Transform();
        Vector2 anchorMin = transform.AnchorMin();
        Vector2 anchorMax = transform.AnchorMax();
        const float at = reversed ? 1 - fraction : fraction;
        // Both anchors meet at one point, so the handle does not stretch along the track.
        Along(anchorMin, horizontal) = at;
        Along(anchorMax, horizontal) = at;
        transform.SetAnchors(anchorMin, anchorMax);
    }
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    SetFromPointer(event.position);
}

void Slider::SetFromPointer(Vector2 position) {
    // The base class records the press regardless; only the value is guarded here.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Node* area = nullptr;
    if (Node* handle = handleRect.Get()) area = handle->Parent();
    if (area == nullptr) {
        if (Node* fill = fillRect.Get()) area = fill->Parent();
    }
    // With neither a handle nor a fill that has a parent, the slider's own rectangle is the track.
    if (area == nullptr) area = &GetNode();
    const RectTransform& transform = area->Transform();
    const Vector2 local = transform.WorldToLocal().Apply(position);
    const Rect& rect = transform.LocalRect();
    const bool horizontal = IsHorizontal(direction);
    const float length = horizontal ? rect.width : rect.height;
    // Written as a negation so that a NaN length is refused along with zero, before the division.
    if (!(length > 0)) return;
    // With rect.x -100 and width 200, local x -50 gives 0.25, or 0.75 when reversed. Positions
    // past the ends are clamped by SetNormalizedValue.
    float fraction = horizontal ? (local.x - rect.x) / length : (local.y - rect.y) / length;
    if (IsReversed(direction)) fraction = 1 - fraction;
    SetNormalizedValue(fraction);
}

}  // namespace Engine
