#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// The replacement character that stands for every byte sequence that is not valid UTF-8.
inline constexpr char32_t ReplacementCharacter = U'\uFFFD';

// Decodes one code point of `text` starting at byte `position` and moves `position` past it. An invalid or
// truncated sequence decodes as U+FFFD and consumes one byte, so decoding always advances.
char32_t DecodeUtf8(std::string_view text, std::size_t& position);

// Appends the UTF-8 form of `codePoint` (invalid code points and surrogates as U+FFFD).
void AppendUtf8(std::string& out, char32_t codePoint);

// The offset of the first byte that starts no valid UTF-8 sequence; npos when the text is valid UTF-8.
std::size_t FirstInvalidUtf8(std::string_view text);

// The text with every invalid UTF-8 sequence replaced by U+FFFD; valid text comes back unchanged.
std::string SanitizeUtf8(std::string_view text);

// Unicode white space: U+0009..U+000D, U+0085, the space separators (U+0020, U+00A0, U+1680,
// U+2000..U+200A, U+202F, U+205F, U+3000) and the line and paragraph separators U+2028, U+2029.
bool IsWhiteSpace(char32_t codePoint);

// True for empty text and for text made only of white space.
bool IsNullOrWhiteSpace(std::string_view text);

// The text without white space at its ends.
std::string_view TrimView(std::string_view text);
std::string_view TrimStartView(std::string_view text);
std::string_view TrimEndView(std::string_view text);
std::string Trim(std::string_view text);

// Simple case folding of one code point (for ordinal, locale-independent comparison ignoring case).
char32_t SimpleCaseFold(char32_t codePoint);

// The text with every code point simply case-folded; equal keys compare equal ignoring case.
std::string CaseFoldKey(std::string_view text);

// Ordinal comparison ignoring case, independent of the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Invariant lower case of ASCII letters only (keywords).
std::string ToLowerAscii(std::string_view text);

// The number of UTF-16 code units the text takes (a code point above U+FFFF takes two).
std::size_t Utf16Length(std::string_view text);

// The byte length of the longest prefix of `text` that takes at most `units` UTF-16 code units. A code
// point above U+FFFF is never split: when only one unit is left for it, it is left out.
std::size_t Utf8PrefixForUtf16Units(std::string_view text, std::size_t units);

// Every occurrence of `from` in `text` replaced by `to` (an empty `from` changes nothing).
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);

// A folder and a key joined as the folder without trailing "/", then "/", then the key without leading
// "/"; an empty folder gives the key alone, as given.
std::string CombineResourcePath(std::string_view folder, std::string_view key);

// The last component of a resource path ("Galgame/Scripts/demo" gives "demo").
std::string ResourceNameOf(std::string_view resourcePath);

}  // namespace Engine
