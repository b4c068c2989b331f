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

constexpr Engine::Color White{1, 1, 1, 1};
constexpr Engine::Color InvisibleClickArea{1, 1, 1, 0.001f};

void Place(Engine::Node& node, Engine::Vector2 anchor, Engine::Vector2 pivot, Engine::Vector2 size,
           Engine::Vector2 position) {
    auto& transform = node.Transform();
    transform.SetAnchors(anchor, anchor);
    transform.SetPivot(pivot);
    transform.SetSizeDelta(size);
    transform.SetAnchoredPosition(position);
}

template <class T>
T* GetOrAdd(Engine::Node& node) {
    T* component = node.GetComponent<T>();
    return component != nullptr ? component : node.AddComponent<T>();
}

// A button that only reports clicks: no tint, and `action` as its one listener.
Engine::Button* WireButton(Engine::Node& node, std::function<void()> action) {
    Engine::Button* button = GetOrAdd<Engine::Button>(node);
    button->transition = Engine::SelectableTransition::None;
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
    transform.SetAnchors({1, 0.5f}, {1, 0.5f});
    transform.SetPivot({1, 0.5f});
    transform.SetAnchoredPosition({config.panelOffsetX, config.panelOffsetY});

    if (!view.panelImage) view.panelImage = GetOrAdd<Engine::Image>(view.GetNode());
    view.panelImage->color = White;
    view.panelImage->raycastTarget = true;
    view.panelImage->preserveAspect = false;

    EnsureToggleButton(view, config, std::move(toggleAction));
    EnsureItemRoot(view);
}

void GalgameCollectionUiBuilder::EnsureToggleButton(GalgameCollectionView& view,
                                                    const GalgameCollectionConfig& config,
                                                    std::function<void()> toggleAction) {
    Engine::Node* panel = view.panelRoot;
    Engine::Node* node = view.toggleButton ? &view.toggleButton->GetNode() : panel->Find("ToggleButton");
    if (node == nullptr) {
        node = Engine::Node::Create("ToggleButton", panel);
        auto* image = node->AddComponent<Engine::Image>();
        image->color = InvisibleClickArea;
        image->raycastTarget = true;
    }
    Place(*node, {0, 0.5f}, {0.5f, 0.5f}, {config.toggleWidth, config.toggleHeight},
          {config.toggleCenterX, config.toggleCenterY});
    view.toggleButton = WireButton(*node, std::move(toggleAction));
}

void GalgameCollectionUiBuilder::EnsureItemRoot(GalgameCollectionView& view) {
    if (!view.itemRoot) {
        Engine::Node* found = view.panelRoot->Find("Items");
        view.itemRoot = found != nullptr ? found : Engine::Node::Create("Items", view.panelRoot);
    }
    auto& transform = view.itemRoot->Transform();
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
    if (view.itemRoot) view.itemRoot->Transform().SetSizeDelta(size);
}

Engine::Node* GalgameCollectionUiBuilder::CreateItemIcon(Engine::Node* itemRoot,
                                                         const GalgameCollectionConfig& config,
                                                         const GalgameCollectionItem* item, int index,
                                                         std::function<void()> clickAction) {
    if (itemRoot == nullptr || item == nullptr) return nullptr;
    const std::string path = config.ResolveItemIconPath(item);
    Engine::SpritePtr sprite = LoadSprite(path);
    if (sprite == nullptr) {
        Engine::Log::Warning(Engine::Format("Missing collection item icon at Resources/{0}.", path));
        return nullptr;
    }
    Engine::Node* node = Engine::Node::Create("Item_" + item->displayName, itemRoot);
    Place(*node, {0, 1}, {0.5f, 0.5f}, config.ResolveItemIconSize(item),
          config.ResolveItemIconPosition(item, index));
    auto* image = node->AddComponent<Engine::Image>();
    image->sprite = std::move(sprite);
    image->color = White;
    image->preserveAspect = true;
    image->raycastTarget = true;
    WireButton(*node, std::move(clickAction));
    return node;
}

Engine::SpritePtr GalgameCollectionUiBuilder::LoadSprite(std::string_view resourcePath) {
    if (Engine::IsNullOrWhiteSpace(resourcePath)) return nullptr;
    std::string path = Engine::ReplaceAll(Engine::TrimView(resourcePath), ".png", "");
    path = Engine::ReplaceAll(path, ".jpg", "");
    return Engine::ResourceStore::Current().LoadSprite(path);
}

}  // namespace GalgameFramework
