#pragma once

#include <string>
#include <vector>

#include "Tools/galgame/LintFinding.h"
#include "Tools/galgame/LintMessages.h"

namespace GalgameTool {

// The place of a finding: a file as the author knows it and a 1-based line and column (0: unknown).
struct LintPlace {
    std::string file;
    int line = 0;
    int column = 0;
};

// Collects findings with their texts in one language, from the message catalogue's codes.
class LintReport {
public:
    explicit LintReport(LintLanguage language) : language(language) {}

    // A finding of kind `code`; a suggestion only when `suggestionArguments` is not empty.
    void Add(LintSeverity severity, const std::string& code, LintPlace place,
             const std::vector<std::string>& arguments,
             const std::vector<std::string>& suggestionArguments = {});
    // A finding from a text the game itself logs: in the author's language where the catalogue has it (an
    // include loop, a missing include, a missing or broken config), else as the game writes it, in English.
    void AddLogged(LintSeverity severity, LintPlace place, std::string message);
    // Sets the suggestion of the latest finding.
    void Suggest(const std::string& code, const std::vector<std::string>& arguments);

    LintLanguage Language() const { return language; }
    std::vector<LintFinding>& Findings() { return findings; }

private:
    LintLanguage language;
    std::vector<LintFinding> findings;
};

}  // namespace GalgameTool
