/*
 * Each measurement resolves the font to a face and multiplies that face's per-em value by the
 * size, so results grow linearly with size; when no face resolves, the fallback metrics answer
 * instead.
 */
#include "Engine/Backend/Sdl/TtfFontMetrics.h"

namespace Engine::Sdl {

float TtfFontMetrics::Advance(const Font* font, float size, FontStyle style, char32_t codePoint) {
    FontFace* face = fonts.Resolve(font, style);
    if (face == nullptr) return fallback.Advance(font, size, style, codePoint);
    // FaceForGlyph picks the measuring face per code point, so it may differ from the resolved
    // one. An advance of 0.5 em at size 20 gives 10.
    return fonts.FaceForGlyph(face, style, codePoint)->AdvanceEm(codePoint) * size;
}

float TtfFontMetrics::Ascent(const Font* font, float size) {
    FontFace* face = fonts.Resolve(font, FontStyle::Normal);
    return face != nullptr ? face->AscentEm() * size : fallback.Ascent(font, size);
}

float TtfFontMetrics::Descent(const Font* font, float size) {
    FontFace* face = fonts.Resolve(font, FontStyle::Normal);
    return face != nullptr ? face->DescentEm() * size : fallback.Descent(font, size);
}

float TtfFontMetrics::LineHeight(const Font* font, float size) {
    FontFace* face = fonts.Resolve(font, FontStyle::Normal);
    return face != nullptr ? face->LineHeightEm() * size : fallback.LineHeight(font, size);
}

}  // namespace Engine::Sdl
