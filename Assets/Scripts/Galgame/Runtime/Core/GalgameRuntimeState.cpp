/*
 * Holds what the story has set so far: variables, characters on stage, unlocked pictures, the
 * current background, picture and music keys, and the lines shown. Script values are stored as
 * text, and VariableMatches decides at each comparison whether to treat them as numbers. The
 * setters ignore blank keys, and LoadFromSave goes through them after a Clear, so loaded entries
 * obey the same rules as those set during play.
 */
#include "Galgame/Runtime/Core/GalgameRuntimeState.h"

#include <cmath>
#include <optional>

#include "Engine/Core/NumberFormat.h"
#include "Engine/Core/Text.h"
#include "Galgame/Runtime/Save/GalgameSaveData.h"

namespace GalgameFramework {

namespace {

// Used for == and != alone; the ordering operators compare exactly.
constexpr float NumericTolerance = 0.0001f;

bool CompareNumbers(float actual, float expected, std::string_view op) {
    if (op == "==") return std::fabs(actual - expected) < NumericTolerance;
    // Written as the negation of == so that the two are always opposites, even for a NaN, where a
    // plain >= test would make both false.
    if (op == "!=") return !(std::fabs(actual - expected) < NumericTolerance);
    if (op == ">") return actual > expected;
    if (op == ">=") return actual >= expected;
    if (op == "<") return actual < expected;
    if (op == "<=") return actual <= expected;
    // An unknown operator makes the condition false, so a conditional jump that uses it is not
    // taken.
    return false;
}

// Texts have no order here: "abc" > "abb" is false, like any operator other than == and !=.
bool CompareTexts(std::string_view actual, std::string_view expected, std::string_view op) {
    if (op == "==") return Engine::EqualsIgnoreCase(actual, expected);
    if (op == "!=") return !Engine::EqualsIgnoreCase(actual, expected);
    return false;
}

}  // namespace

void GalgameRuntimeState::SetVariable(std::string_view key, std::string_view value) {
    if (Engine::IsNullOrWhiteSpace(key)) return;
    // The name is trimmed here and in GetVariable, so " gold " and "gold" are one variable. The
    // value keeps its spaces.
    variables.Set(Engine::TrimView(key), std::string(value));
}

std::string GalgameRuntimeState::GetVariable(std::string_view key) const {
    if (Engine::IsNullOrWhiteSpace(key)) return {};
    const std::string* value = variables.Find(Engine::TrimView(key));
    return value != nullptr ? *value : std::string();
}

// Compares as numbers when both sides read as numbers, otherwise as text without regard to case.
// So "10" > "9" holds, which a comparison by letters would deny, and "1" == "1.0" holds too. An
// unset variable takes part as an empty text.
bool GalgameRuntimeState::VariableMatches(std::string_view key, std::string_view op,
                                          std::string_view expected) const {
    std::string actual = GetVariable(key);
    // A condition written without an operator means equality.
    std::string_view effectiveOp =
        Engine::IsNullOrWhiteSpace(op) ? std::string_view("==") : Engine::TrimView(op);
    std::optional<float> actualNumber = Engine::ReadFloat(actual);
    std::optional<float> expectedNumber = actualNumber ? Engine::ReadFloat(expected) : std::nullopt;
    if (actualNumber && expectedNumber) return CompareNumbers(*actualNumber, *expectedNumber, effectiveOp);
    return CompareTexts(actual, expected, effectiveOp);
}

void GalgameRuntimeState::SetCharacter(std::string_view actor, std::string_view resourceKey,
                                       std::string_view position) {
    if (Engine::IsNullOrWhiteSpace(actor)) return;
    // Unlike variable names, the actor name is passed on untrimmed, here and in RemoveCharacter,
    // so both must be given the same spelling.
    characters.Set(
        actor, GalgameCharacterState{std::string(actor), std::string(resourceKey), std::string(position)});
}

void GalgameRuntimeState::RemoveCharacter(std::string_view actor) {
    if (Engine::IsNullOrWhiteSpace(actor)) return;
    characters.Remove(actor);
}

void GalgameRuntimeState::ClearCharacters() {
    characters.Clear();
}

void GalgameRuntimeState::UnlockCg(std::string_view key) {
    if (Engine::IsNullOrWhiteSpace(key)) return;
    unlockedCgs.Add(key);
}

void GalgameRuntimeState::AddHistory(std::string_view speaker, std::string_view text, int maxLines) {
    history.push_back(GalgameHistoryLine{std::string(speaker), std::string(text)});
    // A limit of zero or less keeps no history, not even the line just added. With 120, the 121st
    // line pushes out the first.
    std::size_t limit = maxLines > 0 ? static_cast<std::size_t>(maxLines) : 0;
    while (history.size() > limit) history.pop_front();
}

void GalgameRuntimeState::Clear() {
    variables.Clear();
    characters.Clear();
    unlockedCgs.Clear();
    history.clear();
    currentBackgroundKey.clear();
    currentCgKey.clear();
    currentBgmKey.clear();
}

void GalgameRuntimeState::LoadFromSave(const GalgameSaveData* data) {
    // Comes before the null check, so loading without data leaves an empty state rather than the
    // previous story's. The history is emptied too and is not refilled here.
    Clear();
    if (data == nullptr) return;
    currentBackgroundKey = data->backgroundKey;
    currentCgKey = data->cgKey;
    currentBgmKey = data->bgmKey;
    for (const auto& entry : data->variables) SetVariable(entry.key, entry.value);
    for (const auto& character : data->characters)
        SetCharacter(character.actor, character.resourceKey, character.position);
    for (const auto& key : data->unlockedCgs) UnlockCg(key);
}

}  // namespace GalgameFramework
