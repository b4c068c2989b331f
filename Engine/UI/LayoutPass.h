#pragma once

#include <cstdint>

#include "Engine/UI/LayoutAxis.h"

namespace Engine {

class Node;
class World;
class LayoutGroup;

// What runs over the UI of a world before each frame is drawn or hit-tested:
// 1. root canvases cover the root rectangle;
// 2. selectables bring their looks up to date (transition tints, slider fill and handle, input field text
//    and placeholder);
// 3. layout groups place their children: sizes are gathered inside out (a group's totals before the group
//    around it asks for them), then widths are placed outside in (a group's own width is settled before it
//    places its children), then heights the same way. A text's preferred height depends on the width it
//    was given, so heights that follow widths are gathered again before the heights are placed.
// Nothing here changes the tree's shape, so it can run at any point between frames.
class LayoutPass {
public:
    static void Run(World& world);

    // The minimum, preferred and flexible size a node asks of the layout group above it along one axis
    // (0 horizontal, 1 vertical): its layout element's values where set, else its layout group's totals,
    // else its graphic's preferred size.
    static LayoutSizes SizesOf(const Node& node, int axis);

private:
    static void GatherSizes(LayoutGroup& group, bool heightsOnly);
    static void Place(LayoutGroup& group, bool widths, bool heights);

    static std::uint64_t passCount;
};

}  // namespace Engine
