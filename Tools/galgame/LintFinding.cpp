/*
 * Renders one lint finding as a line of text for people and as a JSON object for tools, with the
 * same severity words in both.
 */
#include "Tools/galgame/LintFinding.h"

namespace GalgameTool {

namespace {

const char* SeverityName(LintSeverity severity) {
    return severity == LintSeverity::Error ? "error" : "warning";
}

}  // namespace

std::string LintFinding::ToLine() const {
    std::string text;
    if (!file.empty()) {
        text = file;
        if (line > 0) text += ":" + std::to_string(line);
        text += ": ";
    }
    text += SeverityName(severity);
    text += ": " + message;
    if (!suggestion.empty()) text += " (" + suggestion + ")";
    return text;
}

Engine::Json LintFinding::ToJson() const {
    Engine::Json json = Engine::Json::object();
    json["file"] = file;
    json["line"] = line;
    json["column"] = column;
    json["severity"] = SeverityName(severity);
    json["code"] = code;
    json["message"] = message;
    json["suggestion"] = suggestion;
    return json;
}

}  // namespace GalgameTool
