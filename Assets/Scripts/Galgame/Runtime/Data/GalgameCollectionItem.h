#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "Engine/Core/RecordJson.h"

namespace GalgameFramework {

class GalgameRuntimeState;

// One item of the collection panel: when it shows (an unlock condition on a story variable) and hides again
// (a second condition), its icon and where it sits, what selecting it sets, an optional yes/no question
// first, and the detail picture it opens. Icon positions are measured from the panel's top-left corner,
// x to the right and y upwards.
struct GalgameCollectionItem {
    std::string id;
    std::string displayName;
    std::string variableName;
    std::string compareOperator = "==";
    std::optional<std::string> compareValue = "true";  // none becomes "true"; an empty text is kept
    std::string hideWhenVariableName;
    std::string hideWhenCompareOperator = "==";
    std::optional<std::string> hideWhenCompareValue = "true";
    std::string iconKey;
    std::string iconResourcePath;
    float iconSize = 0;  // 0 or below: the panel's icon size
    float iconWidth = 0;
    float iconHeight = 0;
    float iconOffsetX = 0;
    float iconOffsetY = 0;
    bool useCustomSlotPosition = false;
    float slotX = 0;
    float slotTopY = 0;
    std::string clickSetVariableName;
    std::optional<std::string> clickSetVariableValue = "true";
    std::string clickConsumeVariableName;
    std::optional<std::string> clickConsumeVariableValue = "true";
    std::string clickConfirmText;
    std::string clickConfirmYesText = "是";
    std::string clickConfirmNoText = "否";
    std::string detailResourcePath;
    float detailWidth = 0;  // 0 or below: the panel's detail size
    float detailHeight = 0;

    // Whether the item shows in `state` (nullptr: no story running). Hiding wins over unlocking; an item
    // without an unlock variable always shows unless hidden; without a state only such items show.
    bool IsUnlocked(const GalgameRuntimeState* state) const;

    // Fills in the names, operators, values and captions that the file leaves blank or absent.
    void ApplyDefaults();

    bool operator==(const GalgameCollectionItem&) const = default;

    static constexpr auto Fields() {
        using I = GalgameCollectionItem;
        return std::tuple{
            Engine::Field("id", &I::id),
            Engine::Field("displayName", &I::displayName),
            Engine::Field("variableName", &I::variableName),
            Engine::Field("compareOperator", &I::compareOperator),
            Engine::Field("compareValue", &I::compareValue),
            Engine::Field("hideWhenVariableName", &I::hideWhenVariableName),
            Engine::Field("hideWhenCompareOperator", &I::hideWhenCompareOperator),
            Engine::Field("hideWhenCompareValue", &I::hideWhenCompareValue),
            Engine::Field("iconKey", &I::iconKey),
            Engine::Field("iconResourcePath", &I::iconResourcePath),
            Engine::Field("iconSize", &I::iconSize),
            Engine::Field("iconWidth", &I::iconWidth),
            Engine::Field("iconHeight", &I::iconHeight),
            Engine::Field("iconOffsetX", &I::iconOffsetX),
            Engine::Field("iconOffsetY", &I::iconOffsetY),
            Engine::Field("useCustomSlotPosition", &I::useCustomSlotPosition),
            Engine::Field("slotX", &I::slotX),
            Engine::Field("slotTopY", &I::slotTopY),
            Engine::Field("clickSetVariableName", &I::clickSetVariableName),
            Engine::Field("clickSetVariableValue", &I::clickSetVariableValue),
            Engine::Field("clickConsumeVariableName", &I::clickConsumeVariableName),
            Engine::Field("clickConsumeVariableValue", &I::clickConsumeVariableValue),
            Engine::Field("clickConfirmText", &I::clickConfirmText),
            Engine::Field("clickConfirmYesText", &I::clickConfirmYesText),
            Engine::Field("clickConfirmNoText", &I::clickConfirmNoText),
            Engine::Field("detailResourcePath", &I::detailResourcePath),
            Engine::Field("detailWidth", &I::detailWidth),
            Engine::Field("detailHeight", &I::detailHeight),
        };
    }
};

}  // namespace GalgameFramework
