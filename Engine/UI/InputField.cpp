#include "Engine/UI/InputField.h"

#include "Engine/Core/Text.h"
#include "Engine/UI/EventSystem.h"

namespace Engine {

template <class Edit>
void InputField::EditText(Edit&& edit) {
    InputText editor;
    editor.text = std::move(text);
    editor.caret = std::min(caret, editor.text.size());
    // Text set through the field list may have left the caret inside a character.
    while (editor.caret > 0 && editor.caret < editor.text.size() &&
           (static_cast<unsigned char>(editor.text[editor.caret]) & 0xC0) == 0x80) {
        --editor.caret;
    }
    const bool changed = edit(editor);
    text = std::move(editor.text);
    caret = editor.caret;
    if (changed) onValueChanged.Invoke(text);
}

void InputField::SetText(std::string value) {
    ChangeText(std::move(value), true);
}

void InputField::SetTextWithoutNotify(std::string value) {
    ChangeText(std::move(value), false);
}

void InputField::ChangeText(std::string value, bool notify) {
    if (characterLimit > 0)
        value.resize(Utf8PrefixForUtf16Units(value, static_cast<std::size_t>(characterLimit)));
    if (value == text) return;
    text = std::move(value);
    caret = text.size();
    if (notify) onValueChanged.Invoke(text);
}

std::size_t InputField::DisplayCaretPosition() const {
    const std::size_t at = CaretPosition();
    if (contentType != InputContentType::Password) return at;
    // One asterisk per character before the caret.
    std::size_t characters = 0;
    for (std::size_t position = 0; position < at; ++characters) DecodeUtf8(text, position);
    return characters;
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (!focused) {
        focused = true;
        caret = text.size();
    }
    EventSystem* events = EventSystem::Current();
    if (events != nullptr && events->Selected() != this) events->SetSelected(this);
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    focused = false;
    onEndEdit.Invoke(text);
}

void InputField::Select() {
    if (EventSystem* events = EventSystem::Current()) events->SetSelected(this);
}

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
        case Key::Tab:
        case Key::Count:
            return;
    }
}

void InputField::ProcessTextInput(std::string_view typed) {
    if (!focused || readOnly || !IsInteractable()) return;
    EditText([&](InputText& editor) { return editor.Insert(typed, contentType, characterLimit); });
}

void InputField::RefreshVisuals() {
    RefreshTransition();
    if (Text* shown = textComponent.Get()) {
        std::string display = DisplayText(text, contentType);
        if (shown->text != display) shown->text = std::move(display);
    }
    if (Graphic* hint = placeholder.Get()) {
        const bool empty = text.empty();
        if (hint->IsEnabled() != empty) hint->SetEnabled(empty);
    }
}

void InputField::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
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
    DeactivateInputField();
    if (EventSystem* events = EventSystem::Current(); events != nullptr && events->Selected() == this) {
        events->SetSelected(nullptr);
    }
    Selectable::OnDisable();
}

}  // namespace Engine
