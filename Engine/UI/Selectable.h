#pragma once

#include <array>
#include <string_view>
#include <tuple>
#include <utility>

#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

// How a selectable shows its state on its target graphic.
enum class SelectableTransition { None, ColorTint };

template <>
struct EnumNames<SelectableTransition> {
    static constexpr std::array<std::pair<SelectableTransition, std::string_view>, 2> values{{
        {SelectableTransition::None, "None"},
        {SelectableTransition::ColorTint, "ColorTint"},
    }};
};

// The tints of a colour-tint transition, multiplied into the target graphic's colour.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // kept for scene files; tints change at once

    bool operator==(const ColorBlock&) const = default;
    static constexpr auto Fields() {
        return std::tuple{Field("normalColor", &ColorBlock::normalColor),
                          Field("highlightedColor", &ColorBlock::highlightedColor),
                          Field("pressedColor", &ColorBlock::pressedColor),
                          Field("selectedColor", &ColorBlock::selectedColor),
                          Field("disabledColor", &ColorBlock::disabledColor),
                          Field("colorMultiplier", &ColorBlock::colorMultiplier),
                          Field("fadeDuration", &ColorBlock::fadeDuration)};
    }
};

// A pointer event in canvas units (from the canvas's bottom-left, y up).
struct PointerEvent {
    Vector2 position;
};

// Something the player operates: a button, a slider, an input field. The event system hands it pointer
// and selection events when it is the nearest selectable on or above the graphic that was hit; it reacts
// only while it is interactable (its own flag and every canvas group above it).
class Selectable : public Component {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // unset: the graphic on the selectable's own node

    ~Selectable() override;

    // Its own flag, and no enabled canvas group above it that forbids interaction.
    bool IsInteractable() const;
    // The graphic the transition tints.
    Graphic* TargetGraphic() const;

    // The state's tint on the target graphic. The layout pass calls it before each frame.
    void RefreshTransition();

    bool IsPointerInside() const { return pointerInside; }
    bool IsPointerDown() const { return pointerDown; }
    bool IsSelected() const { return selected; }

    // Event hooks, called by the event system.
    virtual void OnPointerEnter(const PointerEvent&) { pointerInside = true; }
    virtual void OnPointerExit(const PointerEvent&) { pointerInside = false; }
    virtual void OnPointerDown(const PointerEvent&) { pointerDown = true; }
    virtual void OnPointerUp(const PointerEvent&) { pointerDown = false; }
    // Press and release on this same selectable.
    virtual void OnPointerClick(const PointerEvent&) {}
    // The pointer moved while pressed on this selectable.
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnSelect() { selected = true; }
    virtual void OnDeselect() { selected = false; }

    static constexpr auto Fields() {
        return std::tuple{Field("interactable", &Selectable::interactable),
                          Field("transition", &Selectable::transition), Field("colors", &Selectable::colors),
                          Field("targetGraphic", &Selectable::targetGraphic)};
    }

    // Brings the looks up to date before a frame is drawn: the transition's tint, and what a slider or an
    // input field shows. The layout pass calls it.
    virtual void RefreshVisuals() { RefreshTransition(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool pointerInside = false;
    bool pointerDown = false;
    bool selected = false;
};

}  // namespace Engine
