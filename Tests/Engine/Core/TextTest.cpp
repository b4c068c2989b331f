/*
 * Checks the text helpers for UTF-8 strings: white space and trimming, comparison without case,
 * repair of invalid bytes, counting in UTF-16 units, and joining of resource paths. The expected
 * values sit mostly at the edges of each rule, such as characters just outside the white space set
 * or a cut that would split a surrogate pair.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Text.h"

using namespace Engine;

TEST(TextTest, WhiteSpaceIsTheUnicodeSet) {
    for (char32_t c : {U'\t', U'\n', U'\v', U'\f', U'\r', U' ', U'\u0085', U'\u00A0', U'\u1680', U'\u2000',
                       U'\u200A', U'\u2028', U'\u2029', U'\u202F', U'\u205F', U'\u3000'}) {
        EXPECT_TRUE(IsWhiteSpace(c)) << static_cast<unsigned>(c);
    }
    // Near misses: U+0008 and U+000E lie just outside the run from tab to carriage return, and
    // U+200B just after U+200A. The zero-width characters do not count as white space.
    for (char32_t c : {U'a', U'\0', U'\u200B', U'\uFEFF', U'\u00AD', U'好', U'\u0008', U'\u000E'}) {
        EXPECT_FALSE(IsWhiteSpace(c)) << static_cast<unsigned>(c);
    }
}

TEST(TextTest, TrimAndBlankTests) {
    struct Case {
        std::string input;
        std::string trimmed;
    };
    // Invalid bytes are not white space, so trimming stops at \xFF and leaves it in place.
    const Case cases[] = {
        {"", ""},
        {"  ", ""},
        {"\u3000你好\u3000", "你好"},
        {"\t a b \r\n", "a b"},
        {"\u00A0x\u2029", "x"},
        {"\xFF x \xFF", "\xFF x \xFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Trim(c.input), c.trimmed) << c.input;
        EXPECT_EQ(IsNullOrWhiteSpace(c.input), c.trimmed.empty()) << c.input;
    }
}

TEST(TextTest, IgnoreCaseComparisonFoldsSimply) {
    EXPECT_TRUE(EqualsIgnoreCase("Lin", "lIN"));
    // Capital sigma, σ and the word-final ς fold to the same letter.
    EXPECT_TRUE(EqualsIgnoreCase("ΣΑΣ", "σας"));
    EXPECT_TRUE(EqualsIgnoreCase("\u212A", "k"));  // Kelvin sign
    EXPECT_TRUE(EqualsIgnoreCase("林夏", "林夏"));
    EXPECT_FALSE(EqualsIgnoreCase("straße", "STRASSE"));  // full folding only
    EXPECT_FALSE(EqualsIgnoreCase("ab", "abc"));
    EXPECT_EQ(CaseFoldKey("MiXeD"), "mixed");
}

TEST(TextTest, InvalidUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(SanitizeUtf8("ok"), "ok");
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one.
    EXPECT_EQ(SanitizeUtf8("a\xFF"
                           "b"),
              "a\uFFFD"
              "b");
    // These sequences give one U+FFFD per bad byte, not one per broken character.
    EXPECT_EQ(SanitizeUtf8("\xE4\xBD"), "\uFFFD\uFFFD");            // truncated 你
    EXPECT_EQ(SanitizeUtf8("\xC0\xAF"), "\uFFFD\uFFFD");            // overlong "/"
    EXPECT_EQ(SanitizeUtf8("\xED\xA0\x80"), "\uFFFD\uFFFD\uFFFD");  // surrogate
}

TEST(TextTest, Utf16Counting) {
    EXPECT_EQ(Utf16Length(""), 0u);
    EXPECT_EQ(Utf16Length("a你"), 2u);
    // A character above U+FFFF takes two UTF-16 units, so this is 2 + 1 = 3.
    EXPECT_EQ(Utf16Length("\U0001F600x"), 3u);
    const std::string mixed = "a\U0001F600b";
    // The string has 1 + 4 + 1 = 6 bytes and 1 + 2 + 1 = 4 units. Three units cover a and the
    // emoji, which is 5 bytes; a limit beyond the end gives the full 6.
    EXPECT_EQ(Utf8PrefixForUtf16Units(mixed, 1), 1u);
    EXPECT_EQ(Utf8PrefixForUtf16Units(mixed, 2), 1u);  // never half a pair
    EXPECT_EQ(Utf8PrefixForUtf16Units(mixed, 3), 5u);
    EXPECT_EQ(Utf8PrefixForUtf16Units(mixed, 99), mixed.size());
}

TEST(TextTest, ResourcePathJoining) {
    EXPECT_EQ(CombineResourcePath("Galgame/Backgrounds/", "/school"), "Galgame/Backgrounds/school");
    EXPECT_EQ(CombineResourcePath("Galgame/CG", "cg1"), "Galgame/CG/cg1");
    // With an empty folder the key is returned unchanged, its leading slash included.
    EXPECT_EQ(CombineResourcePath("", "/key"), "/key");
    EXPECT_EQ(ReplaceAll("a.txt.txt", ".txt", ""), "a");
}
