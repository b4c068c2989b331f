/*
 * Decides whether a collection item shows, by testing its two conditions against the story's
 * variables, and fills in the fields an author left out.
 */
#include "Galgame/Runtime/Data/GalgameCollectionItem.h"

#include "Engine/Core/Text.h"
#include "Galgame/Runtime/Core/GalgameRuntimeState.h"

namespace GalgameFramework {

namespace {

void ReplaceIfBlank(std::string& value, const std::string& fallback) {
    if (Engine::IsNullOrWhiteSpace(value)) value = fallback;
}

// Only an absent value is replaced, so an author can still compare with, or set, an empty text.
void ReplaceIfAbsent(std::optional<std::string>& value, const char* fallback) {
    if (!value) value = fallback;
}

}  // namespace

bool GalgameCollectionItem::IsUnlocked(const GalgameRuntimeState* state) const {
    // Hiding is tested first so that it overrides a met unlock condition. Until ApplyDefaults has
    // run, an absent compare value counts as empty text, not "true".
    if (state != nullptr && !Engine::IsNullOrWhiteSpace(hideWhenVariableName) &&
        state->VariableMatches(hideWhenVariableName, hideWhenCompareOperator,
                               hideWhenCompareValue.value_or(""))) {
        return false;
    }
    if (Engine::IsNullOrWhiteSpace(variableName)) return true;
    if (state == nullptr) return false;
    return state->VariableMatches(variableName, compareOperator, compareValue.value_or(""));
}

void GalgameCollectionItem::ApplyDefaults() {
    // The id stands in for a blank name here and a blank icon key below.
    ReplaceIfBlank(displayName, id);
    ReplaceIfBlank(compareOperator, "==");
    ReplaceIfAbsent(compareValue, "true");
    ReplaceIfBlank(hideWhenCompareOperator, "==");
    ReplaceIfAbsent(hideWhenCompareValue, "true");
    ReplaceIfBlank(iconKey, id);
    ReplaceIfAbsent(clickSetVariableValue, "true");
    ReplaceIfAbsent(clickConsumeVariableValue, "true");
    ReplaceIfBlank(clickConfirmYesText, "是");
    ReplaceIfBlank(clickConfirmNoText, "否");
}

}  // namespace GalgameFramework
