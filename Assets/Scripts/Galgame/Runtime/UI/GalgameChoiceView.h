#pragma once

#include <functional>
#include <string_view>
#include <tuple>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Node.h"
#include "Engine/UI/Button.h"
#include "Galgame/Runtime/Core/NovelChoice.h"

namespace GalgameFramework {

class GalgameRuntimeState;

// The options of a choice as a column of buttons in the middle of the story screen. Options whose condition
// does not hold are left out; when none is left, one greyed placeholder that cannot be clicked says so. A
// click hands the option to the handler of the last `ShowChoices`; the view does not hide itself.
//
// The scene supplies the column (`buttonRoot`) and the button template, which may sit inside the column.
class GalgameChoiceView : public Engine::Component {
public:
    using ChoiceHandler = std::function<void(const NovelChoice&)>;

    static constexpr std::string_view ChoiceButtonResourcePath = "Galgame/UI/choice_button";
    static constexpr Engine::Vector2 ChoiceButtonSize{556, 64};
    static constexpr Engine::Vector2 ColumnSize{556, 360};
    static constexpr float ColumnSpacing = 12;
    static constexpr float LabelFontSize = 28;
    // A label too long for its button shrinks down to this size, then keeps the lines that fit.
    static constexpr float LabelMinFontSize = 16;
    static constexpr std::string_view NoChoicesText = "没有可用选项";

    Engine::Ref<Engine::Node> buttonRoot;
    Engine::Ref<Engine::Button> choiceButtonTemplate;

    // Replaces the buttons by one per available option of `choices`, in list order (or the placeholder), and
    // remembers `onSelected` for the clicks. With no `state` an option with a condition is unavailable.
    void ShowChoices(const std::vector<NovelChoice>& choices, const GalgameRuntimeState* state,
                     ChoiceHandler onSelected);
    // Removes the option buttons and hides the view; safe when already hidden.
    void Hide();

    static constexpr auto Fields() {
        return std::tuple{Engine::Field("buttonRoot", &GalgameChoiceView::buttonRoot),
                          Engine::Field("choiceButtonTemplate", &GalgameChoiceView::choiceButtonTemplate)};
    }

private:
    void CreateChoiceButton(const NovelChoice& choice, bool disabled);
    void EnsureChoiceLayout();
    void ApplyChoiceButtonStyle(Engine::Button& button);
    void ClearChoices();
    void Select(const NovelChoice& choice) const;

    ChoiceHandler onChoiceSelected;
    Engine::SpritePtr choiceButtonSprite;
};

}  // namespace GalgameFramework
