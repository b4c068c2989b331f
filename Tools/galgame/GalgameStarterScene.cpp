#include "Tools/galgame/GalgameStarterScene.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "Engine/Platform/DataDirectory.h"

namespace GalgameTool {

namespace {

using Engine::Json;

Json Pair(float x, float y) {
    return Json::array({Engine::Detail::FloatForJson(x), Engine::Detail::FloatForJson(y)});
}

Json Colour(float r, float g, float b, float a) {
    return Json::array({Engine::Detail::FloatForJson(r), Engine::Detail::FloatForJson(g),
                        Engine::Detail::FloatForJson(b), Engine::Detail::FloatForJson(a)});
}

// Covers the parent exactly.
Json Stretched() {
    return Json{{"anchorMin", Pair(0, 0)}, {"anchorMax", Pair(1, 1)}, {"sizeDelta", Pair(0, 0)}};
}

Json Node(std::string name, Json rect, Json components, Json children = Json::array()) {
    Json node{{"name", std::move(name)}};
    if (!rect.is_null()) node["rect"] = std::move(rect);
    if (!components.empty()) node["components"] = std::move(components);
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

// The node switched off, its flag written beside its name.
Json Inactive(Json node) {
    Json inactive{{"name", node["name"]}, {"active", false}};
    for (auto& [key, value] : node.items())
        if (key != "name") inactive[key] = std::move(value);
    return inactive;
}

Json Image(Json color, bool raycastTarget = true) {
    return Json{{"type", "Image"}, {"color", std::move(color)}, {"raycastTarget", raycastTarget}};
}

Json Button(std::string_view transition) {
    return Json{{"type", "Button"}, {"transition", transition}};
}

// White, not hit-testable: a text never takes a tap meant for the button or box under it.
Json Text(float fontSize, std::string_view alignment) {
    return Json{{"type", "Text"},
                {"text", ""},
                {"fontSize", Engine::Detail::FloatForJson(fontSize)},
                {"alignment", alignment},
                {"color", Colour(1, 1, 1, 1)},
                {"raycastTarget", false}};
}

// A soft dark edge that keeps white text readable over a bright background.
Json Shadow() {
    return Json{{"type", "Shadow"}, {"effectColor", Colour(0, 0, 0, 0.6f)}, {"effectDistance", Pair(2, -2)}};
}

Json LayoutElement(const Json& sizes) {
    Json element{{"type", "LayoutElement"}};
    element.update(sizes);
    return element;
}

// Background, then the characters, then the CG, which covers them while it shows. The stage view adds its
// fade overlay above the whole screen itself.
Json Stage() {
    Json cg = Image(Colour(1, 1, 1, 1), false);
    cg["preserveAspect"] = true;
    return Node("Stage", Stretched(),
                Json::array({{{"type", "GalgameStageView"},
                              {"backgroundImage", "Canvas/Stage/Background"},
                              {"cgImage", "Canvas/Stage/CG"},
                              {"characterLayer", "Canvas/Stage/Characters"}}}),
                Json::array({Node("Background", Stretched(),
                                  Json::array({Image(Colour(0.08f, 0.08f, 0.1f, 1), false)})),
                             Node("Characters", Stretched(), Json::array()),
                             Inactive(Node("CG", Stretched(), Json::array({std::move(cg)})))}));
}

// The objective and the progress line in the top-left corner.
Json Status() {
    auto line = [](std::string name, float top, float fontSize) {
        return Node(std::move(name),
                    Json{{"anchorMin", Pair(0, 1)},
                         {"anchorMax", Pair(0, 1)},
                         {"pivot", Pair(0, 1)},
                         {"sizeDelta", Pair(900, fontSize + 16)},
                         {"anchoredPosition", Pair(48, -top)}},
                    Json::array({Text(fontSize, "UpperLeft"), Shadow()}));
    };
    return Node("Status", Stretched(),
                Json::array({{{"type", "GalgameStatusView"},
                              {"objectiveText", "Canvas/Status/Objective"},
                              {"progressText", "Canvas/Status/Progress"}}}),
                Json::array({line("Objective", 36, 32), line("Progress", 88, 26)}));
}

// The dialogue box at the bottom of the screen. A tap anywhere on it advances: the advance button covers the
// box, and the body text over it takes no taps. The view places the box, the body text and the action row,
// and builds the name plate and portrait window; the action row is given here only for the labels' size.
Json Dialogue() {
    auto actionButton = [](std::string name) {
        return Node(std::move(name), Json(),
                    Json::array({Image(Colour(1, 1, 1, 0.01f)), Button("ColorTint")}),
                    Json::array({Node("Label", Stretched(), Json::array({Text(26, "MiddleCenter")}))}));
    };
    Json body = Text(34, "UpperLeft");
    // A line longer than the box runs over its lower edge rather than losing its end.
    body["verticalOverflow"] = "Overflow";
    return Node("DialoguePanel",
                Json{{"anchorMin", Pair(0, 0)},
                     {"anchorMax", Pair(1, 0)},
                     {"pivot", Pair(0.5f, 0)},
                     {"offsetMin", Pair(120, 0)},
                     {"offsetMax", Pair(-120, 300)}},
                Json::array({Image(Colour(0, 0, 0, 0.72f)),
                             {{"type", "GalgameDialogueView"},
                              {"bodyText", "Canvas/DialoguePanel/Body"},
                              {"advanceButton", "Canvas/DialoguePanel/AdvanceButton"}}}),
                Json::array({Node("AdvanceButton", Stretched(),
                                  Json::array({Image(Colour(1, 1, 1, 0.001f)), Button("None")})),
                             Node("Body", Stretched(), Json::array({std::move(body)})),
                             Node("DialogueActions", Json(), Json::array(),
                                  Json::array({actionButton("SpeedButton"), actionButton("SaveButton"),
                                               actionButton("LoadButton"), actionButton("SkipButton")}))}));
}

// The choice overlay covers the screen (the blocker under it takes the taps that miss a button); its column
// stands in the middle of the space above the dialogue box.
Json Choices() {
    Json buttonTemplate =
        Inactive(Node("ChoiceButtonTemplate", Json{{"sizeDelta", Pair(556, 64)}},
                      Json::array({Image(Colour(1, 1, 1, 0.92f)), Button("ColorTint")}),
                      Json::array({Node("Label", Stretched(), Json::array({Text(28, "MiddleCenter")}))})));
    return Inactive(Node(
        "ChoicePanel", Stretched(),
        Json::array({{{"type", "GalgameChoiceView"},
                      {"buttonRoot", "Canvas/ChoicePanel/ChoiceButtons"},
                      {"choiceButtonTemplate", "Canvas/ChoicePanel/ChoiceButtons/ChoiceButtonTemplate"}}}),
        Json::array(
            {Node("ChoiceButtons", Json{{"sizeDelta", Pair(556, 360)}, {"anchoredPosition", Pair(0, 120)}},
                  Json::array(), Json::array({std::move(buttonTemplate)}))})));
}

// The answer panel: the prompt over the field over a centred confirm button, in the view's 720 × 300 box.
// The view gives the panel and field their looks for each mode and switches the column layout off inline.
Json Input() {
    const std::string field = "Canvas/InputPanel/AnswerField";
    // The typed text and the placeholder keep clear of the field's edges.
    const Json inset{{"anchorMin", Pair(0, 0)},
                     {"anchorMax", Pair(1, 1)},
                     {"offsetMin", Pair(20, 4)},
                     {"offsetMax", Pair(-20, -4)}};
    return Inactive(Node(
        "InputPanel", Json{{"sizeDelta", Pair(720, 300)}},
        Json::array({Image(Colour(0, 0, 0, 0.72f)),
                     {{"type", "VerticalLayoutGroup"},
                      {"padding", {{"left", 60}, {"right", 60}, {"top", 28}, {"bottom", 28}}},
                      {"spacing", 18},
                      {"childAlignment", "UpperCenter"},
                      {"childControlWidth", true},
                      {"childControlHeight", true},
                      {"childForceExpandWidth", false},
                      {"childForceExpandHeight", false}},
                     {{"type", "GalgameInputView"},
                      {"promptText", "Canvas/InputPanel/Prompt"},
                      {"inputField", field},
                      {"submitButton", "Canvas/InputPanel/Submit"}}}),
        Json::array(
            {Node("Prompt", Json(),
                  Json::array({Text(30, "MiddleCenter"),
                               LayoutElement({{"preferredHeight", 88}, {"flexibleWidth", 1}})})),
             Node("AnswerField", Json(),
                  Json::array({Image(Colour(1, 1, 1, 1)),
                               {{"type", "InputField"},
                                {"textComponent", field + "/Text"},
                                {"placeholder", field + "/Placeholder"}},
                               LayoutElement({{"preferredHeight", 62}, {"flexibleWidth", 1}})}),
                  Json::array({Node("Placeholder", inset, Json::array({Text(26, "MiddleLeft")})),
                               Node("Text", inset, Json::array({Text(26, "MiddleLeft")}))})),
             Node("Submit", Json(),
                  Json::array({Image(Colour(1, 1, 1, 0.88f)), Button("ColorTint"),
                               LayoutElement({{"preferredWidth", 220}, {"preferredHeight", 56}})}),
                  Json::array({Node("Label", Stretched(), Json::array({Text(28, "MiddleCenter")}))}))})));
}

// The controller names the views the scene holds: the overlays start hidden, where its own lookup (active
// views only) would not see them.
Json Controller() {
    return Node("GalgameController", Json(),
                Json::array({{{"type", "GalgameController"},
                              {"stageView", "Canvas/Stage"},
                              {"statusView", "Canvas/Status"},
                              {"dialogueView", "Canvas/DialoguePanel"},
                              {"choiceView", "Canvas/ChoicePanel"},
                              {"inputView", "Canvas/InputPanel"}}}));
}

// Pretty-printed JSON with lists of plain values on one line, as an author writes `[0, 0]`.
void WriteReadable(const Json& value, int depth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(depth + 1) * 2, ' ');
    const std::string closingIndent(static_cast<std::size_t>(depth) * 2, ' ');
    if (value.is_object() && !value.empty()) {
        out += "{\n";
        std::size_t index = 0;
        for (const auto& [key, member] : value.items()) {
            out += indent + Json(key).dump() + ": ";
            WriteReadable(member, depth + 1, out);
            out += ++index < value.size() ? ",\n" : "\n";
        }
        out += closingIndent + "}";
        return;
    }
    const bool plainList =
        value.is_array() &&
        std::all_of(value.begin(), value.end(), [](const Json& element) { return element.is_primitive(); });
    if (value.is_array() && !plainList) {
        out += "[\n";
        for (std::size_t index = 0; index < value.size(); ++index) {
            out += indent;
            WriteReadable(value[index], depth + 1, out);
            out += index + 1 < value.size() ? ",\n" : "\n";
        }
        out += closingIndent + "]";
        return;
    }
    if (plainList) {
        out += "[";
        for (std::size_t index = 0; index < value.size(); ++index)
            out += (index > 0 ? ", " : "") + value[index].dump();
        out += "]";
        return;
    }
    out += value.dump();
}

}  // namespace

Json GalgameStarterScene::Describe() {
    Json canvas = Node("Canvas", Json(), Json::array({{{"type", "Canvas"}}}),
                       Json::array({Stage(), Status(), Dialogue(), Choices(), Input()}));
    return Json{{"nodes", Json::array({std::move(canvas), Controller()})}};
}

std::string GalgameStarterScene::Text() {
    std::string text;
    WriteReadable(Describe(), 0, text);
    return text + "\n";
}

Engine::Result<void> GalgameStarterScene::Write(const std::filesystem::path& file) {
    std::error_code made;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), made);
    return Engine::WriteTextFileAtomic(file, Text());
}

}  // namespace GalgameTool
