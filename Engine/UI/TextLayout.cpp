/*
 * Turns styled text into positioned glyphs and line metrics, in passes that share one index space.
 * DecodeStyledText yields the characters, Measured stores an advance and a style for each at one
 * font size, and BreakLines cuts them into LineSpan ranges. Compute then decides how many lines to
 * keep, aligns that block in the rectangle and emits the glyphs. Best fit repeats measuring and
 * breaking for each size it tries, so the size is settled before the final pass.
 */
#include "Engine/UI/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Text.h"
#include "Engine/UI/LineBreaking.h"
#include "Engine/UI/StyledText.h"

namespace Engine {
namespace {

// Slack for float sums compared with a rectangle side.
constexpr float Epsilon = 0.001f;

// A line as a range of characters; `end` excludes the hard break that ended it.
struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0;  // without trailing white space
};

// In "a\r\nb" index 1 is no break and index 2 is one, so the "\r" stays inside the first line's
// range; Measured gives it no width and Compute emits no glyph for it.
bool IsHardBreak(const std::vector<StyledCharacter>& characters, std::size_t i) {
    char32_t c = characters[i].codePoint;
    if (c == U'\n') return true;
    // "\r\n" breaks once, at the "\n"; a lone "\r" breaks by itself.
    return c == U'\r' && (i + 1 >= characters.size() || characters[i + 1].codePoint != U'\n');
}

bool IsIgnored(char32_t c) {
    return c == U'\r';
}

// Advances and styles run parallel to `characters`, so one index serves all three. The characters
// are held by reference: the vector has to outlive this object.
class Measured {
public:
    Measured(const std::vector<StyledCharacter>& characters, const TextLayoutSettings& settings, float size,
             FontMetrics& metrics)
        : characters(characters) {
        advances.reserve(characters.size());
        styles.reserve(characters.size());
        for (const StyledCharacter& character : characters) {
            FontStyle style = CombineStyle(settings.fontStyle, character.bold, character.italic);
            styles.push_back(style);
            bool zeroWidth = character.codePoint == U'\n' || IsIgnored(character.codePoint);
            advances.push_back(zeroWidth ? 0.0f
                                         : metrics.Advance(settings.font, size, style, character.codePoint));
        }
    }

    const std::vector<StyledCharacter>& characters;
    std::vector<float> advances;
    std::vector<FontStyle> styles;

    float Width(std::size_t begin, std::size_t end) const {
        float width = 0;
        for (std::size_t i = begin; i < end; ++i) width += advances[i];
        return width;
    }

    float TrimmedWidth(std::size_t begin, std::size_t end) const {
        while (end > begin && IsWhiteSpace(characters[end - 1].codePoint)) --end;
        return Width(begin, end);
    }
};

// Closes a line at each hard break and, with `wrap`, where the next character overflows. There is
// at least one line: "" gives one empty line and "a\n" gives two. `maxWidth` is not looked at when
// `wrap` is false.
std::vector<LineSpan> BreakLines(const Measured& measured, bool wrap, float maxWidth) {
    const auto& characters = measured.characters;
    const std::size_t count = characters.size();
    std::vector<LineSpan> lines;
    std::size_t lineStart = 0;
    std::size_t lastBreak = 0;  // a break opportunity after lineStart, or lineStart for none
    float width = 0;
    auto finish = [&](std::size_t end) {
        lines.push_back({lineStart, end, measured.TrimmedWidth(lineStart, end)});
    };

    for (std::size_t i = 0; i < count; ++i) {
        if (IsHardBreak(characters, i)) {
            finish(i);
            lineStart = lastBreak = i + 1;
            width = 0;
            continue;
        }
        char32_t c = characters[i].codePoint;
        if (i > lineStart && CanBreakBetween(characters[i - 1].codePoint, c)) lastBreak = i;
        const float advance = measured.advances[i];
        // Spaces may hang past the edge; anything else that does not fit starts a new line.
        while (wrap && !IsWhiteSpace(c) && i > lineStart && width + advance > maxWidth + Epsilon) {
            // With characters 10 wide, a width of 50 and a break allowed before "c", "ab cdefgh"
            // overflows at "e" and breaks before "c". At "h" the line has no opportunity left, so
            // it is cut right there: "ab ", "cdefg", "h". The loop tests again because the part
            // moved down may still leave no room for the character.
            std::size_t breakAt = lastBreak > lineStart ? lastBreak : i;
            finish(breakAt);
            lineStart = lastBreak = breakAt;
            width = measured.Width(lineStart, i);
        }
        width += advance;
    }
    finish(count);
    return lines;
}

struct VerticalMetrics {
    float lineHeight = 0;
    float lineAdvance = 0;
    float baselineFromTop = 0;

    float BlockHeight(std::size_t lineCount) const {
        if (lineCount == 0) return 0;
        return lineHeight + static_cast<float>(lineCount - 1) * lineAdvance;
    }
};

VerticalMetrics MeasureVertical(const TextLayoutSettings& settings, float size, FontMetrics& metrics) {
    VerticalMetrics vertical;
    vertical.lineHeight = metrics.LineHeight(settings.font, size);
    vertical.lineAdvance = vertical.lineHeight * settings.lineSpacing;
    const float ascent = metrics.Ascent(settings.font, size);
    const float descent = metrics.Descent(settings.font, size);
    // Height beyond ascent and descent is split evenly above and below: height 20, ascent 12 and
    // descent 4 put the baseline 2 + 12 = 14 below the top.
    vertical.baselineFromTop = (vertical.lineHeight - ascent - descent) * 0.5f + ascent;
    return vertical;
}

// The width check matters even with wrapping, since a single character wider than the rectangle
// still gets a line of its own.
bool FitsRect(const Measured& measured, const TextLayoutSettings& settings, const VerticalMetrics& vertical) {
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    auto lines = BreakLines(measured, wrap, settings.rectSize.x);
    for (const LineSpan& line : lines) {
        if (line.width > settings.rectSize.x + Epsilon) return false;
    }
    return vertical.BlockHeight(lines.size()) <= settings.rectSize.y + Epsilon;
}

// Binary search over whole sizes, which relies on larger sizes not fitting once a smaller one
// fails. From 10 to 40 it starts with low 10 and high 41 and tries 25 first. The smallest size is
// returned even if the text does not fit at it.
float ChooseBestFitSize(const std::vector<StyledCharacter>& characters, const TextLayoutSettings& settings,
                        FontMetrics& metrics) {
    const int smallest = std::max(1, static_cast<int>(std::lround(settings.bestFitMinSize)));
    const int largest = std::max(smallest, static_cast<int>(std::lround(settings.bestFitMaxSize)));
    auto fits = [&](int size) {
        Measured measured(characters, settings, static_cast<float>(size), metrics);
        return FitsRect(measured, settings, MeasureVertical(settings, static_cast<float>(size), metrics));
    };
    if (!fits(smallest)) return static_cast<float>(smallest);
    int low = smallest;      // fits
    int high = largest + 1;  // treated as not fitting
    while (high - low > 1) {
        int middle = low + (high - low) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle;
    }
    return static_cast<float>(low);
}

// Line height 20, advance 30 and a rectangle 70 high give blocks of 20, 50 and 80, so two lines
// stay; a rectangle lower than one line keeps none.
std::size_t KeptLineCount(std::size_t lineCount, const TextLayoutSettings& settings,
                          const VerticalMetrics& vertical) {
    if (settings.verticalOverflow == VerticalWrapMode::Overflow) return lineCount;
    std::size_t kept = 0;
    while (kept < lineCount && vertical.BlockHeight(kept + 1) <= settings.rectSize.y + Epsilon) ++kept;
    return kept;
}

}  // namespace

TextLayout TextLayout::Compute(std::string_view text, const TextLayoutSettings& settings,
                               FontMetrics& metrics) {
    TextLayout layout;
    const auto characters = DecodeStyledText(text, settings.richText);
    const float size =
        settings.bestFit ? ChooseBestFitSize(characters, settings, metrics) : settings.fontSize;
    layout.fontSize = size;
    // Written as a negation so that NaN also stops here, with nothing but `fontSize` filled in.
    if (!(size > 0)) return layout;

    const Measured measured(characters, settings, size, metrics);
    const VerticalMetrics vertical = MeasureVertical(settings, size, metrics);
    layout.lineHeight = vertical.lineHeight;
    layout.lineAdvance = vertical.lineAdvance;
    layout.ascent = metrics.Ascent(settings.font, size);
    layout.descent = metrics.Descent(settings.font, size);

    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const auto spans = BreakLines(measured, wrap, settings.rectSize.x);
    const std::size_t kept = KeptLineCount(spans.size(), settings, vertical);
    layout.truncated = kept < spans.size();

    const float blockHeight = vertical.BlockHeight(kept);
    const float verticalFraction = VerticalFraction(settings.alignment);
    const float horizontalFraction = HorizontalFraction(settings.alignment);
    // With y upwards, a block 40 high in a rectangle of 100 gets its top at 100 for upper, 50 + 20
    // = 70 for middle and 40 for lower, where its bottom rests on 0.
    const float top = verticalFraction * settings.rectSize.y + (1 - verticalFraction) * blockHeight;
    float widest = 0;

    layout.lines.reserve(kept);
    layout.glyphs.reserve(characters.size());
    for (std::size_t lineIndex = 0; lineIndex < kept; ++lineIndex) {
        const LineSpan& span = spans[lineIndex];
        TextLine line;
        line.width = span.width;
        // Goes negative when a line is wider than the rectangle: 120 in 100, centered, starts at
        // -10 and overhangs both sides equally.
        line.x = (settings.rectSize.x - span.width) * horizontalFraction;
        line.baseline = top - vertical.baselineFromTop - static_cast<float>(lineIndex) * vertical.lineAdvance;
        line.firstGlyph = layout.glyphs.size();
        float pen = line.x;
        for (std::size_t i = span.begin; i < span.end; ++i) {
            const StyledCharacter& character = characters[i];
            if (IsIgnored(character.codePoint)) continue;
            layout.glyphs.push_back({character.codePoint,
                                     {pen, line.baseline},
                                     measured.advances[i],
                                     measured.styles[i],
                                     character.color,
                                     character.byteOffset});
            pen += measured.advances[i];
        }
        // Taken from the glyph list rather than the span's length, which may include a skipped
        // "\r".
        line.glyphCount = layout.glyphs.size() - line.firstGlyph;
        widest = std::max(widest, line.width);
        layout.lines.push_back(line);
    }
    layout.size = {widest, blockHeight};
    return layout;
}

// Measures at `fontSize` even when best fit is on; the 0 passed as width is ignored without
// wrapping.
float TextLayout::PreferredWidth(std::string_view text, const TextLayoutSettings& settings,
                                 FontMetrics& metrics) {
    const auto characters = DecodeStyledText(text, settings.richText);
    const Measured measured(characters, settings, settings.fontSize, metrics);
    float widest = 0;
    for (const LineSpan& line : BreakLines(measured, false, 0)) widest = std::max(widest, line.width);
    return widest;
}

// Empty text still needs one line height, because BreakLines returns one line for it. Neither best
// fit nor vertical truncation plays a part.
float TextLayout::PreferredHeight(std::string_view text, const TextLayoutSettings& settings,
                                  FontMetrics& metrics) {
    const auto characters = DecodeStyledText(text, settings.richText);
    const Measured measured(characters, settings, settings.fontSize, metrics);
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const auto lines = BreakLines(measured, wrap, settings.rectSize.x);
    return MeasureVertical(settings, settings.fontSize, metrics).BlockHeight(lines.size());
}

}  // namespace Engine
