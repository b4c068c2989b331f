#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Text/Font.h"
#include "Engine/UI/TextOptions.h"

namespace Engine {

// Everything that decides where the glyphs of a text go.
struct TextLayoutSettings {
    const Font* font = nullptr;  // null: the built-in default font
    float fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;  // multiplier of the font's line height between baselines
    bool richText = true;
    bool bestFit = false;  // use the largest whole size from bestFitMinSize to bestFitMaxSize that fits
    float bestFitMinSize = 10;
    float bestFitMaxSize = 40;
    Vector2 rectSize;  // the rectangle the text is laid out in

    bool operator==(const TextLayoutSettings&) const = default;
};

// One placed character. `origin` is its pen position on the baseline, from the rectangle's bottom-left
// corner, y upwards.
struct LaidOutGlyph {
    char32_t codePoint = 0;
    Vector2 origin;
    float advance = 0;
    FontStyle style = FontStyle::Normal;
    std::optional<Color> color;  // from markup; none: the text's colour
    std::size_t byteOffset = 0;  // where the character starts in the source text
};

// One line: its glyphs (trailing spaces included), where it starts, its baseline and its width without
// trailing spaces.
struct TextLine {
    std::size_t firstGlyph = 0;
    std::size_t glyphCount = 0;
    float x = 0;
    float baseline = 0;
    float width = 0;
};

// Laid-out text: positioned glyphs and line metrics.
//
// Lines break at hard line breaks ("\n") and, when wrapping, at the last break opportunity before the
// rectangle's width runs out (LineBreaking.h); a word longer than the line is cut between characters.
// The first line's box starts at the block's top; baselines are `lineHeight × lineSpacing` apart. With
// vertical truncation only lines whose whole box fits the rectangle's height are kept. The block of kept
// lines is then aligned in the rectangle, each line on its own horizontally.
struct TextLayout {
    float fontSize = 0;     // the size used; best fit may pick it
    float lineHeight = 0;   // the font's line height at that size
    float lineAdvance = 0;  // distance between baselines
    float ascent = 0;       // of the font at that size, above the baseline
    float descent = 0;      // below the baseline
    std::vector<LaidOutGlyph> glyphs;
    std::vector<TextLine> lines;
    Vector2 size;            // widest kept line and height of the kept block
    bool truncated = false;  // lines were dropped because they did not fit

    static TextLayout Compute(std::string_view text, const TextLayoutSettings& settings,
                              FontMetrics& metrics = FontMetrics::Current());

    // The width the text needs with no wrapping, at the settings' font size.
    static float PreferredWidth(std::string_view text, const TextLayoutSettings& settings,
                                FontMetrics& metrics = FontMetrics::Current());
    // The height all lines need when wrapped at the settings' rectangle width (as set to wrap).
    static float PreferredHeight(std::string_view text, const TextLayoutSettings& settings,
                                 FontMetrics& metrics = FontMetrics::Current());
};

}  // namespace Engine
