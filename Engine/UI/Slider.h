#pragma once

#include <array>
#include <string_view>
#include <tuple>
#include <utility>

#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Signal.h"
#include "Engine/Scene/Node.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::array<std::pair<SliderDirection, std::string_view>, 4> values{{
        {SliderDirection::LeftToRight, "LeftToRight"},
        {SliderDirection::RightToLeft, "RightToLeft"},
        {SliderDirection::BottomToTop, "BottomToTop"},
        {SliderDirection::TopToBottom, "TopToBottom"},
    }};
};

// A value between `minValue` and `maxValue`, set by pressing or dragging the pointer along the slider.
// The fill node's anchors cover the track up to the value and the handle node's anchors sit at the value,
// along the slider's direction; across it they keep their own anchors. Pointer positions are measured
// along the handle's parent (the handle slide area), or the fill's parent when there is no handle.
class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<Node> fillRect;
    Ref<Node> handleRect;
    Signal<float> onValueChanged;

    // The value, kept within the range and whole when `wholeNumbers`.
    float Value() const { return Constrain(value); }
    // Sets the value; listeners hear of it when it changed.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    // The value as a fraction 0..1 of the range (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    // Moves the fill and the handle to the value. The layout pass calls it before each frame.
    void RefreshVisuals() override;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    static constexpr auto Fields() {
        return std::tuple_cat(
            Selectable::Fields(),
            std::tuple{Field("minValue", &Slider::minValue), Field("maxValue", &Slider::maxValue),
                       Field("wholeNumbers", &Slider::wholeNumbers), Field("value", &Slider::value),
                       Field("direction", &Slider::direction), Field("fillRect", &Slider::fillRect),
                       Field("handleRect", &Slider::handleRect)});
    }

private:
    float Constrain(float candidate) const;
    void SetFromPointer(Vector2 position);

    float value = 0;
};

}  // namespace Engine
