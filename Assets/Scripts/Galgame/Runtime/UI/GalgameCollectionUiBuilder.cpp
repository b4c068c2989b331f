/*
 * Sets up the nodes of the collection panel and keeps them in the view's own references, since the
 * builder has no state. EnsureView can run repeatedly: it fills in references that are empty, then
 * applies placement and click actions again. It has to come before ApplyPanelState, which does
 * nothing without a panel root and image. CreateItemIcon is separate and makes a new node per
 * call, which its caller must keep and destroy.
 */
#include "Galgame/Runtime/UI/GalgameCollectionUiBuilder.h"

#include <string>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Galgame/Runtime/UI/GalgameCollectionView.h"

namespace GalgameFramework {

namespace {

// Too faint to see, but the node still has an image that can receive clicks.
constexpr Engine::Color InvisibleClickArea{1, 1, 1, 0.001f};

// A button that only reports clicks: no tint, and `action` as its one listener.
Engine::Button* WireButton(Engine::Node& node, std::function<void()> action) {
    Engine::Button* button = node.GetOrAddComponent<Engine::Button>();
    button->transition = Engine::SelectableTransition::None;
    // EnsureView runs again on every refresh of the view, so without this the listeners would pile
    // up; two toggle listeners would open and close the panel in one click.
    button->onClick.RemoveAllListeners();
    if (action) button->onClick.AddListener(std::move(action));
    return button;
}

}  // namespace

void GalgameCollectionUiBuilder::EnsureView(GalgameCollectionView& view,
                                            const GalgameCollectionConfig& config,
                                            std::function<void()> toggleAction) {
    if (!view.panelRoot) view.panelRoot = &view.GetNode();
    Engine::Node& panel = *view.panelRoot;
    auto& transform = panel.Transform();
    // Anchor and pivot both lie on the right edge, so that edge stays put when ApplyPanelState
    // changes the width, and the panel grows to the left.
    transform.SetAnchors({1, 0.5f}, {1, 0.5f});
    transform.SetPivot({1, 0.5f});
    transform.SetAnchoredPosition({config.panelOffsetX, config.panelOffsetY});

    if (!view.panelImage) view.panelImage = view.GetNode().GetOrAddComponent<Engine::Image>();
    view.panelImage->color = Engine::Color::White;
    view.panelImage->raycastTarget = true;
    view.panelImage->preserveAspect = false;

    // Both helpers look up or create their nodes under panelRoot, so it must be set by now.
    EnsureToggleButton(view, config, std::move(toggleAction));
    EnsureItemRoot(view);
}

void GalgameCollectionUiBuilder::EnsureToggleButton(GalgameCollectionView& view,
                                                    const GalgameCollectionConfig& config,
                                                    std::function<void()> toggleAction) {
    Engine::Node* panel = view.panelRoot;
    // A button already stored in the view wins, then a child with this name; a new node is the
    // last resort. The invisible image is added to a new node alone, so an existing one keeps its
    // own graphic.
    Engine::Node* node = view.toggleButton ? &view.toggleButton->GetNode() : panel->Find("ToggleButton");
    if (node == nullptr) {
        node = Engine::Node::Create("ToggleButton", panel);
        auto* image = node->AddComponent<Engine::Image>();
        image->color = InvisibleClickArea;
        image->raycastTarget = true;
    }
    // Anchored to the panel's left edge, so the toggle travels with that edge as the panel widens
    // or narrows.
    node->Transform().SetPlacement({.anchorMin = {0, 0.5f},
                                    .anchorMax = {0, 0.5f},
                                    .sizeDelta = {config.toggleWidth, config.toggleHeight},
                                    .anchoredPosition = {config.toggleCenterX, config.toggleCenterY}});
    view.toggleButton = WireButton(*node, std::move(toggleAction));
}

void GalgameCollectionUiBuilder::EnsureItemRoot(GalgameCollectionView& view) {
    if (!view.itemRoot) {
        Engine::Node* found = view.panelRoot->Find("Items");
        view.itemRoot = found != nullptr ? found : Engine::Node::Create("Items", view.panelRoot);
    }
    auto& transform = view.itemRoot->Transform();
    // Anchor and pivot at the top left make this node's corner coincide with the panel's, and the
    // icons are anchored to that same corner.
    transform.SetAnchors({0, 1}, {0, 1});
    transform.SetPivot({0, 1});
    transform.SetAnchoredPosition({0, 0});
}

void GalgameCollectionUiBuilder::ApplyPanelState(GalgameCollectionView& view,
                                                 const GalgameCollectionConfig& config, bool isOpen,
                                                 const Engine::SpritePtr& closedPanelSprite,
                                                 const Engine::SpritePtr& openPanelSprite) {
    if (!view.panelRoot || !view.panelImage) return;
    const Engine::Vector2 size{isOpen ? config.openWidth : config.closedWidth, config.panelHeight};
    view.panelRoot->Transform().SetSizeDelta(size);
    view.panelImage->sprite = isOpen ? openPanelSprite : closedPanelSprite;
    // Kept equal to the panel, so positions measured from the icon root's top left also hold for
    // the panel in both states.
    if (view.itemRoot) view.itemRoot->Transform().SetSizeDelta(size);
}

Engine::Node* GalgameCollectionUiBuilder::CreateItemIcon(Engine::Node* itemRoot,
                                                         const GalgameCollectionConfig& config,
                                                         const GalgameCollectionItem* item, int index,
                                                         std::function<void()> clickAction) {
    if (itemRoot == nullptr || item == nullptr) return nullptr;
    const std::string path = config.ResolveItemIconPath(item);
    Engine::SpritePtr sprite = LoadSprite(path);
    // The picture is checked before a node is made, so a missing one leaves no empty, clickable
    // node behind.
    if (sprite == nullptr) {
        Engine::Log::Warning(Engine::Format("Missing collection item icon at Resources/{0}.", path));
        return nullptr;
    }
    Engine::Node* node = Engine::Node::Create("Item_" + item->displayName, itemRoot);
    node->Transform().SetPlacement({.anchorMin = {0, 1},
                                    .anchorMax = {0, 1},
                                    .sizeDelta = config.ResolveItemIconSize(item),
                                    .anchoredPosition = config.ResolveItemIconPosition(item, index)});
    auto* image = node->AddComponent<Engine::Image>();
    image->sprite = std::move(sprite);
    image->color = Engine::Color::White;
    image->preserveAspect = true;
    image->raycastTarget = true;
    WireButton(*node, std::move(clickAction));
    return node;
}

Engine::SpritePtr GalgameCollectionUiBuilder::LoadSprite(std::string_view resourcePath) {
    if (Engine::IsNullOrWhiteSpace(resourcePath)) return nullptr;
    // For example, " UI/icon.png " is trimmed and loaded as "UI/icon". The removal is not limited
    // to the end of the path.
    std::string path = Engine::ReplaceAll(Engine::TrimView(resourcePath), ".png", "");
    path = Engine::ReplaceAll(path, ".jpg", "");
    return Engine::ResourceStore::Current().LoadSprite(path);
}

}  // namespace GalgameFramework
