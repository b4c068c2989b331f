/*
 * Holds one script command as a flat record shared by all kinds, so the type decides which of the
 * other members matter. NovelCommandList splits such a value into compact tables and rebuilds an
 * equal one on reading. A member added here must also be carried by that list's record or text
 * tables, or it comes back with its default.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Galgame/Runtime/Core/NovelChoice.h"
#include "Galgame/Runtime/Core/NovelCommandType.h"
#include "Galgame/Runtime/Core/NovelHotspot.h"

namespace GalgameFramework {

// One parsed script command. Fields a command does not use stay empty; nothing changes after parsing.
struct NovelCommand {
    NovelCommandType type = NovelCommandType::Label;
    std::int32_t lineNumber = 0;  // 1-based line of the include-expanded text
    // The twelve strings from here to failureLabel follow the order of NovelCommandList::Field,
    // whose numbers are bit positions in a stored record's mask.
    std::string label;
    std::string speaker;
    std::string text;
    std::string resourceKey;
    std::string actor;
    std::string position;
    std::string variableName;
    std::string variableValue;
    std::string compareOperator;
    std::string compareValue;
    std::string targetLabel;
    std::string failureLabel;
    bool inlineInput = false;
    float duration = 0;
    // Unlike the single-valued members, options vary in number, so the list keeps them in shared
    // tables and each record stores only where its run starts.
    std::vector<NovelChoice> choices;
    std::vector<NovelHotspot> hotspots;

    // "{line}: {type} {speaker} {text} {targetLabel}", for diagnostics.
    std::string ToString() const;

    // Pairs each member with its name as a string; renaming a member leaves that string as it was.
    static constexpr auto Fields() {
        return std::tuple{
            Engine::Field("type", &NovelCommand::type),
            Engine::Field("lineNumber", &NovelCommand::lineNumber),
            Engine::Field("label", &NovelCommand::label),
            Engine::Field("speaker", &NovelCommand::speaker),
            Engine::Field("text", &NovelCommand::text),
            Engine::Field("resourceKey", &NovelCommand::resourceKey),
            Engine::Field("actor", &NovelCommand::actor),
            Engine::Field("position", &NovelCommand::position),
            Engine::Field("variableName", &NovelCommand::variableName),
            Engine::Field("variableValue", &NovelCommand::variableValue),
            Engine::Field("compareOperator", &NovelCommand::compareOperator),
            Engine::Field("compareValue", &NovelCommand::compareValue),
            Engine::Field("targetLabel", &NovelCommand::targetLabel),
            Engine::Field("failureLabel", &NovelCommand::failureLabel),
            Engine::Field("inlineInput", &NovelCommand::inlineInput),
            Engine::Field("duration", &NovelCommand::duration),
            Engine::Field("choices", &NovelCommand::choices),
            Engine::Field("hotspots", &NovelCommand::hotspots),
        };
    }
};

}  // namespace GalgameFramework
