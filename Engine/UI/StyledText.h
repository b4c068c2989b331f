#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Text/Font.h"

namespace Engine {

// One character of a text after markup has been read: its code point, where it starts in the source text,
// and the style and colour its tags gave it.
struct StyledCharacter {
    char32_t codePoint = 0;
    std::size_t byteOffset = 0;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;  // none: the text's own colour
};

// The characters of UTF-8 `text`. With `richText`, the tags <b>, <i>, <color=VALUE> and <size=N> and their
// closing forms are removed; bold, italic and colour apply to the characters between them (size tags are
// accepted and ignored). VALUE is #RGB, #RGBA, #RRGGBB, #RRGGBBAA or a plain colour name, optionally in
// quotes. Anything else that looks like a tag (unknown, malformed, unfinished) stays as literal text, so a
// half-typed tag shows as typed and no input can hide text it does not close.
std::vector<StyledCharacter> DecodeStyledText(std::string_view text, bool richText);

// The colour a <color=VALUE> tag names, or none.
std::optional<Color> ParseMarkupColor(std::string_view value);

// The font style of a text combined with bold and italic from markup.
FontStyle CombineStyle(FontStyle base, bool bold, bool italic);

}  // namespace Engine
