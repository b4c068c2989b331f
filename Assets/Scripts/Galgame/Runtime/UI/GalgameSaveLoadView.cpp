/*
 * Runs the save and load page: Bind attaches a story and prepares the cards, then OpenSave or
 * OpenLoad sets the mode and Show redraws each card from the story. A click passes through
 * HandleSlotClicked, which looks at the mode again and tells the story to write or to load. The
 * card, thumbnail and label lists share one index, which is also the slot number, so they have to
 * keep the same length and order. The story is fetched through Controller at each use, because it
 * may be destroyed while the page still exists.
 */
#include "Galgame/Runtime/UI/GalgameSaveLoadView.h"

#include <string>

#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"
#include "Galgame/Runtime/UI/GalgameSaveSlotProvider.h"

namespace GalgameFramework {

namespace {

// The first text on or under `node` whose own node, and every node between it and `node`, is switched on.
// Whether the page above is shown at the moment does not matter.
Engine::Text* FirstActiveText(const Engine::Node& node) {
    // Tests the node's own switch rather than its state in the whole tree, since Bind may run
    // while a parent page is off.
    if (!node.ActiveSelf()) return nullptr;
    if (auto* text = node.GetComponent<Engine::Text>()) return text;
    // Depth first in child order: the whole subtree of one child is searched before its next
    // sibling.
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (Engine::Text* text = FirstActiveText(*node.Child(i))) return text;
    }
    return nullptr;
}

// Makes a list as long as the card list. A list of another length is replaced by empty references
// instead of being padded, because its entries cannot be matched to cards by index: three
// thumbnails for five cards are all dropped and looked up again. A list of the right length keeps
// what the scene set.
template <class T>
void ResizeToFresh(std::vector<Engine::Ref<T>>& list, std::size_t size) {
    if (list.size() != size) list = std::vector<Engine::Ref<T>>(size);
}

}  // namespace

void GalgameSaveLoadView::Bind(GalgameSaveSlotProvider* boundController) {
    controller = boundController;
    // Clears the previous story's token first; left in place, its death would make Controller
    // report the new story as gone. A provider that is not an Engine::Object gets no token, so it
    // must outlive its binding.
    controllerLife.reset();
    if (auto* object = dynamic_cast<Engine::Object*>(boundController)) controllerLife = object->Life();
    if (!root) root = &GetNode();

    LoadBackground();
    // Must come before EnsureSlotVisuals, because this step fills slotButtons when the scene left
    // it empty and the visuals are sized from that list.
    BindButtons();
    EnsureSlotVisuals();
    Hide();
}

void GalgameSaveLoadView::OpenSave() {
    // Set before Show, whose refresh reads the mode to choose hints and decide which cards react.
    saveMode = true;
    Show(SaveTitle, SaveHint);
}

void GalgameSaveLoadView::OpenLoad() {
    saveMode = false;
    Show(LoadTitle, LoadHint);
}

void GalgameSaveLoadView::Hide() {
    // Works on root alone and does nothing while it is unset; Bind and Root are what fall back to
    // the view's own node.
    if (Engine::Node* node = root.Get()) node->SetActive(false);
}

bool GalgameSaveLoadView::IsShown() const {
    const Engine::Node* node = root.Get();
    return node != nullptr && node->ActiveSelf();
}

GalgameSaveSlotProvider* GalgameSaveLoadView::Controller() const {
    // A missing token means that the lifetime is not tracked, and the pointer is then returned as
    // it stands.
    if (controllerLife != nullptr && !controllerLife->alive) return nullptr;
    return controller;
}

Engine::Node& GalgameSaveLoadView::Root() {
    if (!root) root = &GetNode();
    return *root;
}

void GalgameSaveLoadView::Show(std::string_view title, std::string_view hint) {
    // The root is switched on but the view's own node is moved to the front; the two may differ
    // when the scene sets a separate root.
    Root().SetActive(true);
    // Drawn over the whole story screen.
    GetNode().SetAsLastSibling();
    if (Engine::Text* text = titleText.Get()) text->text = std::string(title);
    if (Engine::Text* text = hintText.Get()) text->text = std::string(hint);
    // Redrawn at each opening, since slots may have been written while the page was hidden.
    RefreshSlots();
}

void GalgameSaveLoadView::RefreshSlots() {
    GalgameSaveSlotProvider* story = Controller();
    for (std::size_t i = 0; i < slotButtons.size(); ++i) {
        const auto slot = static_cast<std::int32_t>(i);
        const bool occupied = story != nullptr && story->HasSaveSlot(slot);
        // In save mode an empty slot is a valid target, so every card reacts; in load mode only
        // occupied ones do.
        if (Engine::Button* button = slotButtons[i].Get()) button->interactable = occupied || saveMode;

        // Done before the label check, so a card without a label still gets its picture. An empty
        // slot passes null, which clears a thumbnail left from an earlier refresh.
        SetSlotThumbnail(i, occupied ? story->LoadSaveSlotThumbnail(slot) : nullptr);

        Engine::Text* label = i < slotTexts.size() ? slotTexts[i].Get() : nullptr;
        if (label == nullptr) continue;
        const std::string summary =
            occupied ? story->GetSaveSlotSummary(slot) : std::string(EmptySlotSummary);
        // The mode and the slot's state choose one of four hints. Slot 0 with a save, opened for
        // saving, reads "存档 1", its summary and "点击覆盖"; opened for loading, its last line is
        // "点击读取".
        const std::string_view action = saveMode ? (occupied ? OverwriteHint : SaveHintEmpty)
                                                 : (occupied ? LoadHintOccupied : LoadHintEmpty);
        label->text = FormatSlotLabel(slot, summary, action);
    }
    RefreshNamedSlotCards();
}

void GalgameSaveLoadView::RefreshNamedSlotCards() {
    GalgameSaveSlotProvider* story = Controller();
    for (const NamedSlotCard& card : namedSlotCards) {
        Engine::Button* button = card.button.Get();
        if (button == nullptr) continue;
        // The whole card is switched off in save mode, so the player cannot pick a named slot to
        // write to.
        button->GetNode().SetActive(!saveMode);
        const bool occupied = story != nullptr && story->HasSaveSlot(card.slot);
        button->interactable = occupied;
        if (auto* label = button->GetNode().GetComponentInChildren<Engine::Text>()) {
            const std::string summary =
                occupied ? story->GetSaveSlotSummary(card.slot) : std::string(EmptySlotSummary);
            label->text = Engine::Format("{0}\n{1}\n{2}", card.caption, summary,
                                         occupied ? LoadHintOccupied : LoadHintEmpty);
        }
    }
}

void GalgameSaveLoadView::LoadBackground() {
    Engine::Image* image = backgroundImage.Get();
    // A sprite already set is kept, so a picture placed in the scene wins over the resource path
    // and a second Bind does not load it again.
    if (image == nullptr || image->sprite != nullptr || Engine::IsNullOrWhiteSpace(backgroundResourcePath))
        return;
    // A missing picture leaves the background as it is.
    image->sprite = Engine::ResourceStore::Current().LoadSprite(backgroundResourcePath);
}

void GalgameSaveLoadView::BindButtons() {
    EnsureSlotButtonReferences();

    if (Engine::Button* button = closeButton.Get()) {
        // Bind may run more than once; without the removal one click would run its handler once
        // per binding. Listeners added elsewhere are dropped too.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, &GalgameSaveLoadView::Hide);
    }

    // The handlers hold a reference that is checked at click time instead of a bare this, as a
    // button can outlive the view.
    Engine::Ref<GalgameSaveLoadView> view = this;
    for (std::size_t i = 0; i < slotButtons.size(); ++i) {
        Engine::Button* button = slotButtons[i].Get();
        if (button == nullptr) continue;
        const auto slot = static_cast<std::int32_t>(i);
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([view, slot] {
            if (GalgameSaveLoadView* alive = view.Get()) alive->HandleSlotClicked(slot);
        });
    }
    for (const NamedSlotCard& card : namedSlotCards) {
        Engine::Button* button = card.button.Get();
        if (button == nullptr) continue;
        // Copied out of the card, so the handler does not depend on the list entry staying in
        // place.
        const std::int32_t slot = card.slot;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([view, slot] {
            if (GalgameSaveLoadView* alive = view.Get()) alive->HandleSlotClicked(slot);
        });
    }
}

void GalgameSaveLoadView::EnsureSlotButtonReferences() {
    // Cards that are already set win, and a list found by an earlier Bind is not searched for
    // again.
    if (!slotButtons.empty()) return;
    const Engine::Button* close = closeButton.Get();
    for (Engine::Button* button : GetNode().GetComponentsInChildren<Engine::Button>(true)) {
        if (button == close) continue;
        // Slot numbers follow the order in which the buttons are found, not digits in their names:
        // if "SaveSlot3" comes first, it becomes slot 0.
        if (Engine::StartsWith(button->GetNode().Name(), SlotButtonNamePrefix))
            slotButtons.emplace_back(button);
    }
}

void GalgameSaveLoadView::EnsureSlotVisuals() {
    ResizeToFresh(slotThumbnailImages, slotButtons.size());
    ResizeToFresh(slotTexts, slotButtons.size());

    for (std::size_t i = 0; i < slotButtons.size(); ++i) {
        Engine::Button* button = slotButtons[i].Get();
        if (button == nullptr) continue;
        Engine::Node& card = button->GetNode();
        if (auto* image = card.GetComponent<Engine::Image>()) image->color = SlotButtonColor;

        if (!slotThumbnailImages[i]) {
            slotThumbnailImages[i] = FindOrCreateThumbnail(card);
        } else {
            // A thumbnail that is already known gets its layout and flags again but keeps its
            // sprite and tint; only the find-or-create path resets the tint.
            PositionThumbnail(slotThumbnailImages[i]->GetNode().Transform());
            slotThumbnailImages[i]->raycastTarget = false;
            slotThumbnailImages[i]->preserveAspect = true;
        }

        // A label set by the scene is kept; otherwise the first switched-on text of the card
        // serves, and a card without one goes unlabelled.
        if (!slotTexts[i]) slotTexts[i] = FirstActiveText(card);
        if (Engine::Text* label = slotTexts[i].Get()) PositionSlotText(*label);
    }
}

void GalgameSaveLoadView::HandleSlotClicked(std::int32_t slot) {
    GalgameSaveSlotProvider* story = Controller();
    if (story == nullptr) return;
    if (saveMode) {
        // The question is asked only when it is turned on, a handler exists and the slot is
        // occupied; in the other cases the write happens at once.
        if (askBeforeOverwrite && askOverwrite && story->HasSaveSlot(slot)) {
            Engine::Ref<GalgameSaveLoadView> self(this);
            askOverwrite(slot, [self, slot] {
                // The answer may come much later, so both the view and its story are looked up
                // again; if either is gone by then, nothing is written.
                if (GalgameSaveSlotProvider* bound = self ? self->Controller() : nullptr)
                    bound->SaveToSlot(slot);
            });
            return;
        }
        // The page stays open; the story refreshes it once the slot is written.
        story->SaveToSlot(slot);
        return;
    }
    if (!story->HasSaveSlot(slot)) {
        // The save went away since the cards were drawn.
        RefreshSlots();
        return;
    }
    // Hidden before the load, so that the page is out of the way when the story starts to
    // continue.
    Hide();
    story->LoadFromSlot(slot);
}

void GalgameSaveLoadView::SetSlotThumbnail(std::size_t slot, Engine::SpritePtr sprite) {
    // The thumbnail list is public and may be shorter than the card list, so an index past its end
    // is ignored.
    if (slot >= slotThumbnailImages.size()) return;
    ApplyThumbnail(slotThumbnailImages[slot].Get(), std::move(sprite));
}

std::string GalgameSaveLoadView::FormatSlotLabel(std::int32_t slot, std::string_view summary,
                                                 std::string_view actionHint) {
    return Engine::Format("存档 {0}\n{1}\n{2}", slot + 1, summary, actionHint);
}

void GalgameSaveLoadView::ApplyThumbnail(Engine::Image* thumbnail, Engine::SpritePtr sprite) {
    if (thumbnail == nullptr) return;
    // The tint has to be chosen before the next line moves the sprite away, after which the
    // parameter is empty.
    thumbnail->color = sprite != nullptr ? FilledThumbnailColor : EmptyThumbnailColor;
    thumbnail->sprite = std::move(sprite);
    thumbnail->preserveAspect = true;
}

Engine::Image* GalgameSaveLoadView::FindOrCreateThumbnail(Engine::Node& card) {
    Engine::Node* node = card.Find(ThumbnailNodeName);
    Engine::Image* image = node != nullptr ? node->GetComponent<Engine::Image>() : nullptr;
    // Also taken when the child exists without an image. The node variable is then replaced, so
    // the placement below applies to the node that holds the returned image.
    if (image == nullptr) {
        node = Engine::Node::Create(std::string(ThumbnailNodeName), &card);
        image = node->AddComponent<Engine::Image>();
    }
    PositionThumbnail(node->Transform());
    image->preserveAspect = true;
    image->raycastTarget = false;
    image->color = EmptyThumbnailColor;
    return image;
}

void GalgameSaveLoadView::PositionThumbnail(Engine::RectTransform& rect) {
    // Spans from 34% of the card's height to its top, less the margins. On a card 200 high that is
    // 68 + 6 = 74 up to 200 - 8 = 192.
    rect.SetAnchors({0, 0.34f}, {1, 1});
    rect.SetOffsets({10, 6}, {-10, -8});
}

void GalgameSaveLoadView::PositionSlotText(Engine::Text& text) {
    // Three lines at the full size are taller than the label's area; they shrink to fit rather than spill
    // over the card's edge or lose the last one ("点击读取" / "不可读取" tells whether the card works).
    GalgameFontUtility::FitInside(&text, SlotTextFontSize, SlotTextMinFontSize);
    text.alignment = Engine::TextAnchor::MiddleCenter;
    text.color = SlotTextColor;
    auto& rect = text.GetNode().Transform();
    // Shares the 34% line with the thumbnail. On a card 200 high the label runs from 2 to 68 - 10
    // = 58, which leaves a gap of 16 below the picture.
    rect.SetAnchors({0, 0}, {1, 0.34f});
    rect.SetOffsets({8, 2}, {-8, -10});
}

}  // namespace GalgameFramework
