/*
 * Picks the canvases from which drawing starts and sorts them back to front. A canvas below
 * another enabled one is dropped, because the walk from the upper canvas reaches it anyway. The
 * rest sort by `sortingOrder`, with a path of sibling indices to settle ties.
 */
#include "Engine/UI/CanvasOrder.h"

#include <algorithm>

#include "Engine/Scene/Node.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EnabledComponents.h"
#include "Engine/UI/UiParts.h"

namespace Engine {
namespace {

bool HasCanvasAbove(const Node& node) {
    for (const Node* above = node.Parent(); above != nullptr; above = above->Parent()) {
        const Canvas* canvas = UiParts::CanvasOf(*above);
        // A disabled canvas does not end the search; an enabled one may still stand higher up.
        if (canvas != nullptr && canvas->IsEnabled()) return true;
    }
    return false;
}

// Sibling indices from the root down, after a first entry that puts kept roots behind the scene's.
std::vector<int> TreePosition(const Node& node) {
    std::vector<int> position;
    const Node* root = &node;
    for (const Node* at = &node; at != nullptr; at = at->Parent()) {
        position.push_back(at->GetSiblingIndex());
        root = at;
    }
    // Added last so that the reversal puts it first. A node of sibling index 2 under a scene root
    // of index 1 gives {0, 1, 2}; under a kept root, {1, 1, 2}.
    position.push_back(root->IsKeptAcrossSceneLoads() ? 1 : 0);
    std::reverse(position.begin(), position.end());
    return position;
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder(World& world) {
    struct Entry {
        Canvas* canvas;
        std::vector<int> position;
    };
    std::vector<Entry> entries;
    for (Canvas* canvas : EnabledComponents<Canvas>::All(world)) {
        if (canvas == nullptr || !canvas->IsActiveAndEnabled()) continue;
        if (HasCanvasAbove(canvas->GetNode())) continue;
        entries.push_back({canvas, TreePosition(canvas->GetNode())});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        // Vectors compare entry by entry, so {0, 1, 5} comes before {0, 2}.
        return a.position < b.position;
    });
    std::vector<Canvas*> canvases;
    canvases.reserve(entries.size());
    for (const Entry& entry : entries) canvases.push_back(entry.canvas);
    return canvases;
}

}  // namespace Engine
