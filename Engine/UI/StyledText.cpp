/*
 * Turns UTF-8 text with optional markup into a flat list of characters that each carry their own
 * style. DecodeStyledText walks the bytes once and hands what stands between '<' and '>' to
 * ReadTag. A recognised tag changes the running style and yields no character; otherwise the '<'
 * is decoded like any other character. Bold and italic are depth counters and colours a stack, all
 * independent, so tags of different kinds may overlap without being properly nested.
 */
#include "Engine/UI/StyledText.h"

#include <algorithm>
#include <array>
#include <string>

#include "Engine/Core/Text.h"

namespace Engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // ParseHexColor takes a negative result as a sign to reject the whole colour.
    return -1;
}

std::optional<Color> ParseHexColor(std::string_view hex) {
    const bool shortForm = hex.size() == 3 || hex.size() == 4;
    // Other lengths, including none, cannot be split into three or four whole channels.
    if (!shortForm && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha keeps its 1 when the text has only three channels.
    std::array<float, 4> channels{1, 1, 1, 1};
    const std::size_t digitsPerChannel = shortForm ? 1 : 2;
    for (std::size_t channel = 0; channel * digitsPerChannel < hex.size(); ++channel) {
        int value = 0;
        for (std::size_t i = 0; i < digitsPerChannel; ++i) {
            int digit = HexDigit(hex[channel * digitsPerChannel + i]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        // Multiplying by 17 repeats the digit: F is 15 * 17 = 255, and 8 becomes 136, the same as
        // 88 in the long form.
        if (shortForm) value *= 17;
        channels[channel] = static_cast<float>(value) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr NamedColor NamedColors[] = {
    {"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},        {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},       {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},  {"brown", {0.65f, 0.16f, 0.16f, 1}},
};

// Removes one pair of matching quotes. A lone quote or a mismatched pair stays, so the value then
// fails to parse and its tag remains literal text.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Checks only the form, since the size is never used: an optional sign, then digits and dots with
// at least one digit. "+12" and "1.5" pass; "." and "12px" do not.
bool IsSizeValue(std::string_view value) {
    value = Unquote(value);
    if (value.empty()) return false;
    std::size_t i = (value[0] == '+' || value[0] == '-') ? 1 : 0;
    bool digits = false;
    for (; i < value.size(); ++i) {
        if (value[i] >= '0' && value[i] <= '9') {
            digits = true;
        } else if (value[i] != '.') {
            return false;
        }
    }
    return digits;
}

// What one tag does to the running style.
struct TagEffect {
    enum class Kind { None, Bold, Italic, Color, Size } kind = Kind::None;
    bool closing = false;
    // Set only for an opening colour tag; a closing one just drops the latest colour.
    Color color;
};

// Reads a tag's body without its angle brackets. Names must match exactly, so "b " with a trailing
// space is no tag. An empty result tells the caller to keep the text literal.
std::optional<TagEffect> ReadTag(std::string_view body) {
    TagEffect effect;
    if (!body.empty() && body.front() == '/') {
        effect.closing = true;
        body.remove_prefix(1);
        if (body == "b")
            effect.kind = TagEffect::Kind::Bold;
        else if (body == "i")
            effect.kind = TagEffect::Kind::Italic;
        else if (body == "color")
            effect.kind = TagEffect::Kind::Color;
        else if (body == "size")
            effect.kind = TagEffect::Kind::Size;
        else
            return std::nullopt;
        return effect;
    }
    if (body == "b") {
        effect.kind = TagEffect::Kind::Bold;
        return effect;
    }
    if (body == "i") {
        effect.kind = TagEffect::Kind::Italic;
        return effect;
    }
    if (StartsWith(body, "color=")) {
        // Skips the six characters of "color=". An unknown colour makes the whole tag literal
        // instead of falling back to some default.
        auto color = ParseMarkupColor(body.substr(6));
        if (!color) return std::nullopt;
        effect.kind = TagEffect::Kind::Color;
        effect.color = *color;
        return effect;
    }
    if (StartsWith(body, "size=") && IsSizeValue(body.substr(5))) {
        effect.kind = TagEffect::Kind::Size;
        return effect;
    }
    return std::nullopt;
}

// Tags are short; a '<' without a '>' soon after it is literal text.
constexpr std::size_t LongestTag = 40;

}  // namespace

std::optional<Color> ParseMarkupColor(std::string_view value) {
    // Quotes go first, so a quoted hex value still shows its '#' at the front.
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') return ParseHexColor(value.substr(1));
    for (const NamedColor& named : NamedColors) {
        if (EqualsIgnoreCase(named.name, value)) return named.color;
    }
    return std::nullopt;
}

FontStyle CombineStyle(FontStyle base, bool bold, bool italic) {
    // Relies on FontStyle using bit 1 for bold and bit 2 for italic. The bits are only added, so
    // markup cannot take away a style the base already has.
    int bits = static_cast<int>(base) | (bold ? 1 : 0) | (italic ? 2 : 0);
    return static_cast<FontStyle>(bits);
}

std::vector<StyledCharacter> DecodeStyledText(std::string_view text, bool richText) {
    std::vector<StyledCharacter> characters;
    // A character takes at least one byte, so the byte count is enough room and the list need not
    // grow.
    characters.reserve(text.size());
    int boldDepth = 0;
    int italicDepth = 0;
    std::vector<Color> colors;
    std::size_t position = 0;
    while (position < text.size()) {
        if (richText && text[position] == '<') {
            std::size_t close = text.find('>', position + 1);
            // The distance counts the '<' but not the '>', so a body may hold up to 39 bytes.
            if (close != std::string_view::npos && close - position <= LongestTag) {
                if (auto tag = ReadTag(text.substr(position + 1, close - position - 1))) {
                    int step = tag->closing ? -1 : 1;
                    switch (tag->kind) {
                        case TagEffect::Kind::Bold:
                            // Stops at 0 so that a stray closing tag does not cancel the next
                            // opening one.
                            boldDepth = std::max(0, boldDepth + step);
                            break;
                        case TagEffect::Kind::Italic:
                            italicDepth = std::max(0, italicDepth + step);
                            break;
                        case TagEffect::Kind::Color:
                            // Closing returns to the enclosing colour: in
                            // <color=red>a<color=blue>b</color>c the c is red again. A closing tag
                            // with no open colour does nothing.
                            if (!tag->closing)
                                colors.push_back(tag->color);
                            else if (!colors.empty())
                                colors.pop_back();
                            break;
                        case TagEffect::Kind::Size:
                        case TagEffect::Kind::None:
                            break;
                    }
                    position = close + 1;
                    continue;
                }
            }
        }
        StyledCharacter character;
        // Taken before DecodeUtf8 moves position on. Offsets count the removed tags too: in
        // "<b>A</b>x" the A is at 3 and the x at 8.
        character.byteOffset = position;
        character.codePoint = DecodeUtf8(text, position);
        character.bold = boldDepth > 0;
        character.italic = italicDepth > 0;
        if (!colors.empty()) character.color = colors.back();
        characters.push_back(character);
    }
    return characters;
}

}  // namespace Engine
