#include "Galgame/Runtime/Core/NovelScriptTokenizer.h"

#include "Engine/Core/Text.h"

namespace GalgameFramework {

std::vector<std::string> NovelScriptTokenizer::Tokenize(std::string_view line) {
    std::vector<std::string> tokens;
    Tokenize(line, tokens);
    return tokens;
}

void NovelScriptTokenizer::Tokenize(std::string_view line, std::vector<std::string>& tokens) {
    tokens.clear();
    std::string current;
    bool inQuotes = false;
    std::size_t position = 0;
    while (position < line.size()) {
        std::size_t start = position;
        char32_t c = Engine::DecodeUtf8(line, position);
        if (c == U'"') {
            inQuotes = !inQuotes;
        } else if (inQuotes || !Engine::IsWhiteSpace(c)) {
            // The bytes as written, so text is never altered on the way through.
            current.append(line.substr(start, position - start));
        } else {
            AddToken(tokens, current);
        }
    }
    AddToken(tokens, current);
}

void NovelScriptTokenizer::AddToken(std::vector<std::string>& tokens, std::string& current) {
    if (current.empty()) return;
    tokens.push_back(std::move(current));
    current.clear();
}

std::string_view NovelScriptTokenizer::UnquoteView(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
    return value;
}

std::string NovelScriptTokenizer::Unquote(std::string_view value) { return std::string(UnquoteView(value)); }

}  // namespace GalgameFramework
