#include "Engine/Text/Font.h"

namespace Engine {
namespace {

HeadlessFontMetrics headlessMetrics;
FontMetrics* currentMetrics = &headlessMetrics;

}  // namespace

FontPtr BuiltinDefaultFont() {
    static const FontPtr font = [] {
        auto made = std::make_shared<Font>();
        made->name = "Default";
        made->builtinDefault = true;
        return made;
    }();
    return font;
}

FontMetrics& FontMetrics::Current() { return *currentMetrics; }

void FontMetrics::SetCurrent(FontMetrics* metrics) { currentMetrics = metrics != nullptr ? metrics : &headlessMetrics; }

float HeadlessFontMetrics::Advance(const Font*, float size, FontStyle, char32_t codePoint) {
    if (codePoint == U'\n') return 0;
    return IsWideCharacter(codePoint) ? size : size * 0.5f;
}

bool IsWideCharacter(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace Engine
