#pragma once

#include <string>

#include "Engine/Core/RecordJson.h"

namespace GalgameTool {

// How bad a finding is: an error means the game will misbehave, a warning that it is probably a mistake.
enum class LintSeverity { Error, Warning };

// One thing an author should fix, at the place they wrote it. `file` is the resource path of a script
// ("Galgame/Scripts/demo.txt"), config or scene file, empty for the game as a whole; `line` and `column` are
// 1-based, 0 when unknown. `code` names the kind of mistake for tools; `message` and `suggestion` are in the
// author's language, the suggestion empty when no fix is clear.
struct LintFinding {
    LintSeverity severity = LintSeverity::Warning;
    std::string code;
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;
    std::string suggestion;

    // "FILE:LINE: error: MESSAGE (SUGGESTION)", the place left out when there is none.
    std::string ToLine() const;
    // {"file", "line", "column", "severity", "code", "message", "suggestion"}.
    Engine::Json ToJson() const;
};

}  // namespace GalgameTool
