/*
 * Turns parsed story commands into compact text, so that a test can compare whole commands as
 * strings. A script becomes one line per command in script order; each line starts with the line
 * number and type, then lists the fields that are set, with choices and hotspots nested in
 * brackets. Changing a separator or the field order changes every expectation that relies on it.
 */
#include "Support/NovelCommandDescription.h"

#include "Engine/Core/Format.h"

namespace TestSupport {
namespace {

using GalgameFramework::NovelChoice;
using GalgameFramework::NovelCommand;
using GalgameFramework::NovelHotspot;

// Serves choices and hotspots alike, since both carry the same three condition fields. An empty
// variable and value with the operator "==" count as no condition and add nothing; any other
// operator is printed even when the names are empty.
template <class Option>
std::string DescribeCondition(const Option& option) {
    if (option.conditionVariable.empty() && option.conditionOperator == "==" &&
        option.conditionValue.empty()) {
        return {};
    }
    return " if " + option.conditionVariable + " " + option.conditionOperator + " " + option.conditionValue;
}

std::string DescribeChoice(const NovelChoice& choice) {
    return choice.text + "->" + choice.targetLabel + DescribeCondition(choice);
}

std::string DescribeHotspot(const NovelHotspot& hotspot) {
    std::string text = Engine::Format("{0} {1},{2},{3},{4}->{5}", hotspot.text, hotspot.x, hotspot.y,
                                      hotspot.width, hotspot.height, hotspot.targetLabel);
    // Comparing with a default-constructed hotspot keeps this check in step with the struct's
    // defaults. One difference prints all four fields, so a hotspot that is merely rotated also
    // shows its sprite, alpha and aspect.
    const NovelHotspot fresh;
    if (hotspot.spriteResourcePath != fresh.spriteResourcePath || hotspot.buttonAlpha != fresh.buttonAlpha ||
        hotspot.preserveSpriteAspect != fresh.preserveSpriteAspect || hotspot.rotationZ != fresh.rotationZ) {
        text += Engine::Format(" sprite={0} alpha={1} aspect={2} rotation={3}", hotspot.spriteResourcePath,
                               hotspot.buttonAlpha, hotspot.preserveSpriteAspect, hotspot.rotationZ);
    }
    return text + DescribeCondition(hotspot);
}

// Separators go between items only, so two items give "[a; b]" and an empty list would give "[]";
// the callers below leave empty lists out.
template <class Item, class Describer>
std::string DescribeList(const std::vector<Item>& items, Describer describe) {
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += "; ";
        text += describe(items[i]);
    }
    return text + "]";
}

}  // namespace

std::string Describe(const NovelCommand& command) {
    std::string text =
        Engine::Format("{0} {1}", command.lineNumber, GalgameFramework::NovelCommandTypeName(command.type));
    // The order here is the order in the output. The entries point into `command`, so no text is
    // copied.
    const std::pair<const char*, const std::string*> fields[] = {
        {"label", &command.label},
        {"speaker", &command.speaker},
        {"text", &command.text},
        {"resourceKey", &command.resourceKey},
        {"actor", &command.actor},
        {"position", &command.position},
        {"variableName", &command.variableName},
        {"variableValue", &command.variableValue},
        {"compareOperator", &command.compareOperator},
        {"compareValue", &command.compareValue},
        {"targetLabel", &command.targetLabel},
        {"failureLabel", &command.failureLabel},
    };
    for (const auto& [name, value] : fields) {
        // A field explicitly set to empty text looks the same as one never set.
        if (!value->empty()) text += Engine::Format(" {0}={1}", name, *value);
    }
    if (command.inlineInput) text += " inlineInput";
    if (command.duration != 0) text += " duration=" + Engine::FloatToText(command.duration);
    if (!command.choices.empty()) text += " choices=" + DescribeList(command.choices, DescribeChoice);
    if (!command.hotspots.empty()) text += " hotspots=" + DescribeList(command.hotspots, DescribeHotspot);
    return text;
}

std::vector<std::string> Describe(const GalgameFramework::NovelScript& script) {
    std::vector<std::string> lines;
    for (const NovelCommand& command : script.Commands()) lines.push_back(Describe(command));
    return lines;
}

}  // namespace TestSupport
