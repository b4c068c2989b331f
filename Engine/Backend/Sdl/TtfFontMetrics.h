#pragma once

#include "Engine/Backend/Sdl/FontLibrary.h"
#include "Engine/Text/Font.h"

namespace Engine::Sdl {

// Real glyph measurements for text layout, from the faces SDL2_ttf opens. Where no face opens at all the
// headless proportions stand in, so layout still works.
class TtfFontMetrics : public FontMetrics {
public:
    explicit TtfFontMetrics(FontLibrary& fonts) : fonts(fonts) {}

    float Advance(const Font* font, float size, FontStyle style, char32_t codePoint) override;
    float Ascent(const Font* font, float size) override;
    float Descent(const Font* font, float size) override;
    float LineHeight(const Font* font, float size) override;

private:
    FontLibrary& fonts;
    HeadlessFontMetrics fallback;
};

}  // namespace Engine::Sdl
