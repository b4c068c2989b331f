/*
 * Supplies the story screen's views when the caller has none. An Ensure method returns the view it
 * was given; failing that, the hotspot, collection and opening views are searched for in the world
 * and the blocker by name under its parent, and only then is a new one built. The save/load panel
 * is built without a search. Nothing is remembered here, so a caller saves the next search by
 * keeping the result and passing it back as `current`.
 */
#include "Galgame/Runtime/UI/GalgameRuntimeUiFactory.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"
#include "Engine/Text/Font.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/Save/GalgameSaveService.h"
#include "Galgame/Runtime/UI/GalgameCollectionView.h"
#include "Galgame/Runtime/UI/GalgameHotspotView.h"
#include "Galgame/Runtime/UI/GalgameOpeningAnimationView.h"
#include "Galgame/Runtime/UI/GalgameOverlayKit.h"
#include "Galgame/Runtime/UI/GalgameSaveLoadView.h"

namespace GalgameFramework {

namespace {

// A scene can bring its own blocker by giving a child of the parent this name and an image.
constexpr std::string_view ModalInputBlockerName = "ModalInputBlocker";

// One entry in SlotPlacements makes one numbered card, since the build loop runs over that array.
// Positions count from the centre of the layout: {-425, 185} is 425 to the left and 185 up.
struct SlotPlacement {
    Engine::Vector2 position;
    Engine::Vector2 size;
};

// The five cards lie loosely over the background picture, each tilted a little.
constexpr std::array<SlotPlacement, 5> SlotPlacements{{
    {{-425, 185}, {300, 150}},
    {{-40, 220}, {310, 150}},
    {{360, 250}, {320, 150}},
    {{-405, -75}, {310, 150}},
    {{25, -25}, {330, 150}},
}};
constexpr float SlotRotationDegrees = 5;

using GalgameOverlayKit::CreateButton;
using GalgameOverlayKit::CreateText;

// Resets a blocker found in the scene just like a new one: transparent, not hit-testable and
// inactive. To block input, a caller must switch on both the node and `raycastTarget`.
Engine::Image* ConfigureModalInputBlocker(Engine::Image* image) {
    image->color = Engine::Color::Clear;
    image->raycastTarget = false;
    image->GetNode().SetActive(false);
    return image;
}

Engine::Node* CanvasOrLogError(std::string_view message) {
    Engine::Node* canvas = GalgameRuntimeUiFactory::FindCanvasTransform();
    if (canvas == nullptr) Engine::Log::Error(message);
    return canvas;
}

// Anchors and pivot sit at the top centre, so `position` runs from the middle of the panel's top
// edge to that of the text: the title's {0, -66} with height 72 covers 66 to 138 below the panel's
// top.
Engine::Text* CreatePageText(std::string name, Engine::Node* panel, float fontSize, Engine::FontStyle style,
                             Engine::Vector2 size, Engine::Vector2 position, Engine::Color color) {
    Engine::Text* text =
        CreateText(std::move(name), panel, fontSize, style, Engine::TextAnchor::MiddleCenter);
    text->GetNode().Transform().SetPlacement({.anchorMin = {0.5f, 1},
                                              .anchorMax = {0.5f, 1},
                                              .pivot = {0.5f, 1},
                                              .sizeDelta = size,
                                              .anchoredPosition = position});
    text->color = color;
    return text;
}

// BuildSlotCard appends to all three lists at once, so the same index in each belongs to the same
// card. Skipping one list for a card would shift the entries after it.
struct SlotCards {
    std::vector<Engine::Ref<Engine::Button>> buttons;
    std::vector<Engine::Ref<Engine::Image>> thumbnails;
    std::vector<Engine::Ref<Engine::Text>> labels;
};

// `index` counts from 0 and must stay below the size of SlotPlacements, while names and captions
// count from 1: index 0 gives the node "SaveSlot1" and the caption "存档 1" over "空存档".
void BuildSlotCard(std::size_t index, Engine::Node* layout, SlotCards& cards) {
    const int number = static_cast<int>(index) + 1;
    Engine::Button* button = CreateButton(Engine::Format("SaveSlot{0}", number), layout,
                                          Engine::Format("存档 {0}\n空存档", number), 16);
    Engine::Node& card = button->GetNode();
    card.Transform().SetPlacement(
        {.sizeDelta = SlotPlacements[index].size, .anchoredPosition = SlotPlacements[index].position});
    // Turns the card's node, so the label below it in the tree tilts along.
    card.Transform().SetRotation(SlotRotationDegrees);
    card.GetComponent<Engine::Image>()->color = GalgameSaveLoadView::SlotButtonColor;

    Engine::Image* thumbnail = GalgameSaveLoadView::FindOrCreateThumbnail(card);

    Engine::Text* label = card.Find("Label")->GetComponent<Engine::Text>();
    auto& labelRect = label->GetNode().Transform();
    // Replaces the full stretch from CreateButton with the bottom 34% of the card, inset by 8 at
    // the sides and 2 above and below. On the first card, 300 by 150, that leaves 284 by 47 for
    // the label.
    labelRect.SetAnchors({0, 0}, {1, 0.34f});
    labelRect.SetOffsets({8, 2}, {-8, -2});
    label->color = GalgameSaveLoadView::SlotTextColor;

    cards.buttons.emplace_back(button);
    cards.thumbnails.emplace_back(thumbnail);
    cards.labels.emplace_back(label);
}

// The quick and auto slots, on the load page after the numbered cards, in the free space below them.
std::vector<GalgameSaveLoadView::NamedSlotCard> BuildNamedSlotCards(Engine::Node* layout) {
    struct Named {
        std::int32_t slot;
        const char* node;
        const char* caption;
        Engine::Vector2 position;
    };
    const Named named[] = {{GalgameSaveService::QuickSlot, "QuickSaveSlot", "快速存档", {420, -300}},
                           {GalgameSaveService::AutoSlot, "AutoSaveSlot", "自动存档", {720, -300}}};
    std::vector<GalgameSaveLoadView::NamedSlotCard> cards;
    for (const Named& item : named) {
        Engine::Button* button = CreateButton(item.node, layout, item.caption, 16);
        // Cards 260 wide with positions 300 apart leave a gap of 40 between the two.
        button->GetNode().Transform().SetPlacement(
            {.sizeDelta = {260, 110}, .anchoredPosition = item.position});
        button->GetNode().GetComponent<Engine::Image>()->color = GalgameSaveLoadView::SlotButtonColor;
        button->GetNode().Find("Label")->GetComponent<Engine::Text>()->color =
            GalgameSaveLoadView::SlotTextColor;
        // The panel serves saving as well as loading, so these cards start hidden and must be
        // switched on to show.
        button->GetNode().SetActive(false);
        cards.push_back({item.slot, item.caption, button});
    }
    return cards;
}

}  // namespace

// Searches anew on each call, so a canvas that appears after a failed call is found by the next
// one. With several canvases, the first one the world reports is used.
Engine::Node* GalgameRuntimeUiFactory::FindCanvasTransform() {
    auto* canvas = Engine::World::Current().FindFirstObjectOfType<Engine::Canvas>();
    return canvas != nullptr ? &canvas->GetNode() : nullptr;
}

Engine::Image* GalgameRuntimeUiFactory::EnsureModalInputBlocker(Engine::Image* current,
                                                                Engine::Node* preferredParent) {
    // A blocker passed in comes back untouched, without the reset below, so one that is blocking
    // at the moment keeps doing so.
    if (current != nullptr) return current;
    Engine::Node* parent = preferredParent != nullptr ? preferredParent : FindCanvasTransform();
    if (parent == nullptr) return nullptr;

    // A child with the right name but no image is passed over, and a new node of the same name is
    // created next to it.
    if (Engine::Node* existing = parent->Find(ModalInputBlockerName)) {
        if (auto* image = existing->GetComponent<Engine::Image>()) return ConfigureModalInputBlocker(image);
    }
    Engine::Node* node = Engine::Node::Create(std::string(ModalInputBlockerName), parent);
    node->Transform().Stretch();
    return ConfigureModalInputBlocker(node->AddComponent<Engine::Image>());
}

GalgameHotspotView* GalgameRuntimeUiFactory::EnsureHotspotView(GalgameHotspotView* current) {
    if (current != nullptr) return current;
    if (auto* found = Engine::World::Current().FindFirstObjectOfType<GalgameHotspotView>(true)) return found;
    Engine::Node* canvas = CanvasOrLogError("GalgameController cannot create hotspots without a Canvas.");
    if (canvas == nullptr) return nullptr;

    Engine::Node* node = Engine::Node::Create("Hotspots", canvas);
    node->Transform().Stretch();
    auto* view = node->AddComponent<GalgameHotspotView>();
    view->hotspotRoot = node;
    // Unlike the opening animation's node, this one is switched off after its view is added, when
    // `hotspotRoot` is already set.
    node->SetActive(false);
    return view;
}

GalgameCollectionView* GalgameRuntimeUiFactory::EnsureCollectionView(GalgameCollectionView* current) {
    if (current != nullptr) return current;
    if (auto* found = Engine::World::Current().FindFirstObjectOfType<GalgameCollectionView>(true))
        return found;
    Engine::Node* canvas =
        CanvasOrLogError("GalgameController cannot create collection view without a Canvas.");
    if (canvas == nullptr) return nullptr;

    Engine::Node* node = Engine::Node::Create("CollectionPanel", canvas);
    node->SetAsLastSibling();
    // Put on before the view, which can thus find the image on its node as soon as it is attached.
    // The panel's size and contents are not set here.
    node->AddComponent<Engine::Image>();
    return node->AddComponent<GalgameCollectionView>();
}

GalgameOpeningAnimationView* GalgameRuntimeUiFactory::EnsureOpeningAnimationView(
    GalgameOpeningAnimationView* current) {
    if (current != nullptr) return current;
    if (auto* found = Engine::World::Current().FindFirstObjectOfType<GalgameOpeningAnimationView>(true))
        return found;
    Engine::Node* canvas =
        CanvasOrLogError("GalgameController cannot create opening animation without a Canvas.");
    if (canvas == nullptr) return nullptr;

    Engine::Node* node = Engine::Node::Create("OpeningAnimation", canvas);
    node->SetAsLastSibling();
    node->Transform().Stretch();
    node->AddComponent<Engine::Image>();
    node->AddComponent<Engine::CanvasGroup>();
    // Switched off first, so the view wakes hidden.
    node->SetActive(false);
    return node->AddComponent<GalgameOpeningAnimationView>();
}

// A null `current` builds a new panel each time, so a caller that drops the result gets a second
// panel on the next call. Without a canvas this returns null and, unlike the searched views, logs
// nothing.
GalgameSaveLoadView* GalgameRuntimeUiFactory::EnsureSaveLoadView(GalgameSaveLoadView* current,
                                                                 GalgameSaveSlotProvider* controller) {
    if (current != nullptr) return current;
    Engine::Node* canvas = FindCanvasTransform();
    if (canvas == nullptr) return nullptr;

    Engine::Node* panel = Engine::Node::Create("SaveLoadPanel", canvas);
    panel->Transform().Stretch();
    auto* background = panel->AddComponent<Engine::Image>();
    background->sprite =
        Engine::ResourceStore::Current().LoadSprite(GalgameSaveLoadView::DefaultBackgroundResourcePath);
    background->color = Engine::Color::White;
    // Swallows the clicks meant for the story screen below.
    background->raycastTarget = true;

    Engine::Text* title = CreatePageText("Title", panel, 46, Engine::FontStyle::Bold, {520, 72}, {0, -66},
                                         Engine::Color(0.52f, 0.28f, 0.18f, 1));
    Engine::Text* hint = CreatePageText("Hint", panel, 24, Engine::FontStyle::Normal, {760, 48}, {0, -126},
                                        Engine::Color(0.42f, 0.24f, 0.17f, 0.9f));

    Engine::Button* close = CreateButton("Close", panel, "关闭", 22);
    // Pinned by its top right corner: {-60, -58} leaves 60 free to the panel's right edge and 58
    // to its top.
    close->GetNode().Transform().SetPlacement({.anchorMin = {1, 1},
                                               .anchorMax = {1, 1},
                                               .pivot = {1, 1},
                                               .sizeDelta = {140, 52},
                                               .anchoredPosition = {-60, -58}});
    close->GetNode().GetComponent<Engine::Image>()->color = Engine::Color(1, 0.96f, 0.88f, 0.88f);

    // Stretched over the title and the close button, but with no image or text of its own to be
    // hit, so the close button below it stays within reach.
    Engine::Node* layout = Engine::Node::Create("SaveSlotLayout", panel);
    layout->Transform().Stretch();

    SlotCards cards;
    for (std::size_t i = 0; i < SlotPlacements.size(); ++i) BuildSlotCard(i, layout, cards);

    auto* view = panel->AddComponent<GalgameSaveLoadView>();
    view->root = panel;
    view->backgroundImage = background;
    view->titleText = title;
    view->hintText = hint;
    view->closeButton = close;
    view->slotButtons = std::move(cards.buttons);
    view->slotThumbnailImages = std::move(cards.thumbnails);
    view->slotTexts = std::move(cards.labels);
    view->namedSlotCards = BuildNamedSlotCards(layout);
    view->backgroundResourcePath = std::string(GalgameSaveLoadView::DefaultBackgroundResourcePath);
    // Comes after the fields are filled, so the view already has its buttons, texts and images
    // when it receives the controller.
    view->Bind(controller);
    return view;
}

}  // namespace GalgameFramework
