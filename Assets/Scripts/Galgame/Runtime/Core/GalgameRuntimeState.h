#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "Galgame/Runtime/Core/GalgameCharacterState.h"
#include "Galgame/Runtime/Core/GalgameHistoryLine.h"
#include "Galgame/Runtime/Core/InsertionOrderedMap.h"

namespace GalgameFramework {

struct GalgameSaveData;

// Everything the running story knows besides its position: story variables, characters on stage, CGs seen,
// dialogue history and the keys of the current background, CG and music. Variables, characters and CGs
// iterate in the order their keys were first added.
class GalgameRuntimeState {
public:
    using VariableMap = InsertionOrderedMap<std::string>;
    using CharacterMap = InsertionOrderedMap<GalgameCharacterState>;
    using HistoryList = std::deque<GalgameHistoryLine>;

    const VariableMap& Variables() const { return variables; }
    const CharacterMap& Characters() const { return characters; }
    const InsertionOrderedSet& UnlockedCgs() const { return unlockedCgs; }
    const HistoryList& History() const { return history; }

    const std::string& CurrentBackgroundKey() const { return currentBackgroundKey; }
    void SetCurrentBackgroundKey(std::string_view key) { currentBackgroundKey = key; }
    const std::string& CurrentCgKey() const { return currentCgKey; }
    void SetCurrentCgKey(std::string_view key) { currentCgKey = key; }
    const std::string& CurrentBgmKey() const { return currentBgmKey; }
    void SetCurrentBgmKey(std::string_view key) { currentBgmKey = key; }

    // Sets the variable named by the trimmed `key`; a blank key changes nothing.
    void SetVariable(std::string_view key, std::string_view value);

    // The value of the trimmed `key`; empty text for a blank or unknown key.
    std::string GetVariable(std::string_view key) const;

    // The condition test of choices, hotspots, `@if` and collection items. Numbers when both sides read as
    // numbers in the user's number format ("==" and "!=" within 0.0001), otherwise text ignoring case, where
    // only "==" and "!=" can hold. A blank operator means "=="; an unknown one is false.
    bool VariableMatches(std::string_view key, std::string_view op, std::string_view expected) const;

    // Puts `actor` on stage (replacing its earlier entry in place); a blank actor changes nothing.
    void SetCharacter(std::string_view actor, std::string_view resourceKey, std::string_view position);
    void RemoveCharacter(std::string_view actor);
    void ClearCharacters();

    // Records a CG as seen; a blank key changes nothing.
    void UnlockCg(std::string_view key);

    // Appends a line and drops the oldest lines beyond `maxLines` (none kept when it is 0 or less).
    void AddHistory(std::string_view speaker, std::string_view text, int maxLines);

    // Empties everything and sets the three keys to empty text.
    void Clear();
    // Puts back the history as it was at an earlier line (rolling back).
    void RestoreHistory(HistoryList lines) { history = std::move(lines); }

    // Replaces the state with the one a save holds (nullptr: the state is only cleared). Entries go through
    // the setters, so blank keys are dropped, variable keys trimmed, and a repeated key takes the later
    // value.
    void LoadFromSave(const GalgameSaveData* data);

private:
    VariableMap variables;
    CharacterMap characters;
    InsertionOrderedSet unlockedCgs;
    HistoryList history;
    std::string currentBackgroundKey;
    std::string currentCgKey;
    std::string currentBgmKey;
};

}  // namespace GalgameFramework
