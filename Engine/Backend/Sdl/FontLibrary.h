#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "Engine/Backend/Sdl/DefaultFontLocator.h"
#include "Engine/Backend/Sdl/FontFace.h"
#include "Engine/Backend/Sdl/SdlLibraries.h"
#include "Engine/Text/Font.h"

namespace Engine::Sdl {

// Opens the faces text is drawn and measured with. A null font, the built-in default font and a font
// whose file does not open (one warning per file) all give the built-in default font, found on the
// system by fontconfig. Bold and italic come from the default font's own bold face where there is one,
// otherwise SDL2_ttf synthesises them.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face for text in `font` and `style`; null only when not even the default font can be opened.
    FontFace* Resolve(const Font* font, FontStyle style);

    // The face that draws `codePoint` for text resolved to `face`: `face` itself when it has the glyph,
    // otherwise the default font in the same style when that has it, otherwise `face` (its missing-glyph
    // box).
    FontFace* FaceForGlyph(FontFace* face, FontStyle style, char32_t codePoint);

    FontFace* DefaultFace(FontStyle style);

    // The file the default font was found in (looked up on first need); nullopt when there is none.
    std::optional<SystemFace> DefaultFontFile() {
        LocateDefaultFont();
        return defaultRegular;
    }

private:
    struct ResolvedFont {
        std::filesystem::path file;
        int faceIndex = 0;
        bool builtinDefault = false;
        FontFace* face = nullptr;
    };

    FontFace* OpenFace(const std::filesystem::path& file, int faceIndex, int ttfStyle);
    FontFace* ResolveUncached(const Font* font, FontStyle style);
    void LocateDefaultFont();

    SdlLibraries libraries;
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<FontFace>> faces;
    std::set<std::tuple<std::string, int, int>> failedFaces;
    std::set<std::pair<std::string, int>> reportedFiles;
    std::map<std::pair<const Font*, FontStyle>, ResolvedFont> resolved;
    std::optional<SystemFace> defaultRegular;
    std::optional<std::optional<SystemFace>> defaultBold;  // looked up on first need
    bool defaultLocated = false;
    bool reportedNoDefault = false;
    int nextFaceId = 1;
};

}  // namespace Engine::Sdl
