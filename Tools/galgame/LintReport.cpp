#include "Tools/galgame/LintReport.h"

namespace GalgameTool {

void LintReport::Add(LintSeverity severity, const std::string& code, LintPlace place,
                     const std::vector<std::string>& arguments,
                     const std::vector<std::string>& suggestionArguments) {
    LintFinding& finding = findings.emplace_back();
    finding.severity = severity;
    finding.code = code;
    finding.file = std::move(place.file);
    finding.line = place.line;
    finding.column = place.column;
    finding.message = LintMessage(language, code, arguments);
    if (!suggestionArguments.empty())
        finding.suggestion = LintSuggestion(language, code, suggestionArguments);
}

void LintReport::AddLogged(LintSeverity severity, LintPlace place, std::string message) {
    Add(severity, "runtime", std::move(place), {std::move(message)});
}

void LintReport::Suggest(const std::string& code, const std::vector<std::string>& arguments) {
    if (!findings.empty()) findings.back().suggestion = LintSuggestion(language, code, arguments);
}

}  // namespace GalgameTool
