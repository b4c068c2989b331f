/*
 * Asks the player for a typed answer, either in a panel or inline over a picture, where the field
 * itself is invisible and its text is copied into separate digit texts. `ShowInput` stores the
 * handler, applies one of the two layouts, empties the field and focuses it. Each change of the
 * text goes to the digits, and the confirm button or Return leads to `HandleSubmit`, which gives
 * the text to the handler. Both layouts work on the same nodes, so whatever one changes the other
 * has to set back. `Hide` drops the handler, after which submitting does nothing.
 */
#include "Galgame/Runtime/UI/GalgameInputView.h"

#include <algorithm>

#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Keyboard.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"
#include "Galgame/Runtime/UI/GalgameInlineInputLayout.h"

namespace GalgameFramework {

namespace {

constexpr Engine::Color PanelColor{0, 0, 0, 0.72f};
constexpr Engine::Color PanelFieldColor{1, 1, 1, 1};
constexpr Engine::Color PanelFieldTextColor{0.06f, 0.06f, 0.06f, 1};
constexpr Engine::Color PanelPlaceholderColor{0.45f, 0.45f, 0.45f, 0.8f};
constexpr Engine::Color PanelSubmitColor{1, 1, 1, 0.88f};
constexpr Engine::Color PanelSubmitLabelColor{0.08f, 0.08f, 0.1f, 1};
constexpr float PanelFieldHeight = 62;
constexpr float PanelFieldFontSize = 26;

constexpr Engine::Color InlineFieldColor{1, 1, 1, 0};        // invisible, yet a tap focuses the field
constexpr Engine::Color InlineSubmitColor{1, 1, 1, 0.001f};  // all but invisible, still clickable
constexpr Engine::Color InlineDigitColor{0.02f, 0.02f, 0.02f, 1};
// The field's own text is drawn in a clear colour inline, so its size is never seen; the digit
// texts show the answer.
constexpr float InlineFieldFontSize = 1;
constexpr float InlineDigitFontSize = 84;

// The UTF-16 code units of `value`, each as the text it shows: a character above U+FFFF is shown whole in
// the place of its first unit and its second place stays empty, so no half character is ever drawn.
std::vector<std::string> Utf16Places(std::string_view value) {
    std::vector<std::string> places;
    std::size_t position = 0;
    while (position < value.size()) {
        const std::size_t start = position;
        // The decoder moves `position` past one character, which both ends the loop and marks the
        // bytes that belong to this place.
        const char32_t codePoint = Engine::DecodeUtf8(value, position);
        places.emplace_back(value.substr(start, position - start));
        // "A", U+1F600 and "B" give four places: "A", the whole character, an empty one and "B".
        if (codePoint > 0xFFFF) places.emplace_back();
    }
    return places;
}

}  // namespace

void GalgameInputView::Awake() {
    ApplyFonts();
    Bind();
}

void GalgameInputView::OnEnable() {
    ApplyFonts();
    // Repeats what `Awake` did, so references set since then are bound as well.
    Bind();
    if (Engine::InputField* field = inputField.Get()) field->ActivateInputField();
}

void GalgameInputView::LateUpdate() {
    // Follows changes of the screen size.
    if (inlineModeActive) ApplyInlineElementRects();
}

void GalgameInputView::ShowInput(std::string_view prompt, SubmitHandler onSubmitted, bool inlineMode) {
    submitted = std::move(onSubmitted);
    // The view must be active before `FocusAnswerField` runs, which starts its second focus only
    // on an active and enabled component.
    GetNode().SetActive(true);
    ApplyLayout(inlineMode);
    // From here on `LateUpdate` places the inline parts again each frame.
    inlineModeActive = inlineMode;

    if (Engine::Text* text = promptText.Get()) {
        text->text = std::string(prompt);
        // Inline, the prompt has a place only if `SetInlineLayout` gave it one; otherwise its text
        // is set but stays hidden.
        text->GetNode().SetActive(!inlineMode || inlinePromptRect.has_value());
    }
    if (Engine::InputField* field = inputField.Get()) {
        field->SetText("");
        field->onValueChanged.RemoveListener(this, &GalgameInputView::HandleInputValueChanged);
        field->onValueChanged.AddListener(this, &GalgameInputView::HandleInputValueChanged);
        // Called directly, so the digits go blank without relying on a change event from the
        // field.
        UpdateInlineDigits(field->GetText());
        FocusAnswerField();
    }
}

// Only stores the values. While the inline layout is showing, moved rectangles take effect at the
// next `LateUpdate`, but a different number of digits, or a prompt that appears or disappears,
// needs another inline `ShowInput`: that is where the digit texts, the character limit and the
// prompt's visibility are settled.
void GalgameInputView::SetInlineLayout(std::vector<Engine::Rect> digitRects,
                                       std::optional<Engine::Rect> promptRect) {
    inlineDigitRects = std::move(digitRects);
    inlinePromptRect = promptRect;
}

void GalgameInputView::Hide() {
    GetNode().SetActive(false);
    submitted = nullptr;
    inlineModeActive = false;
    SetInlineDigitsVisible(false);
    // A second focus still waiting for its frame would otherwise select the field of a hidden
    // view.
    if (focusRoutine) StopRoutine(focusRoutine);
    focusRoutine = {};
}

// Can run any number of times: each listener is removed before it is added, so one click or edit
// calls its handler once.
void GalgameInputView::Bind() {
    if (Engine::Button* button = submitButton.Get()) {
        // The button is switched on whatever state the scene left it in, as both layouts use it.
        button->GetNode().SetActive(true);
        button->onClick.RemoveListener(this, &GalgameInputView::HandleSubmit);
        button->onClick.AddListener(this, &GalgameInputView::HandleSubmit);
    }
    if (Engine::InputField* field = inputField.Get()) {
        field->onEndEdit.RemoveListener(this, &GalgameInputView::HandleEndEdit);
        field->onEndEdit.AddListener(this, &GalgameInputView::HandleEndEdit);
        field->onValueChanged.RemoveListener(this, &GalgameInputView::HandleInputValueChanged);
        field->onValueChanged.AddListener(this, &GalgameInputView::HandleInputValueChanged);
    }
}

void GalgameInputView::ApplyLayout(bool inlineMode) {
    if (panelImage.Get() == nullptr) panelImage = GetComponent<Engine::Image>();
    if (layoutGroup.Get() == nullptr) layoutGroup = GetComponent<Engine::VerticalLayoutGroup>();
    // Must run before either layout moves anything, because the inline layout overwrites these
    // transforms and the panel layout needs the scene's values back.
    RememberScenePlacement();
    if (inlineMode) {
        ApplyInlineLayout();
    } else {
        ApplyPanelLayout();
    }
}

// Each placement is taken once and then kept, so a later call during inline mode does not record
// inline positions as the scene's. A part whose reference is still unset is taken on a later call.
void GalgameInputView::RememberScenePlacement() {
    if (!sceneFieldPlacement && inputField.Get() != nullptr) {
        sceneFieldPlacement = inputField->GetNode().Transform().Values();
    }
    if (!scenePromptPlacement && promptText.Get() != nullptr) {
        scenePromptPlacement = promptText->GetNode().Transform().Values();
    }
    if (!sceneSubmitPlacement && submitButton.Get() != nullptr) {
        sceneSubmitPlacement = submitButton->GetNode().Transform().Values();
    }
}

void GalgameInputView::ApplyPanelLayout() {
    // Also takes back the stretching that the inline layout applies to this node.
    GetNode().Transform().SetPlacement({.sizeDelta = PanelSize});
    if (Engine::Image* image = panelImage.Get()) {
        image->color = PanelColor;
        image->raycastTarget = true;
    }
    if (Engine::VerticalLayoutGroup* group = layoutGroup.Get()) group->SetEnabled(true);
    if (Engine::Text* prompt = promptText.Get(); prompt != nullptr && scenePromptPlacement)
        prompt->GetNode().Transform().SetValues(*scenePromptPlacement);

    if (Engine::InputField* field = inputField.Get()) {
        // Lifts the digit limit and the integer-only input of the inline layout.
        field->characterLimit = 0;
        field->contentType = Engine::InputContentType::Standard;
        auto& fieldTransform = field->GetNode().Transform();
        // The scene's values come first and the lines below replace anchors, pivot and size. In
        // the other order the restored values would undo them. The result spans the parent's full
        // width at a height of 62 and keeps the scene's anchored position.
        if (sceneFieldPlacement) fieldTransform.SetValues(*sceneFieldPlacement);
        fieldTransform.SetAnchors({0, 0}, {1, 0});
        fieldTransform.SetPivot({0.5f, 0});
        fieldTransform.SetSizeDelta({0, PanelFieldHeight});
        if (Engine::Image* image = FieldImage()) {
            image->color = PanelFieldColor;
            image->raycastTarget = true;
        }
        // The inline layout leaves this text tiny, centred and clear, so size, alignment and
        // colour are all set again.
        if (Engine::Text* text = field->textComponent.Get()) {
            text->fontSize = PanelFieldFontSize;
            text->alignment = Engine::TextAnchor::MiddleLeft;
            text->color = PanelFieldTextColor;
            GalgameFontUtility::Apply(text, GalgameFontRole::Regular, 1.2f);
        }
        if (Engine::Text* placeholder = FieldPlaceholderText()) {
            placeholder->text = std::string(PlaceholderText);
            placeholder->color = PanelPlaceholderColor;
            GalgameFontUtility::Apply(placeholder, GalgameFontRole::Regular, 1.2f);
        }
    }
    // Digits from an earlier inline prompt would otherwise stay on top of the panel.
    SetInlineDigitsVisible(false);

    if (Engine::Button* button = submitButton.Get()) {
        if (sceneSubmitPlacement) button->GetNode().Transform().SetValues(*sceneSubmitPlacement);
        if (auto* image = button->GetComponent<Engine::Image>()) {
            image->color = PanelSubmitColor;
            image->raycastTarget = true;
        }
        if (Engine::Text* label = SubmitLabel()) {
            label->text = std::string(SubmitLabelText);
            label->color = PanelSubmitLabelColor;
            GalgameFontUtility::Apply(label, GalgameFontRole::Bold, 1.2f);
        }
    }
}

void GalgameInputView::ApplyInlineLayout() {
    // The inline rectangles are computed from this node's size, so it is stretched before they are
    // applied.
    GetNode().Transform().Stretch();
    if (Engine::Image* image = panelImage.Get()) {
        image->color = Engine::Color::Clear;
        // Taps beside the field and the confirm area pass through to whatever lies behind the
        // view.
        image->raycastTarget = false;
    }
    // An enabled layout group would go on arranging the children itself and override the
    // rectangles set below.
    if (Engine::VerticalLayoutGroup* group = layoutGroup.Get()) group->SetEnabled(false);

    if (Engine::InputField* field = inputField.Get()) {
        // One character per digit box, so four rectangles allow four digits.
        field->characterLimit = static_cast<int>(inlineDigitRects.size());
        field->contentType = Engine::InputContentType::IntegerNumber;
        if (Engine::Image* image = FieldImage()) {
            image->color = InlineFieldColor;
            image->raycastTarget = true;
        }
        if (Engine::Text* text = field->textComponent.Get()) {
            text->fontSize = InlineFieldFontSize;
            text->alignment = Engine::TextAnchor::MiddleCenter;
            text->color = Engine::Color::Clear;
        }
        // The panel layout writes the placeholder and the button label again, so clearing them
        // here loses nothing.
        if (Engine::Text* placeholder = FieldPlaceholderText()) placeholder->text.clear();
    }
    if (Engine::Button* button = submitButton.Get()) {
        if (auto* image = button->GetComponent<Engine::Image>()) {
            image->color = InlineSubmitColor;
            image->raycastTarget = true;
        }
        if (Engine::Text* label = SubmitLabel()) {
            label->text.clear();
            label->color = Engine::Color::Clear;
        }
    }

    // The order matters: the texts must exist before they can be shown, placed and filled.
    EnsureInlineDigitTexts();
    SetInlineDigitsVisible(true);
    ApplyInlineElementRects();
    UpdateInlineDigits(inputField.Get() != nullptr ? inputField->GetText() : std::string_view());
}

void GalgameInputView::ApplyInlineElementRects() {
    if (Engine::InputField* field = inputField.Get()) {
        ApplyInlineRect(&field->GetNode(), GalgameInlineInputLayout::InputRect);
    }
    if (Engine::Button* button = submitButton.Get()) {
        ApplyInlineRect(&button->GetNode(), GalgameInlineInputLayout::SubmitRect);
    }
    if (Engine::Text* prompt = promptText.Get(); prompt != nullptr && inlinePromptRect)
        ApplyInlineRect(&prompt->GetNode(), *inlinePromptRect);
    // Both lengths are checked because `SetInlineLayout` can change the number of rectangles while
    // the digit texts still match the old number.
    for (std::size_t i = 0; i < inlineDigitTexts.size() && i < inlineDigitRects.size(); ++i) {
        if (Engine::Text* digit = inlineDigitTexts[i].Get())
            ApplyInlineRect(&digit->GetNode(), inlineDigitRects[i]);
    }
}

void GalgameInputView::ApplyInlineRect(Engine::Node* target, const Engine::Rect& normalizedRect) {
    if (target == nullptr) return;
    // In a 1600 × 900 view the picture area is about 1135 × 900 starting at x 232, so `InputRect`
    // lands at about (323, 495) with a size of 795 × 324.
    const Engine::Vector2 size = GetNode().Transform().Size();
    const Engine::Rect area = GalgameInlineInputLayout::FitImageArea(size.x, size.y);
    const Engine::Rect placed = GalgameInlineInputLayout::Place(area, normalizedRect);
    // Anchors and pivot sit at the bottom-left corner, so the position counts from the parent's
    // bottom-left. This matches the view only if the target is a direct child of it. The values
    // are absolute, which is why they must be computed again when the view's size changes.
    target->Transform().SetPlacement({.anchorMin = {0, 0},
                                      .anchorMax = {0, 0},
                                      .pivot = {0, 0},
                                      .sizeDelta = {placed.width, placed.height},
                                      .anchoredPosition = {placed.x, placed.y}});
}

void GalgameInputView::EnsureInlineDigitTexts() {
    const std::size_t count = inlineDigitRects.size();
    // Surplus digits are hidden before `resize` drops the references to them; their nodes remain
    // under the view.
    for (std::size_t i = count; i < inlineDigitTexts.size(); ++i) {
        if (Engine::Text* extra = inlineDigitTexts[i].Get()) extra->GetNode().SetActive(false);
    }
    inlineDigitTexts.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // A reference whose text has been destroyed reads as null here and is filled again.
        if (inlineDigitTexts[i].Get() != nullptr) continue;
        const std::string name = Engine::Format("InlineDigit_{0}", i + 1);
        // A node already carrying the name is used before a new one is made, and gets a text
        // component if it has none. Names count from 1, so index 0 is "InlineDigit_1".
        Engine::Node* node = GetNode().Find(name);
        Engine::Text* digit = node != nullptr ? node->GetComponent<Engine::Text>() : nullptr;
        if (digit == nullptr) {
            if (node == nullptr) node = Engine::Node::Create(name, &GetNode());
            digit = node->AddComponent<Engine::Text>();
        }
        inlineDigitTexts[i] = digit;
    }
    // Every reference is set by now, so no null check is needed. The style is applied on each
    // call, which also covers nodes that were found and not created.
    for (const auto& reference : inlineDigitTexts) {
        Engine::Text* digit = reference.Get();
        digit->fontSize = InlineDigitFontSize;
        digit->alignment = Engine::TextAnchor::MiddleCenter;
        digit->color = InlineDigitColor;
        digit->raycastTarget = false;
        digit->supportRichText = false;
        GalgameFontUtility::Apply(digit, GalgameFontRole::Regular, 1);
    }
}

void GalgameInputView::SetInlineDigitsVisible(bool visible) {
    for (const auto& digit : inlineDigitTexts) {
        if (digit.Get() != nullptr) digit->GetNode().SetActive(visible);
    }
}

void GalgameInputView::UpdateInlineDigits(std::string_view value) {
    // Nothing to fill until a first inline layout has made the texts. After that, typing in the
    // panel fills them too, while they are hidden.
    if (inlineDigitTexts.empty()) return;
    const std::vector<std::string> places = Utf16Places(value);
    for (std::size_t i = 0; i < inlineDigitTexts.size(); ++i) {
        // "12" in four boxes gives "1", "2" and two empty ones; places beyond the last box are
        // dropped.
        if (Engine::Text* digit = inlineDigitTexts[i].Get()) digit->text = i < places.size() ? places[i] : "";
    }
}

void GalgameInputView::FocusAnswerField() {
    Engine::InputField* field = inputField.Get();
    if (field == nullptr) return;
    field->Select();
    field->ActivateInputField();
    // At most one second focus is pending, so showing two prompts in the same frame leaves just
    // the later one.
    if (focusRoutine) StopRoutine(focusRoutine);
    focusRoutine = {};
    // On a view that is inactive or disabled, for instance under an inactive parent, the immediate
    // focus above is all that happens.
    if (IsActiveAndEnabled()) focusRoutine = StartRoutine(FocusAnswerFieldNextFrame());
}

Engine::Routine GalgameInputView::FocusAnswerFieldNextFrame() {
    // The field is focused once more a frame later, when the tap or key that opened the view is over.
    co_await Engine::NextFrame{};
    // Fetched again after the wait, since the field may have been destroyed in the meantime.
    if (Engine::InputField* field = inputField.Get()) {
        if (Engine::EventSystem* events = Engine::EventSystem::Current()) events->SetSelected(field);
        field->Select();
        field->ActivateInputField();
    }
    // Forgets the finished routine, so that `Hide` and the next focus do not try to stop it.
    focusRoutine = {};
}

// `GalgameFontUtility::Apply` ignores a null text, so a missing prompt, placeholder or label needs
// no check here.
void GalgameInputView::ApplyFonts() {
    GalgameFontUtility::Apply(promptText.Get(), GalgameFontRole::Heavy, 1.15f);
    if (Engine::InputField* field = inputField.Get()) {
        GalgameFontUtility::Apply(field->textComponent.Get(), GalgameFontRole::Regular, 1.2f);
        GalgameFontUtility::Apply(FieldPlaceholderText(), GalgameFontRole::Regular, 1.2f);
    }
    GalgameFontUtility::Apply(SubmitLabel(), GalgameFontRole::Bold, 1.2f);
}

void GalgameInputView::HandleEndEdit(const std::string&) {
    // Only Return or keypad Enter sends the answer; focus moving elsewhere sends nothing.
    if (Engine::Keyboard::SubmitWentDown()) HandleSubmit();
}

void GalgameInputView::HandleInputValueChanged(const std::string& value) {
    UpdateInlineDigits(value);
}

void GalgameInputView::HandleSubmit() {
    // No handler is stored before the first `ShowInput` or after `Hide`, and a submit is then
    // ignored.
    if (!submitted) return;
    // The handler hides this view (forgetting `submitted`) or shows the next prompt while it runs.
    SubmitHandler handler = submitted;
    // Read into a copy before the call, because a handler that shows the next prompt empties the
    // field. The text is passed as typed, even when empty. The handler stays stored, so until
    // `Hide` or another `ShowInput` each further submit calls it again.
    const std::string answer = inputField.Get() != nullptr ? inputField->GetText() : std::string();
    handler(answer);
}

Engine::Image* GalgameInputView::FieldImage() const {
    Engine::InputField* field = inputField.Get();
    if (field == nullptr) return nullptr;
    // An image on the field's own node wins; otherwise the field's target graphic is used if it is
    // an image. Callers get null when neither exists.
    if (auto* image = field->GetComponent<Engine::Image>()) return image;
    return dynamic_cast<Engine::Image*>(field->TargetGraphic());
}

Engine::Text* GalgameInputView::FieldPlaceholderText() const {
    Engine::InputField* field = inputField.Get();
    // A placeholder that is some other kind of graphic counts as none, and callers then leave it
    // alone.
    return field != nullptr ? dynamic_cast<Engine::Text*>(field->placeholder.Get()) : nullptr;
}

Engine::Text* GalgameInputView::SubmitLabel() const {
    Engine::Button* button = submitButton.Get();
    return button != nullptr ? button->GetComponentInChildren<Engine::Text>(true) : nullptr;
}

}  // namespace GalgameFramework
