#include "Engine/UI/LayoutPass.h"

#include <algorithm>
#include <vector>

#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EnabledComponents.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UiParts.h"

namespace Engine {
namespace {

float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

template <class T>
const T* FirstEnabled(const PartList<T>& list) {
    for (const T* item : list) {
        if (item->IsEnabled()) return item;
    }
    return nullptr;
}

bool IsMainAxis(const LayoutGroup& group, int axis) {
    return (axis == 1) == group.IsVertical();
}

bool ControlsSize(const LayoutGroup& group, int axis) {
    return axis == 0 ? group.childControlWidth : group.childControlHeight;
}

bool ForcesExpand(const LayoutGroup& group, int axis) {
    return axis == 0 ? group.childForceExpandWidth : group.childForceExpandHeight;
}

bool UsesScale(const LayoutGroup& group, int axis) {
    return axis == 0 ? group.childScaleWidth : group.childScaleHeight;
}

LayoutAxisSettings AxisSettings(const LayoutGroup& group, int axis) {
    LayoutAxisSettings settings;
    settings.paddingStart = axis == 0 ? group.padding.left : group.padding.top;
    settings.paddingEnd = axis == 0 ? group.padding.right : group.padding.bottom;
    settings.spacing = group.spacing;
    // Positions along y run down from the top edge.
    settings.alignment =
        axis == 0 ? HorizontalFraction(group.childAlignment) : 1 - VerticalFraction(group.childAlignment);
    settings.mainAxis = IsMainAxis(group, axis);
    return settings;
}

// What a node asks of the group above it along one axis, and whether that height follows the width.
struct OwnSizes {
    LayoutSizes sizes;
    bool heightFollowsWidth = false;
};

// Both axes at once (0 horizontal, 1 vertical), so each of the node's parts is looked up once.
struct OwnSizesPair {
    OwnSizes axis[2];
};

OwnSizesPair SizesAlongBoth(const UiParts* parts, std::uint64_t pass);

// Fills `children` with those of `node` that take part in its group's layout, in arrangement order.
void CollectLayoutChildren(const Node& node, bool reverse, std::vector<LayoutGroup::PassChild>& children) {
    children.clear();
    children.reserve(node.ChildCount());
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.Child(i);
        if (!child->ActiveSelf()) continue;
        const UiParts* parts = UiParts::Of(*child);
        if (parts != nullptr) {
            const LayoutElement* element = FirstEnabled(parts->layoutElements);
            if (element != nullptr && element->ignoreLayout) continue;
        }
        children.push_back({child, parts, false});
    }
    if (reverse) std::reverse(children.begin(), children.end());
}

// A child's sizes as the group uses them: fixed at its current size when the group does not control it,
// with a flexible weight of at least 1 when the group expands, scaled when the group counts scale.
LayoutSizes AsUsedBy(const LayoutGroup& group, const LayoutGroup::PassChild& child, int axis,
                     const OwnSizes& own) {
    LayoutSizes sizes = own.sizes;
    if (!ControlsSize(group, axis)) {
        const float current = Along(child.node->Transform().Size(), axis);
        sizes = {current, current, 0};
    }
    if (ForcesExpand(group, axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
    if (UsesScale(group, axis)) {
        const float scale = Along(child.node->Transform().Scale(), axis);
        sizes.min *= scale;
        sizes.preferred *= scale;
    }
    return sizes;
}

// The totals of a group that this pass has not gathered (a query between passes, or a group not active),
// both axes in one walk so that nested groups are visited once each.
struct TotalsPair {
    LayoutSizes axis[2];
};

TotalsPair FreshTotals(const LayoutGroup& group) {
    std::vector<LayoutGroup::PassChild> children;
    CollectLayoutChildren(group.GetNode(), false, children);
    std::vector<LayoutSizes> sizes[2];
    for (auto& axis : sizes) axis.reserve(children.size());
    for (const auto& child : children) {
        const OwnSizesPair own = SizesAlongBoth(child.parts, 0);
        for (int axis = 0; axis < 2; ++axis)
            sizes[axis].push_back(AsUsedBy(group, child, axis, own.axis[axis]));
    }
    return {{TotalLayoutSizes(sizes[0], AxisSettings(group, 0)),
             TotalLayoutSizes(sizes[1], AxisSettings(group, 1))}};
}

OwnSizesPair SizesAlongBoth(const UiParts* parts, std::uint64_t pass) {
    OwnSizesPair own;
    if (parts == nullptr) return own;
    if (const LayoutGroup* group = FirstEnabled(parts->layoutGroups)) {
        const LayoutGroup::PassData* gathered = pass != 0 ? group->PassDataFor(pass) : nullptr;
        const TotalsPair totals = gathered != nullptr ? TotalsPair{{gathered->totals[0], gathered->totals[1]}}
                                                      : FreshTotals(*group);
        for (int axis = 0; axis < 2; ++axis) {
            own.axis[axis].sizes = totals.axis[axis];
            own.axis[axis].heightFollowsWidth = gathered != nullptr && gathered->heightFollowsWidth;
        }
    } else if (const Graphic* graphic = FirstEnabled(parts->graphics)) {
        const bool isText = graphic->GraphicKind() == Graphic::Kind::Text;
        own.axis[0] = {{0, graphic->PreferredWidth(), 0}, isText};
        own.axis[1] = {{0, graphic->PreferredHeight(), 0}, isText};
    }
    if (const LayoutElement* element = FirstEnabled(parts->layoutElements)) {
        const float mins[2] = {element->minWidth, element->minHeight};
        const float preferreds[2] = {element->preferredWidth, element->preferredHeight};
        const float flexibles[2] = {element->flexibleWidth, element->flexibleHeight};
        for (int axis = 0; axis < 2; ++axis) {
            LayoutSizes& sizes = own.axis[axis].sizes;
            if (mins[axis] >= 0) sizes.min = mins[axis];
            if (preferreds[axis] >= 0) sizes.preferred = preferreds[axis];
            if (flexibles[axis] >= 0) sizes.flexible = flexibles[axis];
            if (element->preferredHeight >= 0) own.axis[axis].heightFollowsWidth = false;
        }
    }
    for (OwnSizes& axis : own.axis) axis.sizes.preferred = std::max(axis.sizes.min, axis.sizes.preferred);
    return own;
}

std::size_t Depth(const Node& node) {
    std::size_t depth = 0;
    for (const Node* above = node.Parent(); above != nullptr; above = above->Parent()) ++depth;
    return depth;
}

void RefreshSelectables(World& world) {
    // A refresh may enable or disable components (an input field's placeholder), so walk a copy.
    const std::vector<Selectable*> selectables = EnabledComponents<Selectable>::All(world);
    for (Selectable* selectable : selectables) {
        if (selectable->IsActiveAndEnabled()) selectable->RefreshVisuals();
    }
}

}  // namespace

std::uint64_t LayoutPass::passCount = 0;

LayoutSizes LayoutPass::SizesOf(const Node& node, int axis) {
    return SizesAlongBoth(UiParts::Of(node), 0).axis[axis].sizes;
}

void LayoutPass::GatherSizes(LayoutGroup& group, bool heightsOnly) {
    auto& data = group.passData;
    const bool controlsHeight = ControlsSize(group, 1);
    if (!heightsOnly) {
        data.heightFollowsWidth = false;
        for (int axis = 0; axis < 2; ++axis) data.childSizes[axis].clear();
    }
    for (std::size_t i = 0; i < data.children.size(); ++i) {
        auto& child = data.children[i];
        if (heightsOnly) {
            if (!child.heightFollowsWidth) continue;
            data.childSizes[1][i] = AsUsedBy(group, child, 1, SizesAlongBoth(child.parts, data.pass).axis[1]);
            continue;
        }
        const OwnSizesPair own = SizesAlongBoth(child.parts, data.pass);
        child.heightFollowsWidth = controlsHeight && own.axis[1].heightFollowsWidth;
        data.heightFollowsWidth |= child.heightFollowsWidth;
        data.childSizes[0].push_back(AsUsedBy(group, child, 0, own.axis[0]));
        data.childSizes[1].push_back(AsUsedBy(group, child, 1, own.axis[1]));
    }
    for (int axis = heightsOnly ? 1 : 0; axis < 2; ++axis) {
        data.totals[axis] = TotalLayoutSizes(data.childSizes[axis], AxisSettings(group, axis));
    }
}

void LayoutPass::Place(LayoutGroup& group, bool widths, bool heights) {
    auto& data = group.passData;
    if (data.children.empty()) return;
    const Vector2 size = group.GetNode().Transform().Size();
    auto& placements = data.placements;
    LayoutAxisSettings settings[2];
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !widths : !heights) continue;
        settings[axis] = AxisSettings(group, axis);
        PlaceAlongAxis(Along(size, axis), data.childSizes[axis], settings[axis], placements[axis]);
    }
    for (std::size_t i = 0; i < data.children.size(); ++i) {
        RectTransform& transform = data.children[i].node->Transform();
        RectValues values = transform.Values();
        const Vector2 ownSize = (ControlsSize(group, 0) || !widths) && (ControlsSize(group, 1) || !heights)
                                    ? Vector2{}
                                    : transform.Size();
        for (int axis = 0; axis < 2; ++axis) {
            if (axis == 0 ? !widths : !heights) continue;
            const float scale = UsesScale(group, axis) ? Along(values.scale, axis) : 1.0f;
            const LayoutPlacement& cell = placements[axis][i];
            float inset = cell.position;
            float length = scale != 0 ? cell.size / scale : 0;
            if (!ControlsSize(group, axis)) {
                length = Along(ownSize, axis);
                inset += (cell.size - length * scale) * settings[axis].alignment;
            }
            // Anchored to the left or the top edge of the group, `inset` in from it.
            if (axis == 0) {
                values.anchorMin.x = values.anchorMax.x = 0;
                values.sizeDelta.x = length;
                values.anchoredPosition.x = inset + length * values.pivot.x;
            } else {
                values.anchorMin.y = values.anchorMax.y = 1;
                values.sizeDelta.y = length;
                values.anchoredPosition.y = -inset - length * (1 - values.pivot.y);
            }
        }
        transform.SetValues(values);
    }
}

void LayoutPass::Run(World& world) {
    // A component disabled while the list is walked leaves a null in its place.
    for (Canvas* canvas : EnabledComponents<Canvas>::All(world))
        if (canvas != nullptr) canvas->FitToRoot();
    RefreshSelectables(world);

    const std::uint64_t pass = ++passCount;
    std::vector<std::pair<std::size_t, LayoutGroup*>> groups;
    for (LayoutGroup* group : EnabledComponents<LayoutGroup>::All(world)) {
        if (group != nullptr && group->IsActiveAndEnabled())
            groups.emplace_back(Depth(group->GetNode()), group);
    }
    if (groups.empty()) return;
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    // Inside out, so that a nested group's totals are there when its parent gathers.
    for (auto entry = groups.rbegin(); entry != groups.rend(); ++entry) {
        LayoutGroup& group = *entry->second;
        group.passData.pass = pass;
        CollectLayoutChildren(group.GetNode(), group.reverseArrangement, group.passData.children);
        GatherSizes(group, false);
    }
    // Outside in, so that a group's own size is settled before it places its children. Heights that follow
    // widths are gathered again once the widths are placed; without any, both axes go in one sweep.
    const bool anyHeightFollowsWidth = std::any_of(groups.begin(), groups.end(), [](const auto& entry) {
        return entry.second->passData.heightFollowsWidth;
    });
    if (!anyHeightFollowsWidth) {
        for (const auto& [depth, group] : groups) Place(*group, true, true);
        return;
    }
    for (const auto& [depth, group] : groups) Place(*group, true, false);
    for (auto entry = groups.rbegin(); entry != groups.rend(); ++entry) {
        if (entry->second->passData.heightFollowsWidth) GatherSizes(*entry->second, true);
    }
    for (const auto& [depth, group] : groups) Place(*group, false, true);
}

}  // namespace Engine
