#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Engine/Math/Vector2.h"
#include "Galgame/Runtime/Data/GalgameCollectionItem.h"

namespace GalgameFramework {

class GalgameRuntimeState;

// The collection panel at the right edge of the story screen: its pictures and geometry and the items it can
// list. The panel hangs from the right-middle of its parent; the toggle and the icons are measured from its
// left edge, icon centres relative to its top-left corner with y upwards.
class GalgameCollectionConfig {
public:
    static constexpr std::string_view DefaultResourcePath = "Galgame/Config/CollectionConfig";
    static constexpr std::string_view DefaultItemIconFolder = "Galgame/Items";

    std::string configVersion = "1";
    bool startOpen = false;
    std::string closedPanelResourcePath = "Galgame/UI/item_collection_closed";
    std::string openPanelResourcePath = "Galgame/UI/item_collection_open";
    std::string itemIconResourcePath = std::string(DefaultItemIconFolder);
    float closedWidth = 71;
    float openWidth = 223;
    float panelHeight = 1056;
    float panelOffsetX = 0;
    float panelOffsetY = 0;
    float toggleCenterX = 35;
    float toggleCenterY = 0;
    float toggleWidth = 70;
    float toggleHeight = 170;
    float iconCenterX = 136;
    float firstIconTopY = 142;
    float iconSpacingY = 142;
    float iconSize = 82;
    float detailBackdropAlpha = 0.55f;
    float detailWidth = 1280;
    float detailHeight = 720;
    int maxVisibleItems = 7;
    std::vector<GalgameCollectionItem> items;

    // Loads the config at `resourcePath` (blank: the default path); never fails, falling back to the default
    // panel with no items.
    static GalgameCollectionConfig Load(std::string_view resourcePath);

    static GalgameCollectionConfig CreateDefault();

    // Replaces blank paths and sizes that are not positive by their defaults, clamps the backdrop alpha, and
    // repairs every item.
    GalgameCollectionConfig& WithDefaults();

    // The items to show in `state` (nullptr: no story running), in list order and not limited by
    // `maxVisibleItems`. The pointers stay valid while the config is not changed.
    std::vector<const GalgameCollectionItem*> ResolveUnlockedItems(const GalgameRuntimeState* state) const;

    // The icon's resource path: the item's own path without ".png" and ".jpg", else its key in the icon
    // folder; empty text when it has neither (or for no item).
    std::string ResolveItemIconPath(const GalgameCollectionItem* item) const;

    // (width, height) of the item's icon.
    Engine::Vector2 ResolveItemIconSize(const GalgameCollectionItem* item) const;

    Engine::Vector2 ResolveItemIconOffset(const GalgameCollectionItem* item) const;

    // The icon centre of the item in list slot `index` (0-based), from the panel's top-left corner.
    Engine::Vector2 ResolveItemIconPosition(const GalgameCollectionItem* item, int index) const;

    bool operator==(const GalgameCollectionConfig&) const = default;

    static constexpr auto Fields() {
        using C = GalgameCollectionConfig;
        return std::tuple{
            Engine::Field("configVersion", &C::configVersion),
            Engine::Field("startOpen", &C::startOpen),
            Engine::Field("closedPanelResourcePath", &C::closedPanelResourcePath),
            Engine::Field("openPanelResourcePath", &C::openPanelResourcePath),
            Engine::Field("itemIconResourcePath", &C::itemIconResourcePath),
            Engine::Field("closedWidth", &C::closedWidth),
            Engine::Field("openWidth", &C::openWidth),
            Engine::Field("panelHeight", &C::panelHeight),
            Engine::Field("panelOffsetX", &C::panelOffsetX),
            Engine::Field("panelOffsetY", &C::panelOffsetY),
            Engine::Field("toggleCenterX", &C::toggleCenterX),
            Engine::Field("toggleCenterY", &C::toggleCenterY),
            Engine::Field("toggleWidth", &C::toggleWidth),
            Engine::Field("toggleHeight", &C::toggleHeight),
            Engine::Field("iconCenterX", &C::iconCenterX),
            Engine::Field("firstIconTopY", &C::firstIconTopY),
            Engine::Field("iconSpacingY", &C::iconSpacingY),
            Engine::Field("iconSize", &C::iconSize),
            Engine::Field("detailBackdropAlpha", &C::detailBackdropAlpha),
            Engine::Field("detailWidth", &C::detailWidth),
            Engine::Field("detailHeight", &C::detailHeight),
            Engine::Field("maxVisibleItems", &C::maxVisibleItems),
            Engine::Field("items", &C::items),
        };
    }
};

}  // namespace GalgameFramework
