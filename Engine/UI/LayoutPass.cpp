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

namespace Engine {
namespace {

float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

bool TakesPartInLayout(const Node& child) {
    if (!child.ActiveSelf()) return false;
    const LayoutElement* element = child.GetComponent<LayoutElement>();
    return element == nullptr || !element->IsEnabled() || !element->ignoreLayout;
}

std::vector<Node*> LayoutChildren(const Node& node, bool reverse) {
    std::vector<Node*> children;
    children.reserve(node.ChildCount());
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.Child(i);
        if (TakesPartInLayout(*child)) children.push_back(child);
    }
    if (reverse) std::reverse(children.begin(), children.end());
    return children;
}

const LayoutGroup* EnabledGroupOn(const Node& node) {
    const LayoutGroup* group = node.GetComponent<LayoutGroup>();
    return group != nullptr && group->IsEnabled() ? group : nullptr;
}

bool IsMainAxis(const LayoutGroup& group, int axis) { return (axis == 1) == group.IsVertical(); }

bool ControlsSize(const LayoutGroup& group, int axis) {
    return axis == 0 ? group.childControlWidth : group.childControlHeight;
}

bool ForcesExpand(const LayoutGroup& group, int axis) {
    return axis == 0 ? group.childForceExpandWidth : group.childForceExpandHeight;
}

bool UsesScale(const LayoutGroup& group, int axis) { return axis == 0 ? group.childScaleWidth : group.childScaleHeight; }

LayoutAxisSettings AxisSettings(const LayoutGroup& group, int axis) {
    LayoutAxisSettings settings;
    settings.paddingStart = axis == 0 ? group.padding.left : group.padding.top;
    settings.paddingEnd = axis == 0 ? group.padding.right : group.padding.bottom;
    settings.spacing = group.spacing;
    // Positions along y run down from the top edge.
    settings.alignment = axis == 0 ? HorizontalFraction(group.childAlignment) : 1 - VerticalFraction(group.childAlignment);
    settings.mainAxis = IsMainAxis(group, axis);
    return settings;
}

// The sizes of a child as the group uses them: fixed at its current size when the group does not control
// it, with a flexible weight of at least 1 when the group expands, scaled when the group counts scale.
LayoutSizes ChildSizes(const LayoutGroup& group, const Node& child, int axis) {
    LayoutSizes sizes;
    if (ControlsSize(group, axis)) {
        sizes = LayoutPass::SizesOf(child, axis);
    } else {
        const float current = Along(child.Transform().Size(), axis);
        sizes = {current, current, 0};
    }
    if (ForcesExpand(group, axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
    if (UsesScale(group, axis)) {
        const float scale = Along(child.Transform().Scale(), axis);
        sizes.min *= scale;
        sizes.preferred *= scale;
    }
    return sizes;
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
        if (&selectable->GetWorld() == &world && selectable->IsActiveAndEnabled()) selectable->RefreshVisuals();
    }
}

}  // namespace

LayoutSizes LayoutPass::SizesOf(const Node& node, int axis) {
    LayoutSizes sizes;
    if (const LayoutGroup* group = EnabledGroupOn(node)) {
        std::vector<LayoutSizes> children;
        for (const Node* child : LayoutChildren(node, false)) children.push_back(ChildSizes(*group, *child, axis));
        sizes = TotalLayoutSizes(children, AxisSettings(*group, axis));
    } else if (const Graphic* graphic = node.GetComponent<Graphic>(); graphic != nullptr && graphic->IsEnabled()) {
        sizes.preferred = axis == 0 ? graphic->PreferredWidth() : graphic->PreferredHeight();
    }
    if (const LayoutElement* element = node.GetComponent<LayoutElement>(); element != nullptr && element->IsEnabled()) {
        const float min = axis == 0 ? element->minWidth : element->minHeight;
        const float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
        const float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
        if (min >= 0) sizes.min = min;
        if (preferred >= 0) sizes.preferred = preferred;
        if (flexible >= 0) sizes.flexible = flexible;
    }
    sizes.preferred = std::max(sizes.min, sizes.preferred);
    return sizes;
}

void LayoutPass::ApplyGroup(LayoutGroup& group, int axis) {
    Node& node = group.GetNode();
    const auto children = LayoutChildren(node, group.reverseArrangement);
    if (children.empty()) return;
    std::vector<LayoutSizes> sizes;
    sizes.reserve(children.size());
    for (const Node* child : children) sizes.push_back(ChildSizes(group, *child, axis));

    const LayoutAxisSettings settings = AxisSettings(group, axis);
    const auto placements = PlaceAlongAxis(Along(node.Transform().Size(), axis), sizes, settings);
    const RectEdge edge = axis == 0 ? RectEdge::Left : RectEdge::Top;
    const bool controls = ControlsSize(group, axis);
    const bool scaled = UsesScale(group, axis);

    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& transform = children[i]->Transform();
        const float scale = scaled ? Along(transform.Scale(), axis) : 1.0f;
        const LayoutPlacement& cell = placements[i];
        if (controls) {
            transform.SetInsetAndSizeFromParentEdge(edge, cell.position, scale != 0 ? cell.size / scale : 0);
        } else {
            const float own = Along(transform.Size(), axis);
            const float inCell = (cell.size - own * scale) * settings.alignment;
            transform.SetInsetAndSizeFromParentEdge(edge, cell.position + inCell, own);
        }
    }
}

void LayoutPass::Run(World& world) {
    for (Canvas* canvas : EnabledComponents<Canvas>::All()) {
        if (&canvas->GetWorld() == &world) canvas->FitToRoot();
    }
    RefreshSelectables(world);

    std::vector<std::pair<std::size_t, LayoutGroup*>> groups;
    for (LayoutGroup* group : EnabledComponents<LayoutGroup>::All()) {
        if (&group->GetWorld() == &world && group->IsActiveAndEnabled()) groups.emplace_back(Depth(group->GetNode()), group);
    }
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int axis = 0; axis < 2; ++axis) {
        for (const auto& [depth, group] : groups) ApplyGroup(*group, axis);
    }
}

}  // namespace Engine
