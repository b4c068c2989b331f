#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace GalgameTool {

// The language lint speaks to the author in.
enum class LintLanguage { English, Chinese };

// Chinese when the locale (LC_ALL, else LC_MESSAGES, else LANG) starts with "zh", else English.
LintLanguage LanguageFromEnvironment();

// The message or the suggestion of finding `code` in `language`, with {0}, {1}, … replaced by `arguments`.
// An unknown code gives the code itself, so a missing entry shows rather than vanishes.
std::string LintMessage(LintLanguage language, std::string_view code,
                        const std::vector<std::string>& arguments);
std::string LintSuggestion(LintLanguage language, std::string_view code,
                           const std::vector<std::string>& arguments);

// The name of a kind of resource ("background", "music", …) in `language`; unknown names as they are.
std::string LintNoun(LintLanguage language, std::string_view english);

}  // namespace GalgameTool
