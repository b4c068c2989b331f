/*
 * Turns a list of options into clickable buttons and passes the clicked one to a stored handler.
 * ShowChoices stores the handler, activates the node, lays out the column and clears old buttons
 * before it builds new ones, so two sets are not shown together. A button click goes through a
 * weak reference to Select, which calls whichever handler is stored at that moment. Hide clears
 * the buttons and deactivates the node but leaves the handler stored.
 */
#include "Galgame/Runtime/UI/GalgameChoiceView.h"

#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/Node.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"

namespace GalgameFramework {

namespace {

constexpr Engine::Color LabelColor{0.08f, 0.08f, 0.08f, 1};
constexpr Engine::Color PlaceholderLabelColor{0.08f, 0.08f, 0.08f, 0.45f};
constexpr Engine::Color ButtonWithoutPictureColor{1, 1, 1, 0.82f};
constexpr float LabelLineSpacing = 1.2f;

}  // namespace

void GalgameChoiceView::ShowChoices(const std::vector<NovelChoice>& choices, const GalgameRuntimeState* state,
                                    ChoiceHandler onSelected) {
    onChoiceSelected = std::move(onSelected);
    GetNode().SetActive(true);
    EnsureChoiceLayout();
    ClearChoices();
    bool anyShown = false;
    for (const NovelChoice& choice : choices) {
        if (!choice.IsAvailable(state)) continue;
        CreateChoiceButton(choice, false);
        anyShown = true;
    }
    // Reached both for an empty list and for one whose options are all unavailable, so the player
    // sees a message instead of an empty column.
    if (!anyShown) {
        NovelChoice placeholder;
        placeholder.text = std::string(NoChoicesText);
        CreateChoiceButton(placeholder, true);
    }
}

void GalgameChoiceView::Hide() {
    ClearChoices();
    GetNode().SetActive(false);
}

void GalgameChoiceView::EnsureChoiceLayout() {
    Engine::Node* column = buttonRoot.Get();
    if (column == nullptr) return;
    auto& transform = column->Transform();
    transform.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    transform.SetPivot({0.5f, 0.5f});
    // With 64-high buttons and gaps of 12, four options take 4 * 64 + 3 * 12 = 292 of the column's
    // 360, and middle alignment leaves 34 above and below them.
    transform.SetSizeDelta(ColumnSize);
    auto* group = column->GetOrAddComponent<Engine::VerticalLayoutGroup>();
    group->padding = {};
    group->spacing = ColumnSpacing;
    group->childAlignment = Engine::TextAnchor::MiddleCenter;
    // The group positions the buttons but does not size them, so the size set in
    // ApplyChoiceButtonStyle stands; without forced expansion, spare height does not widen the
    // gaps.
    group->childControlWidth = false;
    group->childControlHeight = false;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
}

void GalgameChoiceView::CreateChoiceButton(const NovelChoice& choice, bool disabled) {
    Engine::Node* column = buttonRoot.Get();
    Engine::Button* buttonTemplate = choiceButtonTemplate.Get();
    if (column == nullptr || buttonTemplate == nullptr) return;
    Engine::Button* button = Engine::Instantiate(buttonTemplate, column);
    if (button == nullptr) return;
    // The template may be kept inactive in the scene, and a copy of it would then start hidden.
    button->GetNode().SetActive(true);
    button->interactable = !disabled;
    ApplyChoiceButtonStyle(*button);

    if (auto* label = button->GetComponentInChildren<Engine::Text>()) {
        label->text = choice.text;
        GalgameFontUtility::FitInside(label, LabelFontSize, LabelMinFontSize);
        label->alignment = Engine::TextAnchor::MiddleCenter;
        label->color = disabled ? PlaceholderLabelColor : LabelColor;
        label->raycastTarget = false;
        GalgameFontUtility::Apply(label, GalgameFontRole::Bold, LabelLineSpacing);
    }

    // The handler is the one remembered when the click comes, and the view may be gone by then.
    Engine::Ref<GalgameChoiceView> view = this;
    // A copy can bring listeners along from the template; they are dropped so that one click leads
    // to one Select.
    button->onClick.RemoveAllListeners();
    // The option is captured by value because the caller's list may be gone by the time of the
    // click.
    button->onClick.AddListener([view, choice] {
        if (GalgameChoiceView* alive = view.Get()) alive->Select(choice);
    });
}

void GalgameChoiceView::ApplyChoiceButtonStyle(Engine::Button& button) {
    Engine::Node& node = button.GetNode();
    node.Transform().SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, ChoiceButtonSize.x);
    node.Transform().SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, ChoiceButtonSize.y);

    // Minimum equals preferred and the flexible share is zero, so layout code that reads this
    // element finds one fixed size.
    auto* element = node.GetOrAddComponent<Engine::LayoutElement>();
    element->preferredWidth = element->minWidth = ChoiceButtonSize.x;
    element->preferredHeight = element->minHeight = ChoiceButtonSize.y;
    element->flexibleWidth = element->flexibleHeight = 0;

    auto* image = node.GetComponent<Engine::Image>();
    if (image == nullptr) return;
    // A failed load is tried again for the next button.
    if (choiceButtonSprite == nullptr) {
        choiceButtonSprite = Engine::ResourceStore::Current().LoadSprite(ChoiceButtonResourcePath);
    }
    if (choiceButtonSprite != nullptr) {
        image->sprite = choiceButtonSprite;
        image->preserveAspect = false;
        image->color = Engine::Color::White;
    } else {
        // Without the picture the image keeps the template's sprite and is tinted translucent
        // white, so the button still shows behind its dark label.
        image->color = ButtonWithoutPictureColor;
    }
}

void GalgameChoiceView::ClearChoices() {
    Engine::Node* column = buttonRoot.Get();
    if (column == nullptr) return;
    const Engine::Button* buttonTemplate = choiceButtonTemplate.Get();
    const Engine::Node* templateNode = buttonTemplate != nullptr ? &buttonTemplate->GetNode() : nullptr;
    const auto children = column->Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        // Skips the child through which the template hangs in the column: destroying it would
        // leave CreateChoiceButton nothing to copy.
        if (templateNode != nullptr && templateNode->IsChildOf(*child)) continue;
        // Destruction waits for the end of the frame; until then the old buttons must neither take clicks nor
        // hold their place in the column.
        (*child)->SetActive(false);
        Engine::Destroy(*child);
    }
}

void GalgameChoiceView::Select(const NovelChoice& choice) const {
    // The handler usually hides this view or shows the next choice, which replaces `onChoiceSelected` and
    // clears the buttons while it runs; call a copy, with a copy of the option.
    ChoiceHandler handler = onChoiceSelected;
    const NovelChoice chosen = choice;
    if (handler) handler(chosen);
}

}  // namespace GalgameFramework
