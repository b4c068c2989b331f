#include "Engine/UI/InputField.h"

#include "Engine/Core/Text.h"
#include "Engine/UI/EventSystem.h"

namespace Engine {

void InputField::Awake() {
    Selectable::Awake();
    if (editor.text.empty() && !initialText.empty()) SetTextWithoutNotify(initialText);
}

void InputField::SetText(std::string value) { ChangeText(std::move(value), true); }

void InputField::SetTextWithoutNotify(std::string value) { ChangeText(std::move(value), false); }

void InputField::ChangeText(std::string value, bool notify) {
    if (characterLimit > 0) value.resize(Utf8PrefixForUtf16Units(value, static_cast<std::size_t>(characterLimit)));
    if (value == editor.text) return;
    editor.Set(std::move(value));
    initialText = editor.text;
    if (notify) onValueChanged.Invoke(editor.text);
}

std::size_t InputField::DisplayCaretPosition() const {
    if (contentType != InputContentType::Password) return editor.caret;
    // One asterisk per character before the caret.
    std::size_t characters = 0;
    for (std::size_t position = 0; position < editor.caret && position < editor.text.size(); ++characters) {
        DecodeUtf8(editor.text, position);
    }
    return characters;
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (!focused) {
        focused = true;
        editor.MoveToEnd();
    }
    EventSystem* events = EventSystem::Current();
    if (events != nullptr && events->Selected() != this) events->SetSelected(this);
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    focused = false;
    onEndEdit.Invoke(editor.text);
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
            if (!readOnly && editor.DeleteBackward()) onValueChanged.Invoke(editor.text);
            return;
        case Key::Delete:
            if (!readOnly && editor.DeleteForward()) onValueChanged.Invoke(editor.text);
            return;
        case Key::Left:
            editor.MoveLeft();
            return;
        case Key::Right:
            editor.MoveRight();
            return;
        case Key::Home:
            editor.MoveToStart();
            return;
        case Key::End:
            editor.MoveToEnd();
            return;
        case Key::Tab:
        case Key::Count:
            return;
    }
}

void InputField::ProcessTextInput(std::string_view text) {
    if (!focused || readOnly || !IsInteractable()) return;
    if (editor.Insert(text, contentType, characterLimit)) {
        initialText = editor.text;
        onValueChanged.Invoke(editor.text);
    }
}

void InputField::RefreshVisuals() {
    RefreshTransition();
    if (Text* shown = textComponent.Get()) {
        std::string display = DisplayText(editor.text, contentType);
        if (shown->text != display) shown->text = std::move(display);
    }
    if (Graphic* hint = placeholder.Get()) {
        const bool empty = editor.text.empty();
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
