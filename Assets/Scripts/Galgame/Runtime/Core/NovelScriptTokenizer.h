#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace GalgameFramework {

// Splits one script line into words. Double quotes group words (and are dropped), white space separates
// them, and there is no escape character.
class NovelScriptTokenizer {
public:
    // The non-empty tokens of `line`, in order.
    static std::vector<std::string> Tokenize(std::string_view line);

    // The same into `tokens`, which is cleared first (lets a caller reuse one list for many lines).
    static void Tokenize(std::string_view line, std::vector<std::string>& tokens);

    // `value` without one pair of enclosing double quotes.
    static std::string Unquote(std::string_view value);
    static std::string_view UnquoteView(std::string_view value);

private:
    static void AddToken(std::vector<std::string>& tokens, std::string& current);
};

}  // namespace GalgameFramework
