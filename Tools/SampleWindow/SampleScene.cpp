/*
 * Builds a node tree under one canvas: one helper places filled rectangles, the other stretches
 * text inside them, and buttons, an input field and a typewriter are added on top. The
 * typewriter's coroutine keeps lengthening the shown part of its line, and a click on its box
 * restarts it.
 */
#include "Tools/SampleWindow/SampleScene.h"

#include <string>

#include "Engine/Core/Text.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"

namespace GalgameTool {
namespace {

using namespace Engine;

constexpr const char* SampleLine =
    "清晨的雾气还没有散去，她站在车站的月台上，望着远处渐渐驶来的列车，心里默默数着。";

// Types its line at 45 letters a second when started, then holds still.
class SampleTypewriter : public Component {
public:
    Ref<Engine::Text> target;
    std::string line;

    void TypeAgain() {
        // The earlier run has to end first, or two routines at different lengths would overwrite
        // each other's text.
        StopAllRoutines();
        StartRoutine(Type());
    }

protected:
    void Start() override { TypeAgain(); }

private:
    // Counts UTF-16 units because a cut by bytes could split a character: a common Chinese one is
    // three bytes in UTF-8 but one unit. Ninety units take about two seconds.
    Routine Type() {
        const std::size_t units = Utf16Length(line);
        for (std::size_t shown = 1; shown <= units; ++shown) {
            if (Engine::Text* text = target.Get())
                text->text = line.substr(0, Utf8PrefixForUtf16Units(line, shown));
            co_await WaitSeconds{1.0 / 45.0};
        }
    }
};

// Anchors and pivot all sit at (0, 0), so the rectangle gives the panel's corner and size within
// its parent: {80, 380, 560, 620} covers x 80 to 640 and y 380 to 1000.
Node* Panel(const char* name, Node* parent, Rect rect, Color color) {
    Node* node = Node::Create(name, parent);
    RectValues values;
    values.anchorMin = values.anchorMax = {0, 0};
    values.pivot = {0, 0};
    values.anchoredPosition = {rect.x, rect.y};
    values.sizeDelta = {rect.width, rect.height};
    node->Transform().SetValues(values);
    node->AddComponent<Image>()->color = color;
    return node;
}

Engine::Text* Label(const char* name, Node* parent, const std::string& content, float size, Color color,
                    TextAnchor alignment = TextAnchor::UpperLeft) {
    Node* node = Node::Create(name, parent);
    node->Transform().Stretch();
    node->Transform().SetOffsets({24, 16}, {-24, -16});
    auto* text = node->AddComponent<Engine::Text>();
    text->text = content;
    text->fontSize = size;
    text->color = color;
    text->alignment = alignment;
    // Lets clicks reach the panel behind, which may carry a button or input field.
    text->raycastTarget = false;
    return text;
}

}  // namespace

Node* BuildSampleScene() {
    Node* root = Node::Create("SampleCanvas");
    root->AddComponent<Canvas>();
    Panel("Background", root, {0, 0, 1920, 1080}, {0.12f, 0.14f, 0.22f, 1});
    Node* frame = Panel("PictureFrame", root, {80, 380, 560, 620}, {0.55f, 0.62f, 0.78f, 1});
    Label("Caption", frame, "示例场景：这里没有找到游戏的场景文件。", 32, {1, 1, 1, 1});

    Node* box = Panel("DialogueBox", root, {80, 40, 1760, 300}, {0, 0, 0, 0.72f});
    Label("Speaker", box, "林夏", 40, {1, 0.85f, 0.5f, 1});
    Engine::Text* body = Label("Body", box, "", 44, {1, 1, 1, 1});
    // The larger top inset keeps the body below the speaker's name, leaving 204 of the box's 300
    // units.
    body->GetNode().Transform().SetOffsets({24, 16}, {-24, -80});
    auto* typewriter = box->AddComponent<SampleTypewriter>();
    // Start types from these two fields, so both must be set before it runs.
    typewriter->target = body;
    typewriter->line = SampleLine;
    auto* advance = box->AddComponent<Button>();
    advance->transition = SelectableTransition::None;
    advance->onClick.AddListener([typewriter] { typewriter->TypeAgain(); });

    Node* button = Panel("TurnedButton", root, {1300, 600, 420, 120}, {0.85f, 0.35f, 0.3f, 1});
    button->Transform().SetRotation(12);
    Label("Label", button, "旋转的按钮", 48, {1, 1, 1, 1}, TextAnchor::MiddleCenter);
    auto* turned = button->AddComponent<Button>();
    // Works from the current angle, so clicks add up: 12, 0, -12.
    turned->onClick.AddListener(
        [button] { button->Transform().SetRotation(button->Transform().Rotation() - 12); });

    Node* field = Panel("AnswerField", root, {760, 420, 520, 90}, {1, 1, 1, 0.92f});
    Engine::Text* typed = Label("Text", field, "", 40, {0.1f, 0.1f, 0.1f, 1}, TextAnchor::MiddleLeft);
    Engine::Text* placeholder =
        Label("Placeholder", field, "点这里输入答案", 40, {0.5f, 0.5f, 0.5f, 1}, TextAnchor::MiddleLeft);
    auto* input = field->AddComponent<InputField>();
    input->textComponent = typed;
    input->placeholder = placeholder;
    input->characterLimit = 12;
    return root;
}

}  // namespace GalgameTool
