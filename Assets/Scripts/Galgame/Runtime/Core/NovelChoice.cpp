/*
 * Decides whether a choice is offered: a blank condition variable passes even without a state,
 * while a real condition needs one.
 */
#include "Galgame/Runtime/Core/NovelChoice.h"

#include "Engine/Core/Text.h"
#include "Galgame/Runtime/Core/GalgameRuntimeState.h"

namespace GalgameFramework {

bool NovelChoice::IsAvailable(const GalgameRuntimeState* state) const {
    if (Engine::IsNullOrWhiteSpace(conditionVariable)) return true;
    if (state == nullptr) return false;
    return state->VariableMatches(conditionVariable, conditionOperator, conditionValue);
}

}  // namespace GalgameFramework
