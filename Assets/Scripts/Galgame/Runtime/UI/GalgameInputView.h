#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Rect.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/RectLayout.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/UI/GalgameInlineInputLayout.h"

namespace GalgameFramework {

// Asks the player to type an answer and hands the typed text to the handler of the last `ShowInput`. Two
// looks over the same scene parts (prompt, text field, submit button):
// - panel: a dark box in the middle of the screen with the prompt, the field and a confirm button;
// - inline: invisible typing and confirm areas over a picture of fixed aspect shown behind the view, with
//   four large digit texts at the picture's digit boxes (GalgameInlineInputLayout); the placement follows
//   the view's size every frame.
// The answer is sent by the submit button or by Return / keypad Enter in the field. The view neither checks
// nor clears the answer and does not hide itself.
class GalgameInputView : public Engine::Component {
public:
    using SubmitHandler = std::function<void(const std::string&)>;

    static constexpr std::string_view PlaceholderText = "输入答案";
    static constexpr std::string_view SubmitLabelText = "确认";
    static constexpr Engine::Vector2 PanelSize{720, 300};

    Engine::Ref<Engine::Text> promptText;
    Engine::Ref<Engine::InputField> inputField;
    Engine::Ref<Engine::Button> submitButton;
    Engine::Ref<Engine::Image> panelImage;                 // unset: the image on the view's node
    Engine::Ref<Engine::VerticalLayoutGroup> layoutGroup;  // unset: the layout group on the view's node

    // Shows the view in the chosen look with an empty field focused, and remembers `onSubmitted`.
    void ShowInput(std::string_view prompt, SubmitHandler onSubmitted, bool inlineMode);
    // The inline look's digit boxes (one digit each, in digit order; their number is the field's
    // character limit) and, when given, the prompt's place; rectangles as in GalgameInlineInputLayout.
    // Until called: the four boxes of GalgameInlineInputLayout and no prompt.
    void SetInlineLayout(std::vector<Engine::Rect> digitRects, std::optional<Engine::Rect> promptRect);
    // Hides the view and forgets the handler; safe when already hidden.
    void Hide();

    bool IsInlineModeActive() const { return inlineModeActive; }
    // The digit texts of the inline look ("InlineDigit_1", "InlineDigit_2", …), made on first inline use.
    const std::vector<Engine::Ref<Engine::Text>>& InlineDigitTexts() const { return inlineDigitTexts; }

    static constexpr auto Fields() {
        return std::tuple{Engine::Field("promptText", &GalgameInputView::promptText),
                          Engine::Field("inputField", &GalgameInputView::inputField),
                          Engine::Field("submitButton", &GalgameInputView::submitButton),
                          Engine::Field("panelImage", &GalgameInputView::panelImage),
                          Engine::Field("layoutGroup", &GalgameInputView::layoutGroup)};
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Bind();
    void ApplyLayout(bool inlineMode);
    void ApplyPanelLayout();
    void ApplyInlineLayout();
    void ApplyInlineElementRects();
    void ApplyInlineRect(Engine::Node* target, const Engine::Rect& normalizedRect);
    void EnsureInlineDigitTexts();
    void SetInlineDigitsVisible(bool visible);
    void UpdateInlineDigits(std::string_view value);
    void FocusAnswerField();
    Engine::Routine FocusAnswerFieldNextFrame();
    void ApplyFonts();
    void RememberScenePlacement();
    void HandleEndEdit(const std::string& value);
    void HandleInputValueChanged(const std::string& value);
    void HandleSubmit();

    Engine::Image* FieldImage() const;
    Engine::Text* FieldPlaceholderText() const;
    Engine::Text* SubmitLabel() const;

    SubmitHandler submitted;
    Engine::RoutineHandle focusRoutine;
    std::vector<Engine::Ref<Engine::Text>> inlineDigitTexts;
    std::vector<Engine::Rect> inlineDigitRects{GalgameInlineInputLayout::DigitRects.begin(),
                                               GalgameInlineInputLayout::DigitRects.end()};
    std::optional<Engine::Rect> inlinePromptRect;
    std::optional<Engine::RectValues> scenePromptPlacement;
    bool inlineModeActive = false;
    // Where the scene put the field and the submit button, so the panel look gets them back after the
    // inline look has moved them.
    std::optional<Engine::RectValues> sceneFieldPlacement;
    std::optional<Engine::RectValues> sceneSubmitPlacement;
};

}  // namespace GalgameFramework
