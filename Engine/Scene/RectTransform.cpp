/*
 * Stores a node's layout values and resolves them lazily into a rectangle and matrices. Setters
 * compare before writing, so an equal value leaves the cache alone; a real change marks the node
 * and its subtree dirty. Queries go through `Resolve`, which brings the ancestors up to date first
 * and then combines the parent's results with this node's own values. Compound setters edit a copy
 * and hand it to `SetValues`, so the tree is marked at most once per call.
 */
#include "Engine/Scene/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"

namespace Engine {

namespace {

// Returns a reference, so the callers below can both read and assign the chosen component.
float& Along(Vector2& v, RectAxis axis) {
    return axis == RectAxis::Horizontal ? v.x : v.y;
}

}  // namespace

void RectTransform::SetValues(const RectValues& newValues) {
    if (values == newValues) return;
    values = newValues;
    Change();
}

void RectTransform::SetPlacement(const RectValues& placement) {
    RectValues next = placement;
    next.rotation = values.rotation;
    next.scale = values.scale;
    SetValues(next);
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    if (values.anchorMin == anchor) return;
    values.anchorMin = anchor;
    Change();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    if (values.anchorMax == anchor) return;
    values.anchorMax = anchor;
    Change();
}

void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
    SetAnchorMin(anchorMin);
    SetAnchorMax(anchorMax);
}

void RectTransform::SetPivot(Vector2 pivot) {
    if (values.pivot == pivot) return;
    values.pivot = pivot;
    Change();
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    if (values.sizeDelta == sizeDelta) return;
    values.sizeDelta = sizeDelta;
    Change();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    if (values.anchoredPosition == position) return;
    values.anchoredPosition = position;
    Change();
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    RectValues changed = values;
    ApplyOffsetMin(changed, offset);
    SetValues(changed);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    RectValues changed = values;
    ApplyOffsetMax(changed, offset);
    SetValues(changed);
}

void RectTransform::SetOffsets(Vector2 offsetMin, Vector2 offsetMax) {
    RectValues changed = values;
    // The order of the two calls does not matter: each keeps the corner that the other one sets.
    ApplyOffsetMin(changed, offsetMin);
    ApplyOffsetMax(changed, offsetMax);
    SetValues(changed);
}

void RectTransform::SetRotation(float degrees) {
    if (values.rotation == degrees) return;
    values.rotation = degrees;
    Change();
}

void RectTransform::SetScale(Vector2 scale) {
    if (values.scale == scale) return;
    values.scale = scale;
    Change();
}

void RectTransform::Stretch() {
    RectValues changed = values;
    changed.anchorMin = {0, 0};
    changed.anchorMax = {1, 1};
    // Anchors must be in place, but the offsets do the sizing. From the default 100 box, the lower
    // offset gives size delta 50 and position 25, and the upper one then brings both to 0.
    ApplyOffsetMin(changed, {0, 0});
    ApplyOffsetMax(changed, {0, 0});
    SetValues(changed);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const Node* parent = node.Parent();
    // `LocalRect` resolves the parent if needed, so the size is current even after a pending
    // change. A root node measures against the world's root rectangle instead.
    const Rect parentRect = parent != nullptr ? parent->Transform().LocalRect() : node.GetWorld().RootRect();
    Vector2 parentSize{parentRect.width, parentRect.height};
    RectValues changed = values;
    // The anchors already contribute their share of the parent, so the size delta holds just the
    // remainder. With a parent 200 wide, anchors 0.25 and 0.75 and size 150, it becomes 150 - 200
    // × 0.5 = 50.
    Along(changed.sizeDelta, axis) =
        size - Along(parentSize, axis) * (Along(changed.anchorMax, axis) - Along(changed.anchorMin, axis));
    SetValues(changed);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const RectAxis axis =
        edge == RectEdge::Left || edge == RectEdge::Right ? RectAxis::Horizontal : RectAxis::Vertical;
    const bool farEdge = edge == RectEdge::Right || edge == RectEdge::Top;
    RectValues changed = values;
    const float anchor = farEdge ? 1.0f : 0.0f;
    Along(changed.anchorMin, axis) = anchor;
    Along(changed.anchorMax, axis) = anchor;
    Along(changed.sizeDelta, axis) = size;
    const float pivot = Along(changed.pivot, axis);
    // Both anchors sit on the edge, so the position is the pivot's signed distance from it,
    // negative when going inwards from the right or top. For the right edge, inset 10, size 40 and
    // pivot 0.5 it is -10 - 20 = -30, and the node spans -50 to -10.
    Along(changed.anchoredPosition, axis) = farEdge ? -inset - size * (1 - pivot) : inset + size * pivot;
    SetValues(changed);
}

const Rect& RectTransform::LocalRect() const {
    Resolve();
    return placement.rect;
}

Rect RectTransform::RectInParent() const {
    Resolve();
    return placement.RectInParent();
}

const Affine2D& RectTransform::LocalToParent() const {
    Resolve();
    return placement.localToParent;
}

const Affine2D& RectTransform::LocalToWorld() const {
    Resolve();
    return localToWorld;
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    // `LocalRect` must run before `localToWorld` is read, since it is what refreshes the cached
    // matrix.
    const Rect& rect = LocalRect();
    const Affine2D& toWorld = localToWorld;
    return {toWorld.Apply({rect.x, rect.y}), toWorld.Apply({rect.XMax(), rect.y}),
            toWorld.Apply({rect.XMax(), rect.YMax()}), toWorld.Apply({rect.x, rect.YMax()})};
}

Rect RectTransform::WorldBounds() const {
    const auto corners = WorldCorners();
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const Vector2& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return {left, bottom, right - left, top - bottom};
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
    const Affine2D& toWorld = LocalToWorld();
    // A scale of zero on this node or an ancestor flattens the rectangle and leaves no inverse, so
    // such a node contains no point.
    if (std::fabs(toWorld.Determinant()) < 1e-12f) return false;
    return placement.rect.Contains(toWorld.Inverse().Apply(point));
}

void RectTransform::Change() {
    MarkDirty();
}

void RectTransform::MarkDirty() {
    // A dirty node's descendants are all dirty already, so the walk stops there.
    if (dirty) return;
    // The flag is set before descending. The early return above relies on `Resolve` never leaving
    // a clean node under a dirty parent.
    dirty = true;
    for (const auto& child : node.children) child->transform.MarkDirty();
}

void RectTransform::Resolve() const {
    if (!dirty) return;
    const Node* parent = node.Parent();
    if (parent != nullptr) {
        const RectTransform& parentTransform = parent->transform;
        // The parent's rectangle and world matrix are both inputs here, so it has to be resolved
        // first. The recursion climbs until it meets a clean ancestor or a root.
        parentTransform.Resolve();
        placement = ResolveRect(values, parentTransform.placement.rect);
        // The local matrix is on the right: a point goes into the parent's space first and from
        // there to the world.
        localToWorld = parentTransform.localToWorld * placement.localToParent;
    } else {
        placement = ResolveRect(values, node.GetWorld().RootRect());
        localToWorld = placement.localToParent;
    }
    dirty = false;
}

}  // namespace Engine
