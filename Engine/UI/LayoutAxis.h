#pragma once

#include <span>
#include <vector>

namespace Engine {

// The sizes a child asks of a layout group along one axis.
struct LayoutSizes {
    float min = 0;
    float preferred = 0;  // never below min once normalised
    float flexible = 0;   // share of the space left over after the preferred sizes
};

// How a layout group fills one axis. Positions run from the container's start edge: the left edge for x,
// the top edge for y.
struct LayoutAxisSettings {
    float paddingStart = 0;
    float paddingEnd = 0;
    float spacing = 0;     // between neighbours; used on the main axis only
    float alignment = 0;   // 0 start, 0.5 centre, 1 end: where spare space goes
    bool mainAxis = true;  // children follow each other (true) or lie across the axis side by side (false)
};

// One child's cell along the axis: its start and its size.
struct LayoutPlacement {
    float position = 0;
    float size = 0;
};

// The group's own needs along the axis: the sum of its children (main axis) or the largest (cross axis),
// with padding and spacing.
LayoutSizes TotalLayoutSizes(std::span<const LayoutSizes> children, const LayoutAxisSettings& settings);

// Places the children in a container `containerSize` long.
//
// Main axis: children get their minimum sizes when space is short, grow towards their preferred sizes as
// space allows, and share what is left beyond the preferred sizes by their flexible weights. Whatever the
// cells do not fill (also a negative remainder, when they overflow) is split by the alignment, so a
// centred column that overflows sticks out evenly at both ends.
//
// Cross axis: each child takes the container's inner size, clamped between its minimum and (when it has no
// flexible weight) its preferred size, and is aligned in the inner size.
std::vector<LayoutPlacement> PlaceAlongAxis(float containerSize, std::span<const LayoutSizes> children,
                                            const LayoutAxisSettings& settings);

// The same into `placements` (resized to the children), so a pass that runs every frame keeps its storage.
void PlaceAlongAxis(float containerSize, std::span<const LayoutSizes> children,
                    const LayoutAxisSettings& settings, std::vector<LayoutPlacement>& placements);

}  // namespace Engine
