#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/LayoutAxis.h"
#include "Engine/UI/TextOptions.h"

namespace Engine {

struct UiParts;

// Space kept free inside a layout group's rectangle.
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    bool operator==(const RectOffset&) const = default;
    static constexpr auto Fields() {
        return std::tuple{Field("left", &RectOffset::left), Field("right", &RectOffset::right),
                          Field("top", &RectOffset::top), Field("bottom", &RectOffset::bottom)};
    }
};

// Places the active children of its node in a row (horizontal) or a column (vertical), first child at the
// left or the top. It runs in the layout pass before drawing (LayoutPass.h).
//
// With `childControlWidth` / `childControlHeight` the group sets the children's sizes from their minimum,
// preferred and flexible sizes (LayoutElement, else their graphic); otherwise the children keep their own
// sizes and the group only moves them. `childForceExpand…` gives every child at least a flexible weight of
// 1, so the children share the spare space. `childAlignment` places what the children do not fill.
// `childScaleWidth` / `childScaleHeight` make the children's scale count towards the space they take.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

    ~LayoutGroup() override;

    virtual bool IsVertical() const = 0;

    static constexpr auto Fields() {
        return std::tuple{Field("padding", &LayoutGroup::padding),
                          Field("spacing", &LayoutGroup::spacing),
                          Field("childAlignment", &LayoutGroup::childAlignment),
                          Field("childControlWidth", &LayoutGroup::childControlWidth),
                          Field("childControlHeight", &LayoutGroup::childControlHeight),
                          Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth),
                          Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight),
                          Field("childScaleWidth", &LayoutGroup::childScaleWidth),
                          Field("childScaleHeight", &LayoutGroup::childScaleHeight),
                          Field("reverseArrangement", &LayoutGroup::reverseArrangement)};
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

public:
    // What the layout pass works out for the group during one pass (its working data, not settings).
    struct PassChild {
        Node* node = nullptr;
        const UiParts* parts = nullptr;
        bool heightFollowsWidth = false;  // a text whose preferred height depends on the width it gets
    };
    struct PassData {
        std::uint64_t pass = 0;
        std::vector<PassChild> children;         // those that take part, in arrangement order
        std::vector<LayoutSizes> childSizes[2];  // per axis, as the group uses them
        LayoutSizes totals[2];
        bool heightFollowsWidth = false;  // some child's height depends on the width the group gives it
        std::vector<LayoutPlacement>
            placements[2];  // working storage of the placing step, kept between passes
    };
    PassData passData;

    // The pass data when it belongs to pass `pass`, else null.
    const PassData* PassDataFor(std::uint64_t pass) const {
        return passData.pass == pass ? &passData : nullptr;
    }
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    bool IsVertical() const override { return false; }
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    bool IsVertical() const override { return true; }
};

}  // namespace Engine
