/*
 * Turns the panel's settings into what a screen needs to draw it: the items to show, and the path,
 * size and centre of each icon. WithDefaults repairs the settings in place, and the resolvers then
 * read them without changing anything. An item's own value comes first and the panel's fills the
 * gap, so the panel's sizes should be repaired before icons are measured.
 */
#include "Galgame/Runtime/Data/GalgameCollectionConfig.h"

#include <algorithm>

#include "Engine/Core/Text.h"
#include "Galgame/Runtime/Data/GalgameJsonConfigLoader.h"

namespace GalgameFramework {

namespace {

constexpr GalgameJsonConfigFile ConfigFile{
    GalgameCollectionConfig::DefaultResourcePath,
    "Missing collection config at Resources/{0}.json. Runtime defaults will be used.",
    "Failed to parse collection config Resources/{0}.json. {1}",
};

template <class T>
void ReplaceUnlessPositive(T& value, T fallback) {
    // The negated test also replaces NaN, which compares false with everything; `value <= 0` would
    // let it through.
    if (!(value > 0)) value = fallback;
}

void ReplaceIfBlank(std::string& value, const std::string& fallback) {
    if (Engine::IsNullOrWhiteSpace(value)) value = fallback;
}

// The result is a view into the caller's text and must not outlive it; text made only of slashes
// comes back empty.
std::string_view TrimTrailingSlashes(std::string_view text) {
    while (!text.empty() && text.back() == '/') text.remove_suffix(1);
    return text;
}

}  // namespace

GalgameCollectionConfig GalgameCollectionConfig::Load(std::string_view resourcePath) {
    return LoadJsonConfig<GalgameCollectionConfig>(resourcePath, ConfigFile);
}

GalgameCollectionConfig GalgameCollectionConfig::CreateDefault() {
    return {};
}

GalgameCollectionConfig& GalgameCollectionConfig::WithDefaults() {
    // The member initialisers supply the fallbacks, so changing one there changes this repair too.
    const GalgameCollectionConfig defaults;
    ReplaceIfBlank(closedPanelResourcePath, defaults.closedPanelResourcePath);
    ReplaceIfBlank(openPanelResourcePath, defaults.openPanelResourcePath);
    ReplaceIfBlank(itemIconResourcePath, defaults.itemIconResourcePath);
    ReplaceUnlessPositive(closedWidth, defaults.closedWidth);
    ReplaceUnlessPositive(openWidth, defaults.openWidth);
    ReplaceUnlessPositive(panelHeight, defaults.panelHeight);
    ReplaceUnlessPositive(toggleWidth, defaults.toggleWidth);
    ReplaceUnlessPositive(toggleHeight, defaults.toggleHeight);
    ReplaceUnlessPositive(iconSpacingY, defaults.iconSpacingY);
    ReplaceUnlessPositive(iconSize, defaults.iconSize);
    // Zero is a valid alpha and is kept, unlike a zero size; 1.5 becomes 1. Offsets and centres
    // are not repaired, since zero and negative positions are meaningful.
    detailBackdropAlpha = std::clamp(detailBackdropAlpha, 0.0f, 1.0f);
    ReplaceUnlessPositive(detailWidth, defaults.detailWidth);
    ReplaceUnlessPositive(detailHeight, defaults.detailHeight);
    ReplaceUnlessPositive(maxVisibleItems, defaults.maxVisibleItems);
    for (GalgameCollectionItem& item : items) item.ApplyDefaults();
    return *this;
}

std::vector<const GalgameCollectionItem*> GalgameCollectionConfig::ResolveUnlockedItems(
    const GalgameRuntimeState* state) const {
    std::vector<const GalgameCollectionItem*> unlocked;
    for (const GalgameCollectionItem& item : items) {
        if (item.IsUnlocked(state)) unlocked.push_back(&item);
    }
    return unlocked;
}

std::string GalgameCollectionConfig::ResolveItemIconPath(const GalgameCollectionItem* item) const {
    if (item == nullptr) return {};
    if (!Engine::IsNullOrWhiteSpace(item->iconResourcePath)) {
        std::string path = Engine::ReplaceAll(Engine::TrimView(item->iconResourcePath), ".png", "");
        return Engine::ReplaceAll(path, ".jpg", "");
    }
    if (Engine::IsNullOrWhiteSpace(item->iconKey)) return {};
    // Trailing slashes go before one is added back: folder "Galgame/Items/" and key "key" give
    // "Galgame/Items/key".
    std::string_view folder = Engine::IsNullOrWhiteSpace(itemIconResourcePath)
                                  ? DefaultItemIconFolder
                                  : TrimTrailingSlashes(Engine::TrimView(itemIconResourcePath));
    std::string path(folder);
    path.push_back('/');
    path.append(Engine::TrimView(item->iconKey));
    return path;
}

Engine::Vector2 GalgameCollectionConfig::ResolveItemIconSize(const GalgameCollectionItem* item) const {
    if (item == nullptr) return {iconSize, iconSize};
    // Width and height fall back separately: an item with only iconWidth 100 in a panel with
    // iconSize 82 gets 100 by 82.
    float square = item->iconSize > 0 ? item->iconSize : iconSize;
    return {item->iconWidth > 0 ? item->iconWidth : square, item->iconHeight > 0 ? item->iconHeight : square};
}

Engine::Vector2 GalgameCollectionConfig::ResolveItemIconOffset(const GalgameCollectionItem* item) const {
    if (item == nullptr) return {0, 0};
    return {item->iconOffsetX, item->iconOffsetY};
}

Engine::Vector2 GalgameCollectionConfig::ResolveItemIconPosition(const GalgameCollectionItem* item,
                                                                 int index) const {
    // A custom slot ignores `index` and the panel's column. slotTopY counts downwards while y
    // points up, hence the subtraction: slotTopY 300 with iconOffsetY 10 gives y -290.
    if (item != nullptr && item->useCustomSlotPosition) {
        return {item->slotX + item->iconOffsetX, item->iconOffsetY - item->slotTopY};
    }
    Engine::Vector2 offset = ResolveItemIconOffset(item);
    // With the default geometry and no offset, index 2 lands at x 136 and y 0 - 142 - 142 * 2 =
    // -426.
    return {iconCenterX + offset.x, offset.y - firstIconTopY - iconSpacingY * static_cast<float>(index)};
}

}  // namespace GalgameFramework
