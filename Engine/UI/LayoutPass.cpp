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

OwnSizes SizesAlong(const UiParts* parts, int axis, std::uint64_t pass);

std::vector<LayoutGroup::PassChild> LayoutChildren(const Node& node, bool reverse) {
    std::vector<LayoutGroup::PassChild> children;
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
    return children;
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

// The totals of a group that this pass has not gathered (a query between passes, or a group not active).
LayoutSizes FreshTotals(const LayoutGroup& group, int axis) {
    const auto children = LayoutChildren(group.GetNode(), false);
    std::vector<LayoutSizes> sizes;
    sizes.reserve(children.size());
    for (const auto& child : children)
        sizes.push_back(AsUsedBy(group, child, axis, SizesAlong(child.parts, axis, 0)));
    return TotalLayoutSizes(sizes, AxisSettings(group, axis));
}

OwnSizes SizesAlong(const UiParts* parts, int axis, std::uint64_t pass) {
    OwnSizes own;
    if (parts == nullptr) return own;
    LayoutSizes& sizes = own.sizes;
    if (const LayoutGroup* group = FirstEnabled(parts->layoutGroups)) {
        const bool gathered = pass != 0 && group->PassDataFor(pass) != nullptr;
        sizes = gathered ? group->PassDataFor(pass)->totals[axis] : FreshTotals(*group, axis);
        own.heightFollowsWidth = gathered && group->PassDataFor(pass)->heightFollowsWidth;
    } else if (const Graphic* graphic = FirstEnabled(parts->graphics)) {
        sizes.preferred = axis == 0 ? graphic->PreferredWidth() : graphic->PreferredHeight();
        own.heightFollowsWidth = graphic->GraphicKind() == Graphic::Kind::Text;
    }
    if (const LayoutElement* element = FirstEnabled(parts->layoutElements)) {
        const float min = axis == 0 ? element->minWidth : element->minHeight;
        const float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
        const float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
        if (min >= 0) sizes.min = min;
        if (preferred >= 0) sizes.preferred = preferred;
        if (flexible >= 0) sizes.flexible = flexible;
        if (element->preferredHeight >= 0) own.heightFollowsWidth = false;
    }
    sizes.preferred = std::max(sizes.min, sizes.preferred);
    return own;
}

std::size_t Depth(const Node& node) {
    std::size_t depth = 0;
    for (const Node* above = node.Parent(); above != nullptr; above = above->Parent()) ++depth;
    return depth;
}

void RefreshSelectables(World& world) {
    // A refresh may enable or disable components (an input field's placeholder), so walk a copy.
    const std::vector<Selectable*> selectables = EnabledComponents<Selectable>::All();
    for (Selectable* selectable : selectables) {
        if (&selectable->GetWorld() == &world && selectable->IsActiveAndEnabled())
            selectable->RefreshVisuals();
    }
}

}  // namespace

std::uint64_t LayoutPass::passCount = 0;

LayoutSizes LayoutPass::SizesOf(const Node& node, int axis) {
    return SizesAlong(UiParts::Of(node), axis, 0).sizes;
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
            data.childSizes[1][i] = AsUsedBy(group, child, 1, SizesAlong(child.parts, 1, data.pass));
            continue;
        }
        const OwnSizes width = SizesAlong(child.parts, 0, data.pass);
        const OwnSizes height = SizesAlong(child.parts, 1, data.pass);
        child.heightFollowsWidth = controlsHeight && height.heightFollowsWidth;
        data.heightFollowsWidth |= child.heightFollowsWidth;
        data.childSizes[0].push_back(AsUsedBy(group, child, 0, width));
        data.childSizes[1].push_back(AsUsedBy(group, child, 1, height));
    }
    for (int axis = heightsOnly ? 1 : 0; axis < 2; ++axis) {
        data.totals[axis] = TotalLayoutSizes(data.childSizes[axis], AxisSettings(group, axis));
    }
}

void LayoutPass::Place(LayoutGroup& group, bool widths, bool heights) {
    const auto& data = group.passData;
    if (data.children.empty()) return;
    const Vector2 size = group.GetNode().Transform().Size();
    std::vector<LayoutPlacement> placements[2];
    LayoutAxisSettings settings[2];
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !widths : !heights) continue;
        settings[axis] = AxisSettings(group, axis);
        placements[axis] = PlaceAlongAxis(Along(size, axis), data.childSizes[axis], settings[axis]);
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
    for (Canvas* canvas : EnabledComponents<Canvas>::All()) {
        if (&canvas->GetWorld() == &world) canvas->FitToRoot();
    }
    RefreshSelectables(world);

    const std::uint64_t pass = ++passCount;
    std::vector<std::pair<std::size_t, LayoutGroup*>> groups;
    for (LayoutGroup* group : EnabledComponents<LayoutGroup>::All()) {
        if (&group->GetWorld() == &world && group->IsActiveAndEnabled())
            groups.emplace_back(Depth(group->GetNode()), group);
    }
    if (groups.empty()) return;
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    // Inside out, so that a nested group's totals are there when its parent gathers.
    for (auto entry = groups.rbegin(); entry != groups.rend(); ++entry) {
        LayoutGroup& group = *entry->second;
        group.passData.pass = pass;
        group.passData.children = LayoutChildren(group.GetNode(), group.reverseArrangement);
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
