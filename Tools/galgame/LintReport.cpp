/*
 * Builds findings from codes, places and arguments, and appends them to a list in the order they
 * are reported. Add words each one through the message catalogue in the report's language;
 * AddLogged first tries to match a text logged by the game to a catalogue code and then goes
 * through Add too. Suggest changes the last finding in the list, so it has to follow the Add it
 * belongs to directly.
 */
#include "Tools/galgame/LintReport.h"

#include <optional>
#include <regex>

namespace GalgameTool {

void LintReport::Add(LintSeverity severity, const std::string& code, LintPlace place,
                     const std::vector<std::string>& arguments,
                     const std::vector<std::string>& suggestionArguments) {
    // The reference stays valid only while nothing else is appended to the list, which holds until
    // this method returns.
    LintFinding& finding = findings.emplace_back();
    finding.severity = severity;
    finding.code = code;
    finding.file = std::move(place.file);
    finding.line = place.line;
    finding.column = place.column;
    finding.message = LintMessage(language, code, arguments);
    // An empty list means no suggestion at all. A caller whose suggestion text has no placeholders
    // therefore passes one empty string to ask for it.
    if (!suggestionArguments.empty())
        finding.suggestion = LintSuggestion(language, code, suggestionArguments);
}

namespace {

// The catalogue code and arguments of a message the game logs, when lint words it itself.
struct KnownMessage {
    std::string code;
    std::vector<std::string> arguments;
};

// The whole message must match a pattern, and the first pattern that matches wins. "Missing menu
// config at Resources/a.json. Using defaults" gives "missing-config" with the argument "a.json".
std::optional<KnownMessage> Recognise(const std::string& message) {
    static const std::pair<std::regex, const char*> patterns[] = {
        {std::regex(R"(^Circular galgame include detected: (.*)$)"), "include-cycle"},
        {std::regex(R"(^Cannot include galgame script\. Expected Resources/(.*)\.txt$)"), "missing-include"},
        {std::regex(R"(^Missing .* config at Resources/(\S+)\. .*$)"), "missing-config"},
        {std::regex(R"(^Failed to parse .* config Resources/(\S+?)\. (.*)$)"), "bad-config"},
    };
    std::smatch match;
    for (const auto& [pattern, code] : patterns) {
        if (!std::regex_match(message, match, pattern)) continue;
        KnownMessage known{code, {}};
        // Group 0 is the whole match, so the arguments start at group 1; their order must fit the
        // placeholders of the catalogue entry.
        for (std::size_t i = 1; i < match.size(); ++i) known.arguments.push_back(match[i].str());
        return known;
    }
    return std::nullopt;
}

}  // namespace

void LintReport::AddLogged(LintSeverity severity, LintPlace place, std::string message) {
    if (auto known = Recognise(message))
        return Add(severity, known->code, std::move(place), known->arguments);
    // The "runtime" entry is just {0} in both languages, so the text comes through unchanged.
    Add(severity, "runtime", std::move(place), {std::move(message)});
}

void LintReport::Suggest(const std::string& code, const std::vector<std::string>& arguments) {
    if (!findings.empty()) findings.back().suggestion = LintSuggestion(language, code, arguments);
}

}  // namespace GalgameTool
