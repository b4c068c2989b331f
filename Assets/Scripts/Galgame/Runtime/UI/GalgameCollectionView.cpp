/*
 * Runs the collection panel: it opens and closes, shows icons for unlocked items, and reports a
 * chosen item through ItemSelected. Initialize takes the configuration, loads the panel pictures
 * and builds the nodes; icons first appear with Refresh, which remembers the state so that
 * ToggleOpen can rebuild them. An icon click reaches HandleItemSelected, which either raises the
 * signal at once or asks a question first and raises it on yes. The detail picture and the
 * question are overlays built on first use, placed beside the panel where it has a parent, and
 * BringToFront keeps their order.
 */
#include "Galgame/Runtime/UI/GalgameCollectionView.h"

#include <algorithm>
#include <cstddef>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Galgame/Runtime/Core/GalgameRuntimeState.h"
#include "Galgame/Runtime/UI/GalgameCollectionUiBuilder.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"
#include "Galgame/Runtime/UI/GalgamePlainButtonTint.h"

namespace GalgameFramework {

namespace {

constexpr Engine::Color QuestionBackdropColor{0, 0, 0, 0.28f};
constexpr Engine::Color QuestionPanelColor{0.08f, 0.08f, 0.08f, 0.82f};
constexpr Engine::Color BareButtonColor{1, 1, 1, 0.86f};
constexpr Engine::Color ButtonCaptionColor{0.08f, 0.08f, 0.08f, 1};

// Reusing a child by name lets the scene supply its own node and keeps repeated calls from adding
// duplicates.
Engine::Node* FindOrCreateChild(Engine::Node& parent, std::string_view name) {
    Engine::Node* found = parent.Find(name);
    return found != nullptr ? found : Engine::Node::Create(std::string(name), &parent);
}

void StyleText(Engine::Text& text, float fontSize, float lineSpacing, Engine::Color color) {
    text.color = color;
    GalgameFontUtility::Apply(&text, GalgameFontRole::Bold, lineSpacing);
    // Set after the font role is applied, so the size passed in is the one that stands.
    text.fontSize = fontSize;
    text.alignment = Engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
}

}  // namespace

const GalgameCollectionConfig& GalgameCollectionView::Config() {
    // Covers both use before Initialize and an Initialize with null. The returned reference lasts
    // as long as this configuration is held, so it must be fetched again after `config` is
    // replaced.
    if (config == nullptr) {
        config = std::make_shared<const GalgameCollectionConfig>(GalgameCollectionConfig::CreateDefault());
    }
    return *config;
}

void GalgameCollectionView::Initialize(std::shared_ptr<const GalgameCollectionConfig> collectionConfig) {
    config = std::move(collectionConfig);
    const GalgameCollectionConfig& current = Config();
    // Pictures and the open flag must be in place before ApplyPanelState reads them, and
    // EnsureView must come before it to supply the panel and its image.
    closedPanelSprite = GalgameCollectionUiBuilder::LoadSprite(current.closedPanelResourcePath);
    openPanelSprite = GalgameCollectionUiBuilder::LoadSprite(current.openPanelResourcePath);
    isOpen = current.startOpen;
    EnsureView();
    ApplyPanelState();
    BringToFront();
}

void GalgameCollectionView::EnsureView() {
    // The button can outlive this view, so the click checks a weak reference instead of using a
    // raw `this`.
    Engine::Ref<GalgameCollectionView> self(this);
    GalgameCollectionUiBuilder::EnsureView(*this, Config(), [self] {
        if (self) self->ToggleOpen();
    });
}

void GalgameCollectionView::ApplyPanelState() {
    GalgameCollectionUiBuilder::ApplyPanelState(*this, Config(), isOpen, closedPanelSprite, openPanelSprite);
}

void GalgameCollectionView::Refresh(std::shared_ptr<const GalgameRuntimeState> state) {
    lastState = std::move(state);
    EnsureView();
    BringToFront();
    // Old icons go before the closed check, so a closed panel holds none and an open one is
    // rebuilt from scratch.
    ClearItems();
    if (!isOpen || !itemRoot) {
        if (itemRoot) itemRoot->SetActive(false);
        return;
    }
    itemRoot->SetActive(true);
    const GalgameCollectionConfig& current = Config();
    const auto unlocked = current.ResolveUnlockedItems(lastState.get());
    // The limit is raised to at least 0 before the cast, because -1 would become a huge unsigned
    // number and limit nothing. With 12 unlocked items, a limit of 8 shows 8 and a limit of -1
    // shows none.
    const std::size_t shown =
        std::min(unlocked.size(), static_cast<std::size_t>(std::max(current.maxVisibleItems, 0)));
    Engine::Ref<GalgameCollectionView> self(this);
    for (std::size_t index = 0; index < shown; ++index) {
        // Points at the item but shares ownership of the whole configuration, so an icon's click
        // or a pending question can still use the item after Initialize has swapped in another
        // configuration.
        ItemPtr item(config, unlocked[index]);
        Engine::Node* icon = GalgameCollectionUiBuilder::CreateItemIcon(
            itemRoot, current, item.get(), static_cast<int>(index), [self, item] {
                if (self) self->HandleItemSelected(item);
            });
        // An icon whose picture is missing is skipped, yet `index` still advances, so the icons
        // after it are placed by their own list index rather than moved up.
        if (icon != nullptr) itemObjects.emplace_back(icon);
    }
}

void GalgameCollectionView::ClearItems() {
    for (auto icon = itemObjects.rbegin(); icon != itemObjects.rend(); ++icon) Engine::Destroy(icon->Get());
    itemObjects.clear();
}

void GalgameCollectionView::ToggleOpen() {
    isOpen = !isOpen;
    // Refresh does not resize the panel or change its picture, so that has to happen here as well.
    ApplyPanelState();
    // Refresh takes its argument by value, so it works on a copy and moves the same state back
    // into lastState.
    Refresh(lastState);
}

void GalgameCollectionView::HandleItemSelected(const ItemPtr& item) {
    if (item == nullptr) return;
    // Items with a question wait for the answer in HandleConfirmYes; a blank text means no
    // question, and the signal is raised at once.
    if (!Engine::IsNullOrWhiteSpace(item->clickConfirmText)) {
        ShowConfirm(item);
        return;
    }
    ItemSelected.Invoke(*item);
}

Engine::Node* GalgameCollectionView::OverlayParent() const {
    // As a sibling of the panel, an overlay can stretch over the panel's whole parent instead of
    // just the panel. The view's own node serves when there is no parent.
    if (panelRoot && panelRoot->Parent() != nullptr) return panelRoot->Parent();
    if (GetNode().Parent() != nullptr) return GetNode().Parent();
    return &GetNode();
}

// ---- Detail picture

void GalgameCollectionView::EnsureDetailView() {
    if (!detailRoot) {
        Engine::Node* node = FindOrCreateChild(*OverlayParent(), "CollectionItemDetail");
        node->Transform().Stretch();
        auto* backdrop = node->GetOrAddComponent<Engine::Image>();
        backdrop->color = {0, 0, 0, Config().detailBackdropAlpha};
        backdrop->raycastTarget = true;
        node->SetActive(false);
        detailRoot = node;
    }
    if (!detailDismissButton) {
        Engine::Button* button = detailRoot->GetOrAddComponent<Engine::Button>();
        button->transition = Engine::SelectableTransition::None;
        detailDismissButton = button;
    }
    // Removing first keeps this listener single however often the view is ensured, while other
    // listeners on the button stay.
    detailDismissButton->onClick.RemoveListener(this, &GalgameCollectionView::HideItemDetail);
    detailDismissButton->onClick.AddListener(this, &GalgameCollectionView::HideItemDetail);
    if (!detailImage) {
        Engine::Node* node = FindOrCreateChild(*detailRoot, "DetailImage");
        node->Transform().SetPlacement({.sizeDelta = node->Transform().SizeDelta()});
        auto* image = node->GetOrAddComponent<Engine::Image>();
        image->color = Engine::Color::White;
        image->preserveAspect = true;
        // Clicks on the picture fall through to the backdrop, whose button closes the detail.
        image->raycastTarget = false;
        detailImage = image;
    }
}

void GalgameCollectionView::ShowItemDetail(const GalgameCollectionItem* item) {
    if (item == nullptr || Engine::IsNullOrWhiteSpace(item->detailResourcePath)) return;
    EnsureDetailView();
    if (!detailRoot || !detailImage) return;
    Engine::SpritePtr sprite = GalgameCollectionUiBuilder::LoadSprite(item->detailResourcePath);
    // Returns before anything visible changes, so a detail already on screen stays as it was.
    if (sprite == nullptr) {
        Engine::Log::Warning(
            Engine::Format("Missing collection detail sprite at Resources/{0}.", item->detailResourcePath));
        return;
    }
    const GalgameCollectionConfig& current = Config();
    // Width and height fall back separately: an item with width 800 and height 0 gets 800 by the
    // configured height.
    const Engine::Vector2 size{item->detailWidth > 0 ? item->detailWidth : current.detailWidth,
                               item->detailHeight > 0 ? item->detailHeight : current.detailHeight};
    detailImage->sprite = std::move(sprite);
    detailImage->preserveAspect = true;
    detailImage->GetNode().Transform().SetSizeDelta(size);
    detailRoot->SetActive(true);
    detailRoot->SetAsLastSibling();
}

void GalgameCollectionView::HideItemDetail() {
    if (detailRoot) detailRoot->SetActive(false);
}

// ---- Question

void GalgameCollectionView::EnsureConfirmView() {
    if (!confirmRoot) {
        Engine::Node* node = FindOrCreateChild(*OverlayParent(), "CollectionConfirm");
        node->Transform().Stretch();
        auto* backdrop = node->GetOrAddComponent<Engine::Image>();
        backdrop->color = QuestionBackdropColor;
        backdrop->raycastTarget = true;
        node->SetActive(false);
        confirmRoot = node;
    }
    Engine::Node* panel = FindOrCreateChild(*confirmRoot, "ConfirmPanel");
    panel->Transform().SetPlacement({.sizeDelta = {680, 260}});
    auto* panelBackground = panel->GetOrAddComponent<Engine::Image>();
    panelBackground->color = QuestionPanelColor;
    panelBackground->raycastTarget = true;

    if (!confirmText) {
        Engine::Node* node = FindOrCreateChild(*panel, "ConfirmText");
        auto& transform = node->Transform();
        // The text takes the upper 58% of the 260-high panel, 150.8, less 24 at the top; the sides
        // lose 32 each, leaving an area of 616 by 126.8. The lower part is left for the buttons.
        transform.SetAnchors({0, 0.42f}, {1, 1});
        transform.SetOffsets({32, 0}, {-32, -24});
        auto* text = node->GetOrAddComponent<Engine::Text>();
        StyleText(*text, 32, 1.15f, Engine::Color::White);
        confirmText = text;
    }
    // The button centres are 300 apart and each button is 220 wide, which leaves a gap of 80
    // between them.
    if (!confirmYesButton) {
        confirmYesButton =
            CreateConfirmButton(panel, "ConfirmYes", {-150, -74}, &GalgameCollectionView::HandleConfirmYes);
    }
    if (!confirmNoButton) {
        confirmNoButton =
            CreateConfirmButton(panel, "ConfirmNo", {150, -74}, &GalgameCollectionView::HideConfirm);
    }
}

Engine::Button* GalgameCollectionView::CreateConfirmButton(Engine::Node* parent, std::string_view name,
                                                           Engine::Vector2 position,
                                                           void (GalgameCollectionView::*clickAction)()) {
    // The flag records the attempt, not its success, so a missing picture is looked up once and
    // both buttons then use the bare colour.
    if (!choiceButtonSpriteLoaded) {
        choiceButtonSprite = GalgameCollectionUiBuilder::LoadSprite(ChoiceButtonSpritePath);
        choiceButtonSpriteLoaded = true;
    }
    Engine::Node* node = FindOrCreateChild(*parent, name);
    node->Transform().SetPlacement({.sizeDelta = {220, 58}, .anchoredPosition = position});
    auto* image = node->GetOrAddComponent<Engine::Image>();
    image->sprite = choiceButtonSprite;
    image->color = choiceButtonSprite != nullptr ? Engine::Color::White : BareButtonColor;
    image->raycastTarget = true;
    auto* button = node->GetOrAddComponent<Engine::Button>();
    button->transition = Engine::SelectableTransition::None;
    GalgamePlainButtonTint::Apply(*button, plainButtonTint);
    button->onClick.RemoveListener(this, clickAction);
    button->onClick.AddListener(this, clickAction);

    // SetConfirmButtonText finds the caption by this same name, so the two must change together.
    Engine::Node* caption = FindOrCreateChild(*node, "Text");
    caption->Transform().Stretch();
    StyleText(*caption->GetOrAddComponent<Engine::Text>(), 26, 1.1f, ButtonCaptionColor);
    return button;
}

void GalgameCollectionView::SetConfirmButtonText(Engine::Button* button, std::string_view text) {
    if (button == nullptr) return;
    Engine::Node* caption = button->GetNode().Find("Text");
    Engine::Text* label = caption != nullptr ? caption->GetComponent<Engine::Text>() : nullptr;
    if (label == nullptr) return;
    label->text = Engine::IsNullOrWhiteSpace(text) ? std::string() : std::string(text);
}

void GalgameCollectionView::ShowConfirm(const ItemPtr& item) {
    EnsureConfirmView();
    if (!confirmRoot || !confirmText) return;
    // Replaces any item still waiting, so yes applies to the question now on screen.
    pendingConfirmItem = item;
    confirmText->text = item->clickConfirmText;
    SetConfirmButtonText(confirmYesButton, item->clickConfirmYesText);
    SetConfirmButtonText(confirmNoButton, item->clickConfirmNoText);
    confirmRoot->SetActive(true);
    BringToFront();
}

void GalgameCollectionView::HandleConfirmYes() {
    // Taken out first because HideConfirm clears the pending item. The question is hidden before
    // the signal is raised, so a handler that opens something else does not find it still showing.
    ItemPtr item = std::move(pendingConfirmItem);
    HideConfirm();
    if (item != nullptr) ItemSelected.Invoke(*item);
}

void GalgameCollectionView::HideConfirm() {
    // This is also the action of the no button: the item is forgotten and no signal is raised.
    pendingConfirmItem.reset();
    if (confirmRoot) confirmRoot->SetActive(false);
}

// ---- Order

void GalgameCollectionView::BringToFront() {
    // Each call moves its node to the end, so the last one wins: among siblings the question ends
    // above the detail, and the detail above this view. Hidden overlays are left where they are.
    GetNode().SetAsLastSibling();
    if (detailRoot && detailRoot->ActiveSelf()) detailRoot->SetAsLastSibling();
    if (confirmRoot && confirmRoot->ActiveSelf()) confirmRoot->SetAsLastSibling();
}

}  // namespace GalgameFramework
