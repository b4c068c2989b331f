/*
 * Supplies the fallbacks of text measurement: one shared default font, and fixed-proportion
 * metrics for when no others are installed. Layout asks `FontMetrics::Current()` for widths, and
 * the headless metrics work them out from the size and the code point alone, ignoring font and
 * style.
 */
#include "Engine/Text/Font.h"

#include <algorithm>
#include <iterator>

namespace Engine {
namespace {

HeadlessFontMetrics headlessMetrics;

// Symbols and punctuation of ambiguous East Asian width that the CJK fonts the game uses draw one em wide,
// so that headless layout places them where the window will.
bool IsFullWidthInCjkFonts(char32_t c) {
    static constexpr char32_t singles[] = {0x00A7, 0x00B1, 0x00B7, 0x00D7, 0x00F7, 0x2014,
                                           0x2015, 0x2016, 0x2018, 0x2019, 0x201C, 0x201D,
                                           0x2025, 0x2026, 0x2030, 0x203B, 0x2103, 0x2116};
    return std::find(std::begin(singles), std::end(singles), c) != std::end(singles) ||
           (c >= 0x2190 && c <= 0x2199) || (c >= 0x2460 && c <= 0x24FF) || (c >= 0x2500 && c <= 0x26FF);
}

}  // namespace

FontPtr BuiltinDefaultFont() {
    // Built on the first call, once even if threads race for it; later calls share the same
    // object.
    static const FontPtr font = [] {
        auto made = std::make_shared<Font>();
        made->name = "Default";
        made->builtinDefault = true;
        return made;
    }();
    return font;
}

FontMetrics& FontMetrics::Current() {
    return ScopedCurrent<FontMetrics>::InstalledOr(headlessMetrics);
}

float HeadlessFontMetrics::Advance(const Font*, float size, FontStyle, char32_t codePoint) {
    if (codePoint == U'\n') return 0;
    // At size 40, U+4E00 advances 40 and 'A' 20. U+2026 lies outside the wide ranges but is among
    // the listed symbols, so it advances 40 too.
    return IsWideCharacter(codePoint) || IsFullWidthInCjkFonts(codePoint) ? size : size * 0.5f;
}

bool IsWideCharacter(char32_t c) {
    // The gaps matter: half-width katakana from U+FF61 fall between two ranges and so keep half an
    // em.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace Engine
