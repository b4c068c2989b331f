/*
 * Checks how a script line is cut into tokens, both as a returned list and into a list the caller
 * reuses, and how Unquote strips enclosing quotes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Galgame/Runtime/Core/NovelScriptTokenizer.h"

using GalgameFramework::NovelScriptTokenizer;

// A quote switches grouping on or off without ending the token, so ab"c d"e becomes abc de. An
// empty pair alone gives no token, an unclosed quote runs to the end of the line, and a backslash
// does not escape a quote.
TEST(NovelScriptTokenizerTest, SplitsAtWhiteSpaceAndGroupsQuotedWords) {
    struct Case {
        std::string line;
        std::vector<std::string> tokens;
    };
    const Case cases[] = {
        {"", {}},
        {"@bg  school   0.5", {"@bg", "school", "0.5"}},
        {"@choice \"去 图书馆\" -> lib", {"@choice", "去 图书馆", "->", "lib"}},
        {"@jump \"\" end", {"@jump", "end"}},
        {"\" \"", {" "}},
        {"ab\"c d\"e", {"abc de"}},
        {"\"a\"\"b\"", {"ab"}},
        {"@objective \"找到  钥匙 ", {"@objective", "找到  钥匙 "}},
        {"a\tb\u3000c\u00A0d\u2028e", {"a", "b", "c", "d", "e"}},
        {"a\\\"b c\" d", {"a\\b c", "d"}},
        {"\u200Bx y", {"\u200Bx", "y"}},  // a zero-width space is not white space
        {"a\uFFFD b", {"a\uFFFD", "b"}},
        {"\xFF \xE4\xBD", {"\xFF", "\xE4\xBD"}},  // stray bytes pass through unchanged
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NovelScriptTokenizer::Tokenize(c.line), c.tokens) << c.line;
    }
}

TEST(NovelScriptTokenizerTest, ReusedTokenListIsClearedFirst) {
    std::vector<std::string> tokens{"stale", "tokens"};
    NovelScriptTokenizer::Tokenize("@wait 2", tokens);
    EXPECT_EQ(tokens, (std::vector<std::string>{"@wait", "2"}));
    // A blank line must empty the list as well, or the previous line's tokens would remain.
    NovelScriptTokenizer::Tokenize("   ", tokens);
    EXPECT_TRUE(tokens.empty());
}

// A lone quote is not a pair and stays, and a space outside the quotes prevents stripping.
TEST(NovelScriptTokenizerTest, UnquoteRemovesOneEnclosingPair) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},           {"\"你好\"", "你好"}, {"\"a\"b\"", "a\"b"},
        {"\"\"", ""},       {"\"\"\"\"", "\"\""}, {"\"", "\""},
        {"\"abc", "\"abc"}, {"abc\"", "abc\""},   {" \"a\" ", " \"a\" "},
        {"plain", "plain"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(NovelScriptTokenizer::Unquote(value), expected) << value;
    }
}
