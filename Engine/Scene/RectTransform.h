#pragma once

#include <array>

#include "Engine/Math/Affine2D.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Scene/RectLayout.h"

namespace Engine {

class Node;

enum class RectAxis { Horizontal, Vertical };
enum class RectEdge { Left, Right, Bottom, Top };

// The placement of a node: the stored values of `RectValues`, resolved by `ResolveRect` into the node's
// rectangle and its transforms. Results are cached; a change marks the node and everything under it for
// resolving again on the next query.
//
// Spaces: a node's own space has its origin at the pivot, y up. "World" space is the canvas: canvas units
// from the bottom-left corner of the world's root rectangle. Drawing and hit-testing both use `LocalToWorld`.
class RectTransform {
public:
    explicit RectTransform(Node& node) : node(node) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    Node& GetNode() const { return node; }

    const RectValues& Values() const { return values; }
    void SetValues(const RectValues& newValues);
    // Takes the anchors, pivot, size delta and anchored position of `placement`, keeping rotation and scale:
    // `SetPlacement({.anchorMin = …, .anchorMax = …, .sizeDelta = …})`.
    void SetPlacement(const RectValues& placement);

    Vector2 AnchorMin() const { return values.anchorMin; }
    Vector2 AnchorMax() const { return values.anchorMax; }
    Vector2 Pivot() const { return values.pivot; }
    Vector2 SizeDelta() const { return values.sizeDelta; }
    Vector2 AnchoredPosition() const { return values.anchoredPosition; }
    float Rotation() const { return values.rotation; }
    Vector2 Scale() const { return values.scale; }
    Vector2 OffsetMin() const { return OffsetMinOf(values); }
    Vector2 OffsetMax() const { return OffsetMaxOf(values); }

    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 sizeDelta);
    void SetAnchoredPosition(Vector2 position);
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);
    void SetRotation(float degrees);
    void SetScale(Vector2 scale);

    // Anchors (0,0) / (1,1) and offsets 0: the node covers its parent exactly.
    void Stretch();
    // Gives the node `size` along `axis` while keeping its anchors and pivot position.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors the node to one parent edge, `inset` in from it, `size` across; used by layout groups.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The node's rectangle in its own space (origin at the pivot).
    const Rect& LocalRect() const;
    Vector2 Size() const { return {LocalRect().width, LocalRect().height}; }
    // The node's rectangle in its parent's space, before its rotation and scale.
    Rect RectInParent() const;
    const Affine2D& LocalToParent() const;
    const Affine2D& LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }

    // Corners in canvas space: bottom-left, bottom-right, top-right, top-left of the rectangle.
    std::array<Vector2, 4> WorldCorners() const;
    // The axis-aligned box around the world corners.
    Rect WorldBounds() const;
    Vector2 WorldCenter() const { return LocalToWorld().Apply(LocalRect().Center()); }
    // Whether a canvas point lies inside the rectangle, through rotation and scale.
    bool ContainsWorldPoint(Vector2 point) const;

    // Marks this node and everything under it for resolving again (the parent's rectangle changed).
    void MarkDirty();

private:
    friend class Node;
    void Change();
    void Resolve() const;

    Node& node;
    RectValues values;
    mutable bool dirty = true;
    mutable RectPlacement placement;
    mutable Affine2D localToWorld;
};

}  // namespace Engine
