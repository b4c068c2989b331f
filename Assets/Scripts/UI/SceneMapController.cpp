/*
 * Runs the map screen: one popup frame, built once under the scene's canvas, is reused for the
 * clues, the collection, item details, the phone and the memory journal. ShowPopup swaps the
 * frame's picture and re-places the click areas around it, and those areas lead back to HidePopup.
 * Collecting an item is a small state machine: the plus button turns add mode on and closes the
 * popup, a hotspot click then asks for confirmation, and either answer ends in OpenCollections
 * with the mode off. The popup nodes are held through references that are tested before use, so
 * without a canvas the popup calls do nothing.
 */
#include "UI/SceneMapController.h"

#include <algorithm>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Shadow.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/Audio/GalgameAudioService.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"

namespace UI {

using GalgameFramework::GalgameFontRole;
using GalgameFramework::GalgameFontUtility;

// The four numbers are two opposite corners in layout pixels: left, first y, right, second y. The
// content rectangles do more than describe the picture: ConfigureDismissAreas blocks clicks inside
// the rectangle and lets clicks outside it close the popup, so they have to be changed together
// with the artwork.
const Engine::Rect SceneMapController::CluesContentRect = NormalizedRect(392, 80, 1492, 906);
const Engine::Rect SceneMapController::CollectionContentRect = NormalizedRect(575, 176, 1379, 878);
// Placed by ShowPopup whenever the plus button is shown, which is in the collection popup.
const Engine::Rect SceneMapController::CollectionPlusRect = NormalizedRect(658, 660, 772, 779);
const Engine::Rect SceneMapController::CollectibleDetailContentRect = NormalizedRect(575, 160, 1405, 845);
const Engine::Rect SceneMapController::MemoryContentRect = NormalizedRect(280, 158, 1640, 923);
const Engine::Rect SceneMapController::PhoneContentRect = NormalizedRect(612, 79, 1210, 1008);
// Index i here belongs to collectionSlotImages[i], collectionSlotButtons[i] and
// displayedSlotCollectibles[i]. Items fill the slots from index 0, so this order is also the order
// in which they appear, left to right.
const std::array<Engine::Rect, SceneMapController::CollectionSlotCount>
    SceneMapController::CollectionSlotRects{NormalizedRect(658, 300, 773, 421),
                                            NormalizedRect(841, 300, 957, 422),
                                            NormalizedRect(1016, 300, 1132, 422)};
// 700 × 410, in the middle of the screen.
const Engine::Rect SceneMapController::ConfirmDialogRect = NormalizedRect(610, 335, 1310, 745);

// The index ties four things together: the label, its rectangle in MemorySchoolChapterRects, its
// handler in EnsureMemoryJournalUi and its place in the unlock order. Inserting a chapter in the
// middle shifts all of them.
const std::vector<std::string> SceneMapController::SchoolChapterLabels{
    "第一章 教室",   "第二章 图书馆", "第三章 图书馆地下室", "第四章 操场",
    "第五章 小卖部", "第六章 走廊",   "第七章 校门口"};
const std::vector<std::string> SceneMapController::FamilyChapterLabels{"第一章 玄关", "第二章 客厅",
                                                                       "第三章 卧室", "第四章 阳台"};
// The first four rectangles share the column of the part one header (x from 778), the last three
// that of the part two header (x from 539).
const std::vector<Engine::Rect> SceneMapController::MemorySchoolChapterRects{
    NormalizedRect(778, 336, 1005, 370), NormalizedRect(778, 372, 1005, 406),
    NormalizedRect(778, 408, 1005, 446), NormalizedRect(778, 448, 1005, 484),
    NormalizedRect(539, 596, 758, 630),  NormalizedRect(539, 632, 758, 666),
    NormalizedRect(539, 668, 758, 702)};
const std::vector<Engine::Rect> SceneMapController::MemoryFamilyChapterRects{
    NormalizedRect(1229, 437, 1390, 471), NormalizedRect(1229, 473, 1390, 507),
    NormalizedRect(1229, 509, 1390, 543), NormalizedRect(1229, 545, 1390, 579)};
// Parent area of the journal's texts, which is rotated as a block. The header and chapter
// rectangles must lie inside it, because ToMemoryTextContainerRect clamps whatever sticks out to
// its edge.
const Engine::Rect SceneMapController::MemoryTextContainerRect = NormalizedRect(480, 270, 1420, 760);
const Engine::Rect SceneMapController::MemorySchoolPartOneHeaderRect = NormalizedRect(776, 276, 996, 331);
const Engine::Rect SceneMapController::MemorySchoolPartTwoHeaderRect = NormalizedRect(539, 529, 793, 589);
const Engine::Rect SceneMapController::MemoryFamilyHeaderRect = NormalizedRect(1229, 372, 1390, 433);

namespace {

// Click areas are all but invisible, yet hit-testable.
constexpr Engine::Color ClickAreaColor{1, 1, 1, 0.001f};
// Used where an image has no sprite to draw: empty collection slots and a popup whose picture
// failed to load.
constexpr Engine::Color Transparent{0, 0, 0, 0};
constexpr Engine::Color Opaque{1, 1, 1, 1};
// Black at 55 percent, given to the popup image in place of a picture while the confirmation
// question is open, so the map stays visible but darkened.
constexpr Engine::Color ConfirmVeilColor{0, 0, 0, 0.55f};
constexpr Engine::Color ConfirmDialogColor{1, 0.96f, 0.93f, 1};
constexpr Engine::Color ConfirmMessageColor{0.32f, 0.22f, 0.16f, 1};
constexpr float ConfirmMessageFontSize = 42;
constexpr Engine::Color DialogButtonColor{0.93f, 0.72f, 0.67f, 1};
constexpr float DialogButtonFontSize = 38;
constexpr Engine::Color FamilyOutlineColor{0.85f, 0.85f, 0.85f, 0.25f};
// The outline and the shadow are shifted in opposite diagonal directions at low opacity, which
// smears the family chapter texts instead of giving them a crisp edge.
constexpr Engine::Vector2 FamilyOutlineDistance{1.5f, -1.5f};
constexpr Engine::Color FamilyShadowColor{0.7f, 0.7f, 0.7f, 0.18f};
constexpr Engine::Vector2 FamilyShadowDistance{-1.5f, 1.5f};
constexpr float MemoryLineSpacing = 1.1f;
// The whole of whichever parent it is applied to: the popup root for the click blocker, the
// entry's own node for a chapter label.
constexpr Engine::Rect FullRect{0, 0, 1, 1};

// Takes null because callers pass the result of Ref::Get, which is empty until the popup has been
// built.
void SetActive(Engine::Component* component, bool active) {
    if (component != nullptr) component->GetNode().SetActive(active);
}

// A click area: an image of `color` that takes hits, with a button that shows no state.
Engine::Button* AddClickArea(Engine::Node& node) {
    auto* image = node.AddComponent<Engine::Image>();
    image->color = ClickAreaColor;
    image->raycastTarget = true;
    auto* button = node.AddComponent<Engine::Button>();
    button->transition = Engine::SelectableTransition::None;
    return button;
}

}  // namespace

// ---- Creation

void SceneMapController::Awake() {
    // Brings the configured count into the range of existing chapters: with seven labels, 9
    // becomes 7 and -1 becomes 0.
    unlockedSchoolChapterCount = std::clamp<std::int32_t>(
        initialUnlockedSchoolChapterCount, 0, static_cast<std::int32_t>(SchoolChapterLabels.size()));
    // The open scene's own canvas, not one of the nodes kept across scene loads.
    for (Engine::Node* root : GetWorld().SceneRoots()) {
        // Overwritten for each root until one has a canvas. If none does, the reference ends up
        // null, EnsurePopupUi returns at once and the later Open calls find no popup root.
        canvas = root->GetComponentInChildren<Engine::Canvas>();
        if (canvas.Get() != nullptr) break;
    }
    LoadSprites();
    EnsurePopupUi();
    const auto config = GalgameFramework::GalgameConfig::LoadOrDefault();
    // Does not depend on the popup, so the music is requested even when no canvas was found.
    GalgameFramework::GalgameAudioService::PlaySceneMusic(GetNode(), config, config->mapMusicKey);
}

// A picture that fails to load is stored as null and handled at its place of use: a popup opens
// without a picture, a collected item gets no slot, and a click on a slot without a detail picture
// changes nothing.
void SceneMapController::LoadSprites() {
    cluesPopupSprite = LoadSprite(CluesPopupPath);
    collectionPopupSprite = LoadSprite(CollectionPopupPath);
    memoryPopupSprite = LoadSprite(MemoryPopupPath);
    phonePopupSprite = LoadSprite(PhonePopupPath);
    rabbit1DetailPopupSprite = LoadSprite(Rabbit1DetailPopupPath);
    rabbit2DetailPopupSprite = LoadSprite(Rabbit2DetailPopupPath);
    keyChainDetailPopupSprite = LoadSprite(KeyChainDetailPopupPath);
    collectedSprites[CollectibleType::Rabbit1] = LoadSprite(Rabbit1IconPath);
    collectedSprites[CollectibleType::Rabbit2] = LoadSprite(Rabbit2IconPath);
    collectedSprites[CollectibleType::KeyChain] = LoadSprite(KeyChainIconPath);
}

Engine::SpritePtr SceneMapController::LoadSprite(std::string_view path) {
    Engine::SpritePtr sprite = Engine::ResourceStore::Current().LoadSprite(path);
    if (sprite == nullptr) {
        Engine::Log::Warning(Engine::Format("Decryption popup sprite missing at Resources path: {0}", path));
    }
    return sprite;
}

// Builds the frame once; the popupRoot test makes repeated calls harmless. Without a canvas
// nothing is created, and a later call can still build it.
void SceneMapController::EnsurePopupUi() {
    if (canvas.Get() == nullptr || popupRoot.Get() != nullptr) return;

    Engine::Node* root = CreateUiObject("PopupOverlay", &canvas->GetNode());
    // Has to be stored before the buttons are made, since CreateDismissButton,
    // CreateBlockerButton, CreateConfirmDialog and EnsureMemoryJournalUi take their parent from
    // popupRoot.
    popupRoot = root;
    auto* image = root->AddComponent<Engine::Image>();
    // The picture itself takes no hits. Clicks are sorted by the separate areas below: the four
    // dismiss areas close the popup and the blocker absorbs clicks on the content.
    image->raycastTarget = false;
    image->preserveAspect = false;
    popupImage = image;
    root->SetActive(false);

    dismissTopButton = CreateDismissButton("DismissTop");
    dismissBottomButton = CreateDismissButton("DismissBottom");
    dismissLeftButton = CreateDismissButton("DismissLeft");
    dismissRightButton = CreateDismissButton("DismissRight");
    contentBlockerButton = CreateBlockerButton("ContentBlocker");

    Engine::Button* plus = CreateDismissButton("CollectionPlusButton");
    // CreateDismissButton has already attached HidePopup. It is removed here because
    // EnableCollectionAddMode hides the popup itself, after setting the mode.
    plus->onClick.RemoveAllListeners();
    plus->onClick.AddListener(this, &SceneMapController::EnableCollectionAddMode);
    plusButton = plus;

    for (std::size_t i = 0; i < CollectionSlotCount; ++i) {
        Engine::Node* slot = CreateUiObject(Engine::Format("CollectionSlot_{0}", i + 1), root);
        slot->SetActive(false);
        auto* slotImage = slot->AddComponent<Engine::Image>();
        slotImage->color = Transparent;
        slotImage->preserveAspect = true;
        slotImage->raycastTarget = true;
        auto* slotButton = slot->AddComponent<Engine::Button>();
        slotButton->transition = Engine::SelectableTransition::None;
        slotButton->targetGraphic = slotImage;
        // A slot stays inactive and unclickable until RefreshCollectionSlots puts an item into it.
        slotButton->interactable = false;
        const int slotIndex = static_cast<int>(i);
        // The listener holds a reference instead of a bare this, and looks the controller up at
        // click time, so a click that comes after the controller is gone does nothing.
        Engine::Ref<SceneMapController> self = this;
        slotButton->onClick.AddListener([self, slotIndex] {
            if (SceneMapController* controller = self.Get()) controller->OnCollectionSlotClicked(slotIndex);
        });
        collectionSlotImages[i] = slotImage;
        collectionSlotButtons[i] = slotButton;
        ApplyRect(slot, CollectionSlotRects[i]);
    }

    CreateConfirmDialog();
    EnsureMemoryJournalUi();
}

// The new area fills the whole popup at first; ConfigureDismissAreas shrinks it to its strip each
// time a popup is shown.
Engine::Button* SceneMapController::CreateDismissButton(const std::string& buttonName) {
    Engine::Node* node = CreateUiObject(buttonName, popupRoot.Get());
    Engine::Button* button = AddClickArea(*node);
    button->onClick.RemoveListener(this, &SceneMapController::HidePopup);
    button->onClick.AddListener(this, &SceneMapController::HidePopup);
    return button;
}

// The button has no listener on purpose of its role: its image takes the hit, so a click on the
// popup's content neither closes the popup nor falls through to what lies behind it.
Engine::Button* SceneMapController::CreateBlockerButton(const std::string& buttonName) {
    Engine::Node* node = CreateUiObject(buttonName, popupRoot.Get());
    return AddClickArea(*node);
}

void SceneMapController::CreateConfirmDialog() {
    Engine::Node* dialog = CreateUiObject("CollectionConfirmDialog", popupRoot.Get());
    ApplyRect(dialog, ConfirmDialogRect);
    dialog->AddComponent<Engine::Image>()->color = ConfirmDialogColor;
    confirmDialogRoot = dialog;

    Engine::Node* message = CreateUiObject("ConfirmMessage", dialog);
    // Fractions of the dialog, not of the screen. On the 700 by 410 dialog the message is 588 wide
    // and starts at 46 percent of the height, clear of the buttons, which end at 34 percent.
    message->Transform().SetAnchors({0.08f, 0.46f}, {0.92f, 0.82f});
    message->Transform().SetOffsets({0, 0}, {0, 0});
    auto* text = message->AddComponent<Engine::Text>();
    text->color = ConfirmMessageColor;
    text->fontSize = ConfirmMessageFontSize;
    text->alignment = Engine::TextAnchor::MiddleCenter;
    text->horizontalOverflow = Engine::HorizontalWrapMode::Wrap;
    text->verticalOverflow = Engine::VerticalWrapMode::Overflow;
    GalgameFontUtility::Apply(text, GalgameFontRole::Bold, 1);
    confirmDialogText = text;

    Engine::Button* yes = CreateDialogButton("ConfirmYesButton", dialog, "是");
    // On the 700 wide dialog this is a button 210 wide that starts 84 from the left edge. The
    // other one starts at 406, which leaves a gap of 112 between them.
    ApplyRect(&yes->GetNode(), {0.12f, 0.12f, 0.3f, 0.22f});
    yes->onClick.AddListener(this, &SceneMapController::ConfirmCollectionAdd);
    confirmYesButton = yes;

    Engine::Button* no = CreateDialogButton("ConfirmNoButton", dialog, "否");
    ApplyRect(&no->GetNode(), {0.58f, 0.12f, 0.3f, 0.22f});
    no->onClick.AddListener(this, &SceneMapController::CancelCollectionAdd);
    confirmNoButton = no;

    dialog->SetActive(false);
}

Engine::Button* SceneMapController::CreateDialogButton(const std::string& objectName, Engine::Node* parent,
                                                       const std::string& labelText) {
    Engine::Node* node = CreateUiObject(objectName, parent);
    node->AddComponent<Engine::Image>()->color = DialogButtonColor;
    auto* button = node->AddComponent<Engine::Button>();
    // Unlike the click areas, these buttons have a visible face, so they tint with their state.
    button->transition = Engine::SelectableTransition::ColorTint;
    button->colors = Engine::ColorBlock{};

    Engine::Node* labelNode = CreateUiObject(objectName + "_Label", node);
    auto* label = labelNode->AddComponent<Engine::Text>();
    label->text = labelText;
    label->fontSize = DialogButtonFontSize;
    label->color = Opaque;
    label->alignment = Engine::TextAnchor::MiddleCenter;
    // The label takes no hits, which leaves them to the button's image underneath.
    label->raycastTarget = false;
    GalgameFontUtility::Apply(label, GalgameFontRole::Heavy, 1);
    return button;
}

// The node starts out covering its whole parent. Dialog button labels rely on that and are not
// placed any further; most other nodes are narrowed by ApplyRect afterwards.
Engine::Node* SceneMapController::CreateUiObject(std::string objectName, Engine::Node* parent) {
    Engine::Node* node = Engine::Node::Create(std::move(objectName), parent);
    node->SetParent(parent, false);
    node->Transform().Stretch();
    return node;
}

// Reads the rectangle as fractions of the parent and pins the two opposite corners with zero
// offsets, so the node scales with its parent. {0.12, 0.12, 0.3, 0.22} gives anchors (0.12, 0.12)
// and (0.42, 0.34). Any earlier offsets are overwritten.
void SceneMapController::ApplyRect(Engine::Node* node, const Engine::Rect& normalizedRect) {
    if (node == nullptr) return;
    auto& transform = node->Transform();
    transform.SetAnchors({normalizedRect.x, normalizedRect.y},
                         {normalizedRect.x + normalizedRect.width, normalizedRect.y + normalizedRect.height});
    transform.SetOffsets({0, 0}, {0, 0});
}

// ---- Popups

void SceneMapController::OpenClues() {
    // Opening a popup from the menu gives up add mode. Otherwise the next hotspot click would
    // still ask to collect the item instead of opening the collection.
    collectionAddModeActive = false;
    ShowPopup(cluesPopupSprite, CluesContentRect, false, false);
}

// Also the common exit of the collecting flow: both answers to the confirmation question end here,
// which redraws the slots with the current items.
void SceneMapController::OpenCollections() {
    collectionAddModeActive = false;
    ShowPopup(collectionPopupSprite, CollectionContentRect, true, true);
}

void SceneMapController::OpenChat() {
    collectionAddModeActive = false;
    ShowPopup(phonePopupSprite, PhoneContentRect, false, false);
}

void SceneMapController::ReturnToTitle() {
    Engine::SceneManager::Current().LoadScene(TitleSceneName);
}

// Every popup reuses the same frame, so each call has to undo what the previous one left behind:
// the question, the journal, the full-screen blocker, the plus button and the item slots.
void SceneMapController::ShowPopup(const Engine::SpritePtr& sprite, const Engine::Rect& contentRect,
                                   bool showPlus, bool showCollectionItems) {
    Engine::Node* root = popupRoot.Get();
    Engine::Image* image = popupImage.Get();
    if (root == nullptr || image == nullptr) return;
    root->SetActive(true);
    root->SetAsLastSibling();
    image->sprite = sprite;
    // Without a sprite the image would be drawn as a plain white area; it is made transparent
    // instead, and the popup can still be dismissed.
    image->color = sprite != nullptr ? Opaque : Transparent;
    HideConfirmDialog();
    HideMemoryJournal();
    // The confirmation question turns these off, so they must be turned on again here or the popup
    // could not be closed by clicking beside it.
    SetDismissButtonsActive(true);
    ConfigureDismissAreas(contentRect);
    if (Engine::Button* plus = plusButton.Get()) {
        plus->GetNode().SetActive(showPlus);
        if (showPlus) ApplyRect(&plus->GetNode(), CollectionPlusRect);
    }
    RefreshCollectionSlots(showCollectionItems);
}

// Leaves collectionAddModeActive alone. EnableCollectionAddMode depends on that, as it sets the
// flag first and then closes the popup.
void SceneMapController::HidePopup() {
    Engine::Node* root = popupRoot.Get();
    if (root == nullptr) return;
    HideMemoryJournal();
    root->SetActive(false);
}

// Splits the screen into the content and four strips around it, without overlap; y grows upwards.
// For content {0.2, 0.1, 0.5, 0.6}, top and right are both 0.7: the top strip is {0, 0.7, 1, 0.3},
// the bottom {0, 0, 1, 0.1}, the left {0, 0.1, 0.2, 0.6} and the right {0.7, 0.1, 0.3, 0.6}. This
// also shrinks the blocker back after a confirmation stretched it over the whole screen.
void SceneMapController::ConfigureDismissAreas(const Engine::Rect& contentRect) {
    const float x = contentRect.x;
    const float y = contentRect.y;
    const float top = contentRect.y + contentRect.height;
    const float right = contentRect.x + contentRect.width;
    auto place = [](const Engine::Ref<Engine::Button>& button, const Engine::Rect& rect) {
        if (Engine::Button* alive = button.Get()) ApplyRect(&alive->GetNode(), rect);
    };
    place(dismissTopButton, {0, top, 1, 1 - top});
    place(dismissBottomButton, {0, 0, 1, y});
    place(dismissLeftButton, {0, y, x, contentRect.height});
    place(dismissRightButton, {right, y, 1 - right, contentRect.height});
    place(contentBlockerButton, contentRect);
}

// Off only while the confirmation question is open, so that it has to be answered with one of its
// two buttons.
void SceneMapController::SetDismissButtonsActive(bool active) {
    SetActive(dismissTopButton.Get(), active);
    SetActive(dismissBottomButton.Get(), active);
    SetActive(dismissLeftButton.Get(), active);
    SetActive(dismissRightButton.Get(), active);
}

void SceneMapController::HideConfirmDialog() {
    // A question whose dialog is gone is no longer pending; otherwise the slots would ignore clicks until
    // the next confirmation.
    pendingConfirmationCollectible.reset();
    if (Engine::Node* dialog = confirmDialogRoot.Get()) dialog->SetActive(false);
}

// ---- Collection slots

void SceneMapController::RefreshCollectionSlots(bool visible) {
    // Clears every slot before any is filled, so an item shown earlier cannot linger, and a call
    // with visible set to false is enough to empty the row.
    for (std::size_t i = 0; i < CollectionSlotCount; ++i) {
        displayedSlotCollectibles[i].reset();
        if (Engine::Image* image = collectionSlotImages[i].Get()) {
            image->GetNode().SetActive(false);
            image->sprite = nullptr;
            image->color = Transparent;
        }
        if (Engine::Button* button = collectionSlotButtons[i].Get()) button->interactable = false;
    }
    if (!visible) return;

    std::size_t slot = 0;
    // Walks the items in the order they were collected. The slot number advances only for items
    // that have an icon, so a missing icon leaves no gap: if the first item has none, the second
    // one takes slot 0.
    for (CollectibleType item : collectedItemOrder) {
        if (slot >= CollectionSlotCount) break;
        auto icon = collectedSprites.find(item);
        if (icon == collectedSprites.end() || icon->second == nullptr) continue;
        if (Engine::Image* image = collectionSlotImages[slot].Get()) {
            image->sprite = icon->second;
            image->color = Opaque;
            image->GetNode().SetActive(true);
        }
        // Because items can be skipped, a slot's index need not match the item's place in
        // collectedItemOrder. Clicks therefore look the item up in this array.
        displayedSlotCollectibles[slot] = item;
        if (Engine::Button* button = collectionSlotButtons[slot].Get()) button->interactable = true;
        ++slot;
    }
}

// Empty both for an index out of range and for a slot that shows nothing.
std::optional<SceneMapController::CollectibleType> SceneMapController::SlotCollectible(
    std::size_t slotIndex) const {
    if (slotIndex >= CollectionSlotCount) return std::nullopt;
    return displayedSlotCollectibles[slotIndex];
}

void SceneMapController::OnCollectionSlotClicked(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(CollectionSlotCount)) return;
    // While an item is being chosen on the map or a question is pending, a slot click must not
    // replace the popup.
    if (collectionAddModeActive || pendingConfirmationCollectible.has_value()) return;
    const std::optional<CollectibleType> item =
        displayedSlotCollectibles[static_cast<std::size_t>(slotIndex)];
    if (!item) return;
    Engine::SpritePtr detail = GetCollectibleDetailSprite(*item);
    // With no detail picture the collection simply stays open.
    if (detail == nullptr) return;
    collectionAddModeActive = false;
    // The detail replaces the collection in the same frame. Dismissing it closes the popup
    // altogether and does not lead back to the collection.
    ShowPopup(detail, CollectibleDetailContentRect, false, false);
}

Engine::SpritePtr SceneMapController::GetCollectibleDetailSprite(CollectibleType collectibleType) const {
    switch (collectibleType) {
        case CollectibleType::Rabbit1:
            return rabbit1DetailPopupSprite;
        case CollectibleType::Rabbit2:
            return rabbit2DetailPopupSprite;
        case CollectibleType::KeyChain:
            return keyChainDetailPopupSprite;
    }
    return nullptr;
}

// ---- Collecting

void SceneMapController::OnRabbit1Hotspot() {
    HandleCollectibleClick(CollectibleType::Rabbit1);
}
void SceneMapController::OnRabbit2Hotspot() {
    HandleCollectibleClick(CollectibleType::Rabbit2);
}
void SceneMapController::OnKeyChainHotspot() {
    HandleCollectibleClick(CollectibleType::KeyChain);
}

// In add mode an item not yet collected leads to the question, and the mode stays on until it is
// answered. An item already collected ends the mode and opens the collection, as does any hotspot
// click outside add mode.
void SceneMapController::HandleCollectibleClick(CollectibleType collectibleType) {
    if (collectionAddModeActive) {
        if (!collectedItems.contains(collectibleType)) {
            ShowCollectionConfirmation(collectibleType);
            return;
        }
        collectionAddModeActive = false;
    }
    OpenCollections();
}

// The popup is closed so that the hotspots on the map can be clicked; the next one clicked is the
// item to add.
void SceneMapController::EnableCollectionAddMode() {
    collectionAddModeActive = true;
    HidePopup();
}

// Sets the frame up by itself instead of calling ShowPopup, which would hide the dialog and forget
// the pending item.
void SceneMapController::ShowCollectionConfirmation(CollectibleType collectibleType) {
    Engine::Node* root = popupRoot.Get();
    Engine::Image* image = popupImage.Get();
    Engine::Node* dialog = confirmDialogRoot.Get();
    Engine::Text* question = confirmDialogText.Get();
    if (root == nullptr || image == nullptr || dialog == nullptr || question == nullptr) return;

    // Set only after all the nodes were found. Otherwise an item could stay pending with no dialog
    // to answer, and slot clicks would be ignored.
    pendingConfirmationCollectible = collectibleType;
    root->SetActive(true);
    root->SetAsLastSibling();
    image->sprite = nullptr;
    image->color = ConfirmVeilColor;
    SetDismissButtonsActive(false);
    if (Engine::Button* blocker = contentBlockerButton.Get()) {
        blocker->GetNode().SetActive(true);
        // Stretched over the whole popup, the blocker keeps clicks from reaching the map while the
        // question is open.
        ApplyRect(&blocker->GetNode(), FullRect);
    }
    SetActive(plusButton.Get(), false);
    RefreshCollectionSlots(false);
    question->text = "是否将" + GetCollectibleDisplayName(collectibleType) + "加入收集物？";
    dialog->SetActive(true);
    // Moves the dialog behind the full-screen blocker in sibling order, that is, in front of it on
    // screen, so its buttons can be reached.
    dialog->SetAsLastSibling();
}

std::string SceneMapController::GetCollectibleDisplayName(CollectibleType collectibleType) {
    switch (collectibleType) {
        case CollectibleType::Rabbit1:
            return "兔子1";
        case CollectibleType::Rabbit2:
            return "兔子2";
        case CollectibleType::KeyChain:
            return "钥匙扣";
    }
    return "物品";
}

void SceneMapController::ConfirmCollectionAdd() {
    // insert reports true only for a new item, so collectedItemOrder gets no duplicates and stays
    // in step with the set. The pending item has to be read before OpenCollections, because
    // showing a popup clears it.
    if (pendingConfirmationCollectible && collectedItems.insert(*pendingConfirmationCollectible).second) {
        collectedItemOrder.push_back(*pendingConfirmationCollectible);
    }
    pendingConfirmationCollectible.reset();
    collectionAddModeActive = false;
    OpenCollections();
}

void SceneMapController::CancelCollectionAdd() {
    FinishCollectionConfirmation();
}

void SceneMapController::FinishCollectionConfirmation() {
    pendingConfirmationCollectible.reset();
    collectionAddModeActive = false;
    OpenCollections();
}

// ---- Memory journal

void SceneMapController::OpenMemory() {
    collectionAddModeActive = false;
    ShowPopup(memoryPopupSprite, MemoryContentRect, false, false);
    // Must follow ShowPopup, which hides the journal as part of its clean-up.
    ShowMemoryJournal();
}

void SceneMapController::OnSchoolChapter1Clicked() {
    // The handlers repeat the texts of SchoolChapterLabels as literals, so renaming a chapter
    // means changing both places.
    HandleSchoolChapterSelected("第一章 教室");
}
void SceneMapController::OnSchoolChapter2Clicked() {
    HandleSchoolChapterSelected("第二章 图书馆");
}
void SceneMapController::OnSchoolChapter3Clicked() {
    HandleSchoolChapterSelected("第三章 图书馆地下室");
}
void SceneMapController::OnSchoolChapter4Clicked() {
    HandleSchoolChapterSelected("第四章 操场");
}
void SceneMapController::OnSchoolChapter5Clicked() {
    HandleSchoolChapterSelected("第五章 小卖部");
}
void SceneMapController::OnSchoolChapter6Clicked() {
    HandleSchoolChapterSelected("第六章 走廊");
}
void SceneMapController::OnSchoolChapter7Clicked() {
    HandleSchoolChapterSelected("第七章 校门口");
}

// Builds the journal if it does not exist yet and refreshes the locks before showing it, so a
// changed unlock count takes effect the next time it is opened.
void SceneMapController::ShowMemoryJournal() {
    EnsureMemoryJournalUi();
    Engine::Node* journal = memoryChapterRoot.Get();
    if (journal == nullptr) return;
    RefreshMemoryJournalState();
    journal->SetActive(true);
    journal->SetAsLastSibling();
}

void SceneMapController::HideMemoryJournal() {
    if (Engine::Node* journal = memoryChapterRoot.Get()) journal->SetActive(false);
}

// Runs once per popup root; the chapter lists are appended to, so a second pass would duplicate
// their entries.
void SceneMapController::EnsureMemoryJournalUi() {
    Engine::Node* root = popupRoot.Get();
    if (root == nullptr || memoryChapterRoot.Get() != nullptr) return;

    Engine::Node* overlay = CreateUiObject("MemoryChapterOverlay", root);
    overlay->SetActive(false);
    memoryChapterRoot = overlay;

    Engine::Node* textRoot = CreateUiObject("MemoryTextRoot", overlay);
    ApplyRect(textRoot, MemoryTextContainerRect);
    ApplyContainerRotation(textRoot, MemoryTextBlockRotation);
    // Stored before the headers and chapters are created, since CreateMemoryLabel and
    // CreateMemoryChapterButton use it as the parent. As its children they all turn with the one
    // rotation.
    memoryTextRoot = textRoot;

    CreateMemoryHeader("SchoolPartOneHeader", "学校篇章（一）", MemorySchoolPartOneHeaderRect);
    CreateMemoryHeader("SchoolPartTwoHeader", "学校篇章（二）", MemorySchoolPartTwoHeaderRect);
    CreateMemoryHeader("FamilyHeader", "家庭篇章", MemoryFamilyHeaderRect);

    using Handler = void (SceneMapController::*)();
    // Same order as SchoolChapterLabels: entry i is called by the button that shows label i.
    static constexpr std::array<Handler, 7> SchoolChapterHandlers{
        &SceneMapController::OnSchoolChapter1Clicked, &SceneMapController::OnSchoolChapter2Clicked,
        &SceneMapController::OnSchoolChapter3Clicked, &SceneMapController::OnSchoolChapter4Clicked,
        &SceneMapController::OnSchoolChapter5Clicked, &SceneMapController::OnSchoolChapter6Clicked,
        &SceneMapController::OnSchoolChapter7Clicked};
    // Stops at the shorter of the two lists, so a label without a rectangle is not shown. A
    // chapter beyond the handler table would still get its button, but with no listener.
    for (std::size_t i = 0; i < SchoolChapterLabels.size() && i < MemorySchoolChapterRects.size(); ++i) {
        Handler handler = i < SchoolChapterHandlers.size() ? SchoolChapterHandlers[i] : nullptr;
        schoolChapterEntries.push_back(CreateMemoryChapterButton(Engine::Format("SchoolChapter_{0}", i + 1),
                                                                 SchoolChapterLabels[i],
                                                                 MemorySchoolChapterRects[i], handler));
    }
    for (std::size_t i = 0; i < FamilyChapterLabels.size() && i < MemoryFamilyChapterRects.size(); ++i) {
        // Family chapters are plain texts without a button, so they cannot be clicked.
        familyChapterTexts.emplace_back(CreateMemoryBlurredLabel(
            Engine::Format("FamilyChapter_{0}", i + 1), FamilyChapterLabels[i], MemoryFamilyChapterRects[i]));
    }
}

void SceneMapController::ApplyContainerRotation(Engine::Node* node, float rotationZ) {
    if (node == nullptr) return;
    // A centred pivot makes the block turn around its own middle instead of swinging around a
    // corner.
    node->Transform().SetPivot({0.5f, 0.5f});
    node->Transform().SetRotation(rotationZ);
}

// Converts a rectangle given in screen fractions into fractions of the journal's text container.
// In layout pixels the container spans x 480 to 1420, so the first chapter, 778 to 1005, starts at
// 298 / 940 = 0.317 and is 227 / 940 = 0.241 wide. Both corners are clamped to 0..1, and a
// container without extent gives 0 instead of a division by zero.
Engine::Rect SceneMapController::ToMemoryTextContainerRect(const Engine::Rect& normalizedRect) {
    const Engine::Rect& c = MemoryTextContainerRect;
    auto fraction = [](float a, float b, float v) {
        if (a == b) return 0.0f;
        return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
    };
    const float x1 = fraction(c.x, c.x + c.width, normalizedRect.x);
    const float y1 = fraction(c.y, c.y + c.height, normalizedRect.y);
    const float x2 = fraction(c.x, c.x + c.width, normalizedRect.x + normalizedRect.width);
    const float y2 = fraction(c.y, c.y + c.height, normalizedRect.y + normalizedRect.height);
    return {x1, y1, x2 - x1, y2 - y1};
}

// The meaning of rect depends on the parent: with parentOverride it is in fractions of that node
// and used as it is; without one it is in screen fractions and is converted for the text
// container.
Engine::Text* SceneMapController::CreateMemoryLabel(const std::string& objectName, const std::string& label,
                                                    const Engine::Rect& rect, float fontSize,
                                                    Engine::Color color, GalgameFontRole fontRole,
                                                    Engine::Node* parentOverride) {
    Engine::Node* parent = parentOverride != nullptr ? parentOverride : memoryTextRoot.Get();
    Engine::Node* node = CreateUiObject(objectName, parent);
    ApplyRect(node, parentOverride != nullptr ? rect : ToMemoryTextContainerRect(rect));
    node->Transform().SetPivot({0, 0.5f});

    auto* text = node->AddComponent<Engine::Text>();
    text->text = label;
    text->alignment = Engine::TextAnchor::MiddleLeft;
    text->fontSize = fontSize;
    text->color = color;
    text->horizontalOverflow = Engine::HorizontalWrapMode::Wrap;
    // A text that wraps to more lines than fit runs past its rectangle and is not cut off.
    text->verticalOverflow = Engine::VerticalWrapMode::Overflow;
    text->raycastTarget = false;
    GalgameFontUtility::Apply(text, fontRole, MemoryLineSpacing);
    return text;
}

Engine::Text* SceneMapController::CreateMemoryHeader(const std::string& objectName, const std::string& label,
                                                     const Engine::Rect& rect) {
    return CreateMemoryLabel(objectName, label, rect, MemoryHeaderFontSize, MemoryHeaderColor,
                             GalgameFontRole::Heavy, nullptr);
}

SceneMapController::ChapterEntryView SceneMapController::CreateMemoryChapterButton(
    const std::string& objectName, const std::string& label, const Engine::Rect& rect,
    void (SceneMapController::*onClick)()) {
    Engine::Node* node = CreateUiObject(objectName, memoryTextRoot.Get());
    ApplyRect(node, ToMemoryTextContainerRect(rect));
    Engine::Button* button = AddClickArea(*node);
    if (onClick != nullptr) button->onClick.AddListener(this, onClick);

    // The label fills the click area and takes no hits itself. It starts in the unlocked colour;
    // RefreshMemoryJournalState sets the real one before the journal is shown.
    Engine::Text* text = CreateMemoryLabel(objectName + "_Label", label, FullRect, MemoryChapterFontSize,
                                           MemoryChapterUnlockedColor, GalgameFontRole::Bold, node);
    return {button, text};
}

Engine::Text* SceneMapController::CreateMemoryBlurredLabel(const std::string& objectName,
                                                           const std::string& label,
                                                           const Engine::Rect& rect) {
    Engine::Text* text = CreateMemoryLabel(objectName, label, rect, MemoryFamilyChapterFontSize,
                                           MemoryFamilyColor, GalgameFontRole::Regular, nullptr);
    auto* outline = text->GetNode().AddComponent<Engine::Outline>();
    outline->effectColor = FamilyOutlineColor;
    outline->effectDistance = FamilyOutlineDistance;
    auto* shadow = text->GetNode().AddComponent<Engine::Shadow>();
    shadow->effectColor = FamilyShadowColor;
    shadow->effectDistance = FamilyShadowDistance;
    return text;
}

void SceneMapController::RefreshMemoryJournalState() {
    // Clamped again here, because the count may have been changed since Awake.
    const std::int32_t unlocked = std::clamp<std::int32_t>(
        unlockedSchoolChapterCount, 0, static_cast<std::int32_t>(SchoolChapterLabels.size()));
    for (std::size_t i = 0; i < schoolChapterEntries.size(); ++i) {
        Engine::Text* label = schoolChapterEntries[i].text.Get();
        if (label == nullptr) continue;
        // Chapters unlock strictly in list order: a count of 3 opens indexes 0 to 2 and locks the
        // rest. Colour and clickability are set together so that a locked chapter also looks
        // locked.
        const bool isUnlocked = static_cast<std::int32_t>(i) < unlocked;
        label->color = isUnlocked ? MemoryChapterUnlockedColor : MemoryChapterLockedColor;
        if (Engine::Button* button = schoolChapterEntries[i].button.Get()) button->interactable = isUnlocked;
    }
    // The family texts keep one colour, whatever the unlock count.
    for (const auto& family : familyChapterTexts) {
        if (Engine::Text* text = family.Get()) text->color = MemoryFamilyColor;
    }
}

void SceneMapController::HandleSchoolChapterSelected(const std::string& chapterName) {
    Engine::Log::Info(Engine::Format("TODO: 进入剧情关卡 -> {0}", chapterName));
}

}  // namespace UI
