#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Core/ScopedCurrent.h"

namespace Engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// A font face: a font file of the resource store, or the built-in default font found on the system.
struct Font {
    std::string resourcePath;    // empty for the built-in default font
    std::filesystem::path file;  // the file the backend opens; empty when none was found
    int faceIndex = 0;           // face within a collection (.ttc)
    std::string name;
    bool builtinDefault = false;
};

using FontPtr = std::shared_ptr<const Font>;

// The built-in default font as a font object, for code that must hand out some font when a font file is
// missing: one shared instance, drawn with the face the backend finds on the system, as a text without a
// font is.
FontPtr BuiltinDefaultFont();

// Glyph measurements the text layout needs, in canvas units for a font size in canvas units.
// The backend measures real glyphs; headless runs use fixed proportions.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float Advance(const Font* font, float size, FontStyle style, char32_t codePoint) = 0;
    virtual float Ascent(const Font* font, float size) = 0;
    virtual float Descent(const Font* font, float size) = 0;  // positive, below the baseline
    virtual float LineHeight(const Font* font, float size) = 0;

    // The metrics text layout uses now: those installed with ScopedCurrent, or else HeadlessFontMetrics.
    static FontMetrics& Current();
};

// Fixed proportions: wide (CJK, full-width) characters, and the symbols and punctuation that CJK fonts draw
// one em wide (×, …, “ ”, ‘ ’, ·, arrows, shapes), advance one em; others half an em.
class HeadlessFontMetrics : public FontMetrics {
public:
    float Advance(const Font* font, float size, FontStyle style, char32_t codePoint) override;
    float Ascent(const Font*, float size) override { return size * 0.88f; }
    float Descent(const Font*, float size) override { return size * 0.12f; }
    float LineHeight(const Font*, float size) override { return size * 1.15f; }
};

// True for characters drawn one em wide: CJK ideographs, kana, hangul, CJK punctuation, full-width forms.
bool IsWideCharacter(char32_t codePoint);

}  // namespace Engine
