/*
 * Holds a line of text, its caret and its focus, and copies the result to the display components
 * on refresh. Keys and typed text are applied through a temporary `InputText`, while text set from
 * code goes through `ChangeText`; both report changes through `onValueChanged`. Focus and the
 * event system's selection drive each other: activating selects the field, and being selected
 * activates it. Each side checks its state first, which ends the loop.
 */
#include "Engine/UI/InputField.h"

#include "Engine/Core/Text.h"
#include "Engine/UI/EventSystem.h"

namespace Engine {

// The field's own text is moved out while `edit` runs, so `edit` must work on the editor alone.
// Text and caret are back in place before listeners run. `edit` returns whether the text changed,
// so caret moves return false.
template <class Edit>
void InputField::EditText(Edit&& edit) {
    InputText editor;
    // Must come before the move below, because the caret is clamped to the size of `text`.
    editor.caret = CaretOnBoundary();
    editor.text = std::move(text);
    const bool changed = edit(editor);
    text = std::move(editor.text);
    caret = editor.caret;
    if (changed) onValueChanged.Invoke(text);
}

// For "é", two bytes long, a caret of 1 becomes 0. The end of the text counts as a boundary and is
// not read.
std::size_t InputField::CaretOnBoundary() const {
    std::size_t at = CaretPosition();
    // Text set through the field list may have left the caret inside a character.
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

void InputField::SetText(std::string value) {
    ChangeText(std::move(value), true);
}

void InputField::SetTextWithoutNotify(std::string value) {
    ChangeText(std::move(value), false);
}

// A limit of 20 stays 20; 0, a negative limit and 5000 all give 4096.
int InputField::EffectiveCharacterLimit() const {
    return characterLimit > 0 && characterLimit < MaxTextUnits ? characterLimit : MaxTextUnits;
}

void InputField::ChangeText(std::string value, bool notify) {
    // Cut before the comparison, so a value that differs only beyond the limit is no change and
    // leaves the caret alone.
    value.resize(Utf8PrefixForUtf16Units(value, static_cast<std::size_t>(EffectiveCharacterLimit())));
    if (value == text) return;
    text = std::move(value);
    caret = text.size();
    if (notify) onValueChanged.Invoke(text);
}

namespace {

// The length of `text` as shown by a field of this content type (a password shows one asterisk a character).
std::size_t DisplayLength(std::string_view text, InputContentType contentType) {
    if (contentType != InputContentType::Password) return text.size();
    std::size_t characters = 0;
    for (std::size_t position = 0; position < text.size(); ++characters) DecodeUtf8(text, position);
    return characters;
}

}  // namespace

std::pair<std::size_t, std::size_t> InputField::DisplayCompositionRange() const {
    // Counted in shown bytes: in a password "añb" with the caret at byte 3 the range starts at 2,
    // and a composition of two characters makes it [2, 4).
    const std::size_t first = DisplayLength(std::string_view(text).substr(0, CaretOnBoundary()), contentType);
    return {first, first + DisplayLength(composition, contentType)};
}

std::size_t InputField::DisplayCaretPosition() const {
    return DisplayCompositionRange().second;
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // Only gaining focus sends the caret to the end; activating a focused field again leaves it in
    // place.
    if (!focused) {
        focused = true;
        caret = text.size();
    }
    EventSystem* events = EventSystem::Current();
    // This comes back here through `OnSelect`. By then the field is focused and selected, so the
    // inner call does nothing.
    if (events != nullptr && events->Selected() != this) events->SetSelected(this);
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before `onEndEdit`, so a listener that deselects or disables the field does not
    // raise it twice.
    focused = false;
    composition.clear();
    onEndEdit.Invoke(text);
}

void InputField::Select() {
    if (EventSystem* events = EventSystem::Current()) events->SetSelected(this);
}

// A read-only field still moves its caret and can still end typing. Ending it here leaves the
// selection as it is.
void InputField::ProcessKey(Key key) {
    if (!focused) return;
    switch (key) {
        case Key::Return:
        case Key::KeypadEnter:
        case Key::Escape:
            DeactivateInputField();
            return;
        case Key::Backspace:
            if (!readOnly) EditText([](InputText& editor) { return editor.DeleteBackward(); });
            return;
        case Key::Delete:
            if (!readOnly) EditText([](InputText& editor) { return editor.DeleteForward(); });
            return;
        case Key::Left:
            EditText([](InputText& editor) {
                editor.MoveLeft();
                return false;
            });
            return;
        case Key::Right:
            EditText([](InputText& editor) {
                editor.MoveRight();
                return false;
            });
            return;
        case Key::Home:
            caret = 0;
            return;
        case Key::End:
            caret = text.size();
            return;
        default:
            return;  // the field has no use for the other keys, and they go no further
    }
}

void InputField::ProcessTextInput(std::string_view typed) {
    if (!focused || readOnly || !IsInteractable()) return;
    // The composition goes even when the filter then refuses every typed character.
    composition.clear();
    EditText([&](InputText& editor) { return editor.Insert(typed, contentType, EffectiveCharacterLimit()); });
}

void InputField::ProcessComposition(std::string_view composing) {
    if (!focused || readOnly || !IsInteractable()) return;
    // `characterLimit` is not applied here; it counts once the text is committed.
    composition.assign(
        composing.substr(0, Utf8PrefixForUtf16Units(composing, static_cast<std::size_t>(MaxTextUnits))));
}

void InputField::RefreshVisuals() {
    RefreshTransition();
    if (Text* shown = textComponent.Get()) {
        std::string display = DisplayText(text, contentType);
        if (!composition.empty()) {
            // A shown offset, not one of `text`: in a password the two differ after any character
            // longer than one byte.
            const std::size_t at = DisplayCompositionRange().first;
            display.insert(at, DisplayText(composition, contentType));
        }
        if (shown->text != display) shown->text = std::move(display);
    }
    if (Graphic* hint = placeholder.Get()) {
        const bool empty = text.empty() && composition.empty();
        if (hint->IsEnabled() != empty) hint->SetEnabled(empty);
    }
}

void InputField::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    // Needed besides `OnSelect`: after Return the field is still selected, so a new click changes
    // no selection and only this call restores focus.
    ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnDisable() {
    // Typing ends before the selection is cleared, so the `OnDeselect` that follows finds no focus
    // and `onEndEdit` is raised once.
    DeactivateInputField();
    if (EventSystem* events = EventSystem::Current(); events != nullptr && events->Selected() == this) {
        events->SetSelected(nullptr);
    }
    Selectable::OnDisable();
}

}  // namespace Engine
