/*
 * Cuts a script line into words in one pass over its UTF-8 bytes, flipping a quote flag at each
 * double quote and ending a token at white space outside quotes. A quote does not end a token, so
 * a"b c"d is the single token ab cd, and an unclosed quote takes in the rest of the line.
 */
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
    // Bytes from `runStart` to the current position belong to the token being collected; they are copied
    // in one piece when a quote or a separating white space ends the run. Text passes through unaltered.
    std::size_t runStart = 0;
    std::size_t position = 0;
    auto endRun = [&](std::size_t end, std::size_t next) {
        current.append(line.substr(runStart, end - runStart));
        runStart = next;
    };
    while (position < line.size()) {
        const auto byte = static_cast<unsigned char>(line[position]);
        if (byte == '"') {
            endRun(position, position + 1);
            inQuotes = !inQuotes;
            ++position;
        } else if (byte < 0x80) {
            const bool space = byte == ' ' || (byte >= '\t' && byte <= '\r');
            if (space && !inQuotes) {
                endRun(position, position + 1);
                AddToken(tokens, current);
            }
            ++position;
        } else {
            const std::size_t start = position;
            // DecodeUtf8 has to move `position` past the character, as nothing else in this branch
            // does; `start` keeps where it began, so the white space is left out of the token.
            const char32_t c = Engine::DecodeUtf8(line, position);
            if (!inQuotes && Engine::IsWhiteSpace(c)) {
                endRun(start, position);
                AddToken(tokens, current);
            }
        }
    }
    endRun(line.size(), line.size());
    AddToken(tokens, current);
}

void NovelScriptTokenizer::AddToken(std::vector<std::string>& tokens, std::string& current) {
    // Repeated spaces end here, and so does an empty pair of quotes: "" yields no token and later
    // words move up one place.
    if (current.empty()) return;
    tokens.push_back(std::move(current));
    current.clear();
}

std::string_view NovelScriptTokenizer::UnquoteView(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

std::string NovelScriptTokenizer::Unquote(std::string_view value) {
    return std::string(UnquoteView(value));
}

}  // namespace GalgameFramework
