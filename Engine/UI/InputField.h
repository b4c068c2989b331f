#pragma once

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Signal.h"
#include "Engine/UI/InputText.h"
#include "Engine/UI/Keyboard.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"

namespace Engine {

// A one-line text field. Clicking it, or `ActivateInputField`, focuses it for typing; keys and input-method
// text then go to it through the event system. Typed text is filtered by `contentType` and cut at
// `characterLimit` UTF-16 code units (0: no limit of the author's; MaxTextUnits still holds, so pasted or
// scripted megabytes cannot grow one line without end). `onValueChanged` hears every change of the text;
// `onEndEdit` hears the text when focus ends: by Return, keypad Enter or Escape, by a click elsewhere, or
// by the field being disabled. (Listeners tell Return and keypad Enter from the rest by
// `Keyboard::SubmitWentDown`.)
//
// While an input method composes (pinyin being turned into characters, say), the text it has not yet
// committed shows at the caret, underlined, without being part of the text: no listener hears of it, and
// the committed text replaces it.
//
// Before each frame the layout pass shows the text (asterisks for a password) with any composition on
// `textComponent` and turns `placeholder` on exactly while both are empty.
class InputField : public Selectable {
public:
    static constexpr int MaxTextUnits = 4096;

    InputContentType contentType = InputContentType::Standard;
    int characterLimit = 0;
    bool readOnly = false;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    const std::string& GetText() const { return text; }
    // Sets the text from code (cut at the character limit, not filtered); listeners hear of a change.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    std::size_t CaretPosition() const { return std::min(caret, text.size()); }
    // The limit in force: `characterLimit`, or MaxTextUnits when that is 0 or larger.
    int EffectiveCharacterLimit() const;
    // Where the caret stands in the text shown on `textComponent` (a byte offset of that text): after the
    // composition, when there is one.
    std::size_t DisplayCaretPosition() const;
    // The text the input method is composing; empty when none.
    const std::string& Composition() const { return composition; }
    // Where the composition lies in the text shown on `textComponent`: byte offsets [first, second).
    std::pair<std::size_t, std::size_t> DisplayCompositionRange() const;

    bool IsFocused() const { return focused; }
    // Makes the field the event system's selection and focuses it for typing. Nothing happens while it is
    // inactive, disabled or not interactable.
    void ActivateInputField();
    // Ends typing (raising `onEndEdit` when it was focused).
    void DeactivateInputField();
    // Makes the field the event system's selection (which focuses it).
    void Select();

    // Input while focused, from the event system.
    void ProcessKey(Key key);
    void ProcessTextInput(std::string_view typed);
    // The input method's text still being composed (empty: the composition was cancelled or committed).
    void ProcessComposition(std::string_view composing);

    // Shows the text and the placeholder. The layout pass calls it before each frame.
    void RefreshVisuals() override;

    void OnPointerDown(const PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;

    static constexpr auto Fields() {
        return std::tuple_cat(
            Selectable::Fields(),
            std::tuple{Field("text", &InputField::text), Field("contentType", &InputField::contentType),
                       Field("characterLimit", &InputField::characterLimit),
                       Field("readOnly", &InputField::readOnly),
                       Field("textComponent", &InputField::textComponent),
                       Field("placeholder", &InputField::placeholder)});
    }

protected:
    void OnDisable() override;

private:
    void ChangeText(std::string value, bool notify);
    std::size_t CaretOnBoundary() const;
    // Runs one edit on the text at the caret; listeners hear of a change.
    template <class Edit>
    void EditText(Edit&& edit);

    std::string text;
    std::size_t caret = 0;  // a byte offset of `text`, kept on a character boundary by each edit
    std::string composition;
    bool focused = false;
};

}  // namespace Engine
