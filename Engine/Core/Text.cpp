/*
 * Decodes and encodes UTF-8 and builds trimming, case-insensitive comparison, UTF-16 counting and
 * resource path handling on top. Work that depends on code points walks the text through
 * DecodeUtf8, which advances a byte position by at least one, so these loops end even on damaged
 * input. An invalid byte then behaves as U+FFFD: it is not white space and counts as one UTF-16
 * unit. The functions keep no state, and those returning a string_view point into the caller's
 * text, which must outlive the result.
 */
#include "Engine/Core/Text.h"

#include <utf8proc.h>

namespace Engine {

// Requires position < text.size(), since the lead byte is read unchecked. For E4 BD A0 the lead
// gives 4, then 4<<6|3D = 13D, then 13D<<6|20 = 4F60, and position moves by 3.
char32_t DecodeUtf8(std::string_view text, std::size_t& position) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    unsigned char lead = bytes[position];
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    int length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    // C0 and C1 could only start overlong forms, and F5 upwards only values above U+10FFFF, so
    // those leads fall through to the error branch with the stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        ++position;
        return ReplacementCharacter;
    }
    // Must come before the loop, which reads length - 1 further bytes without a bounds check.
    if (position + length > size) {
        ++position;
        return ReplacementCharacter;
    }
    for (int i = 1; i < length; ++i) {
        unsigned char next = bytes[position + i];
        if ((next & 0xC0) != 0x80) {
            // Skips only the lead, so a valid character that begins inside the broken sequence is
            // still decoded next.
            ++position;
            return ReplacementCharacter;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Rejects what the bit patterns alone let through: E0 80 80 yields 0, below the minimum 0x800,
    // and ED A0 80 yields the surrogate D800.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        ++position;
        return ReplacementCharacter;
    }
    position += length;
    return codePoint;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Replacing first keeps the output valid UTF-8 whatever the caller passes; U+FFFD then takes
    // the three-byte branch.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = ReplacementCharacter;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // The lead carries the high bits and each following byte six more: U+00E9 gives C0|3 = C3,
        // then 80|29 = A9.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::size_t FirstInvalidUtf8(std::string_view text) {
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        // A U+FFFD really written in the text takes three bytes (EF BF BD); only a decoding error
        // consumes one, so the width tells them apart.
        if (DecodeUtf8(text, position) == ReplacementCharacter && position - start == 1) return start;
    }
    return std::string_view::npos;
}

std::string SanitizeUtf8(std::string_view text) {
    // Fast path: most resources are valid, so only rebuild the text from the first bad byte on.
    std::size_t position = FirstInvalidUtf8(text);
    if (position == std::string_view::npos) return std::string(text);
    std::string out(text.substr(0, position));
    // Each bad byte grows from one byte to three, so this is a starting capacity and the string
    // may still grow.
    out.reserve(text.size() + 8);
    while (position < text.size()) AppendUtf8(out, DecodeUtf8(text, position));
    return out;
}

bool IsWhiteSpace(char32_t c) {
    if (c == U' ' || (c >= 0x09 && c <= 0x0D)) return true;
    // Settles the remaining ASCII without a utf8proc lookup.
    if (c < 0x80) return false;
    if (c == 0x85 || c == 0x2028 || c == 0x2029) return true;
    return utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_ZS;
}

bool IsNullOrWhiteSpace(std::string_view text) {
    return TrimStartView(text).empty();
}

std::string_view TrimStartView(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size()) {
        // Decodes with a copy, so position passes a character only once it is known to be white
        // space.
        std::size_t next = position;
        if (!IsWhiteSpace(DecodeUtf8(text, next))) break;
        position = next;
    }
    return text.substr(position);
}

std::string_view TrimEndView(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0) {
        // Step back to the start of the last code point.
        std::size_t start = end - 1;
        // Goes back over at most three continuation bytes, the most a code point has. For "a"
        // followed by E3 80 80, start goes from 3 to 1, U+3000 is decoded up to end, and end
        // becomes 1.
        while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        std::size_t next = start;
        char32_t c = DecodeUtf8(text, next);
        if (next != end) {
            // Not a whole code point ending here: a stray byte, never white space.
            break;
        }
        if (!IsWhiteSpace(c)) break;
        end = start;
    }
    return text.substr(0, end);
}

std::string_view TrimView(std::string_view text) {
    return TrimEndView(TrimStartView(text));
}

std::string Trim(std::string_view text) {
    return std::string(TrimView(text));
}

char32_t SimpleCaseFold(char32_t c) {
    if (c < 0x80) return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    // Upper then lower maps every member of a case class onto one representative (ſ→S→s, ς→Σ→σ, K→k).
    auto cp = static_cast<utf8proc_int32_t>(c);
    return static_cast<char32_t>(utf8proc_tolower(utf8proc_toupper(cp)));
}

std::string CaseFoldKey(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) AppendUtf8(out, SimpleCaseFold(DecodeUtf8(text, position)));
    return out;
}

// The two positions advance separately because equal characters may differ in byte length: the
// Kelvin sign takes three bytes, "k" one. Both texts must be used up at the end, so a mere prefix
// is not equal.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (SimpleCaseFold(DecodeUtf8(a, i)) != SimpleCaseFold(DecodeUtf8(b, j))) return false;
    }
    return i == a.size() && j == b.size();
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Bytes of multi-byte characters are 0x80 or above and never fall in this range, so UTF-8
        // text stays intact.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return out;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    std::size_t position = 0;
    while (position < text.size()) units += DecodeUtf8(text, position) > 0xFFFF ? 2 : 1;
    return units;
}

std::size_t Utf8PrefixForUtf16Units(std::string_view text, std::size_t units) {
    std::size_t position = 0;
    std::size_t used = 0;
    while (position < text.size()) {
        std::size_t next = position;
        std::size_t cost = DecodeUtf8(text, next) > 0xFFFF ? 2 : 1;
        // Stops before the character that would overrun. With "a" and an emoji and units = 2, "a"
        // uses 1, the emoji would make 3, and the result is 1 byte.
        if (used + cost > units) break;
        used += cost;
        position = next;
    }
    return position;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        std::size_t found = text.find(from, start);
        if (found == std::string_view::npos) break;
        out.append(text.substr(start, found - start));
        out.append(to);
        // Continues behind the match in the source, so inserted text is never searched again:
        // "aaa" with "aa" to "b" gives "ba".
        start = found + from.size();
    }
    out.append(text.substr(start));
    return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size check must come first, or the subtraction would wrap around.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string CombineResourcePath(std::string_view folder, std::string_view key) {
    // Tested before the slashes are stripped, so the folder "/" still yields "/key" and not "key".
    if (folder.empty()) return std::string(key);
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    while (!key.empty() && key.front() == '/') key.remove_prefix(1);
    std::string out(folder);
    out.push_back('/');
    out.append(key);
    return out;
}

std::string ResourceNameOf(std::string_view resourcePath) {
    std::size_t slash = resourcePath.rfind('/');
    // A path ending in "/" gives an empty name.
    return std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
}

}  // namespace Engine
