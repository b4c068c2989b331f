/*
 * Turns a font and style into an open face by way of three stores: resolved faces by font object
 * and style, open faces by file, face index and style bits, and a record of the faces that failed
 * to open. A request its own file cannot meet falls through to the default font, whose location is
 * looked up once. The library keeps every face it opens, so the pointers it hands out last as long
 * as it does.
 */
#include "Engine/Backend/Sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"

namespace Engine::Sdl {
namespace {

bool IsBold(FontStyle style) {
    return style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
}
bool IsItalic(FontStyle style) {
    return style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
}

int TtfStyle(bool bold, bool italic) {
    return (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
}

}  // namespace

FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

void FontLibrary::LocateDefaultFont() {
    if (defaultLocated) return;
    // Set before the search, so a search that finds nothing is not repeated either.
    defaultLocated = true;
    defaultRegular = FindDefaultFont(false);
}

FontFace* FontLibrary::OpenFace(const std::filesystem::path& file, int faceIndex, int ttfStyle) {
    auto key = std::make_tuple(file.string(), faceIndex, ttfStyle);
    if (auto found = faces.find(key); found != faces.end()) return found->second.get();
    // A face that failed to open is not tried again. Nothing is recorded while the font library is
    // not ready, so the same request can still succeed later.
    if (failedFaces.contains(key) || !SdlLibraries::FontsReady()) return nullptr;
    auto face = FontFace::Open(file, faceIndex, ttfStyle, nextFaceId);
    if (!face) {
        failedFaces.insert(key);
        // The style is left out of this key, so a file that fails in regular and then in bold is
        // reported once.
        if (reportedFiles.emplace(file.string(), faceIndex).second) {
            Log::Warning(Format("Could not open font {0} (face {1}): {2}. Using the built-in default font.",
                                file.string(), faceIndex, face.error()));
        }
        return nullptr;
    }
    ++nextFaceId;
    FontFace* opened = face->get();
    faces.emplace(std::move(key), std::move(*face));
    return opened;
}

FontFace* FontLibrary::DefaultFace(FontStyle style) {
    LocateDefaultFont();
    if (!defaultRegular) {
        if (!reportedNoDefault) {
            reportedNoDefault = true;
            Log::Error(
                "No Chinese sans-serif font was found on this system (fontconfig, lang zh-cn); text is not "
                "drawn. Install fonts-noto-cjk.");
        }
        return nullptr;
    }
    const bool italic = IsItalic(style);
    if (IsBold(style)) {
        // The outer optional tells whether the search has run, the inner one whether it found a
        // face.
        if (!defaultBold) defaultBold = FindDefaultFont(true);
        if (*defaultBold) {
            // The bold bit is left off because this face was looked up as bold; setting it would
            // make SDL2_ttf thicken the strokes again.
            if (FontFace* face =
                    OpenFace((*defaultBold)->file, (*defaultBold)->faceIndex, TtfStyle(false, italic))) {
                return face;
            }
        }
    }
    FontFace* face =
        OpenFace(defaultRegular->file, defaultRegular->faceIndex, TtfStyle(IsBold(style), italic));
    if (face == nullptr && !reportedNoDefault) {
        reportedNoDefault = true;
        Log::Error(Format("The built-in default font {0} does not open; text is not drawn.",
                          defaultRegular->file.string()));
    }
    return face;
}

FontFace* FontLibrary::ResolveUncached(const Font* font, FontStyle style) {
    if (font == nullptr || font->builtinDefault || font->file.empty()) return DefaultFace(style);
    if (FontFace* face = OpenFace(font->file, font->faceIndex, TtfStyle(IsBold(style), IsItalic(style)))) {
        return face;
    }
    return DefaultFace(style);
}

FontFace* FontLibrary::Resolve(const Font* font, FontStyle style) {
    // Cached by the font object; the file is compared too, so a new font at a freed font's address is
    // not mistaken for it.
    auto& entry = resolved[{font, style}];
    const bool builtin = font == nullptr || font->builtinDefault;
    // An entry without a face never matches, so a font that resolved to nothing is resolved again
    // on the next call.
    if (entry.face != nullptr && entry.builtinDefault == builtin &&
        (font == nullptr || (entry.faceIndex == font->faceIndex && entry.file == font->file))) {
        return entry.face;
    }
    entry.face = ResolveUncached(font, style);
    entry.builtinDefault = builtin;
    entry.file = font != nullptr ? font->file : std::filesystem::path();
    entry.faceIndex = font != nullptr ? font->faceIndex : 0;
    return entry.face;
}

FontFace* FontLibrary::FaceForGlyph(FontFace* face, FontStyle style, char32_t codePoint) {
    if (face == nullptr || face->Provides(codePoint)) return face;
    FontFace* fallback = DefaultFace(style);
    if (fallback != nullptr && fallback != face && fallback->Provides(codePoint)) return fallback;
    return face;
}

}  // namespace Engine::Sdl
