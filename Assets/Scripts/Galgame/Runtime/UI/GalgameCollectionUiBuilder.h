#pragma once

#include <functional>
#include <string_view>

#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Node.h"
#include "Galgame/Runtime/Data/GalgameCollectionConfig.h"
#include "Galgame/Runtime/Data/GalgameCollectionItem.h"

namespace GalgameFramework {

class GalgameCollectionView;

// Builds and arranges the collection panel's own nodes: the panel, its toggle button, the icon root and the
// icons. Nodes the scene already has (direct children with the fixed names) are reused and placed again.
class GalgameCollectionUiBuilder {
public:
    // Places the panel at the right-middle of its parent, gives it its image, and finds or creates the
    // toggle button (its click runs `toggleAction` alone) and the icon root.
    static void EnsureView(GalgameCollectionView& view, const GalgameCollectionConfig& config,
                           std::function<void()> toggleAction);

    // Sizes the panel and the icon root for the open or closed state and shows the matching picture (none
    // when it failed to load, leaving a plain white panel).
    static void ApplyPanelState(GalgameCollectionView& view, const GalgameCollectionConfig& config,
                                bool isOpen, const Engine::SpritePtr& closedPanelSprite,
                                const Engine::SpritePtr& openPanelSprite);

    // The icon node "Item_{displayName}" of `item` in list slot `index`, or null (with a warning) when its
    // icon picture is missing. Its click runs `clickAction` alone.
    static Engine::Node* CreateItemIcon(Engine::Node* itemRoot, const GalgameCollectionConfig& config,
                                        const GalgameCollectionItem* item, int index,
                                        std::function<void()> clickAction);

    // The picture at the trimmed path with every ".png" and then every ".jpg" removed; null for a blank path
    // or a missing picture, without a message.
    static Engine::SpritePtr LoadSprite(std::string_view resourcePath);

private:
    static void EnsureToggleButton(GalgameCollectionView& view, const GalgameCollectionConfig& config,
                                   std::function<void()> toggleAction);
    static void EnsureItemRoot(GalgameCollectionView& view);
};

}  // namespace GalgameFramework
