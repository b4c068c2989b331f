#include "Engine/Backend/Sdl/DefaultFontLocator.h"

#if GALGAME_HAVE_FONTCONFIG

#include <fontconfig/fontconfig.h>

#include <string>

#include "Engine/Core/Text.h"

namespace Engine::Sdl {
namespace {

// Characters the default font must draw: a common ideograph, an ideographic full stop and a Latin letter.
constexpr FcChar32 RequiredCharacters[] = {0x4E2D, 0x3002, 'A'};

bool IsFileTtfOpens(const std::string& file) {
    const std::string lower = ToLowerAscii(file);
    return lower.ends_with(".ttf") || lower.ends_with(".otf") || lower.ends_with(".ttc") ||
           lower.ends_with(".otc");
}

bool CoversRequiredCharacters(FcPattern* font) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch || charset == nullptr)
        return false;
    for (FcChar32 c : RequiredCharacters) {
        if (!FcCharSetHasChar(charset, c)) return false;
    }
    return true;
}

std::optional<SystemFace> FaceOf(FcPattern* font, bool bold) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return std::nullopt;
    const std::string path = reinterpret_cast<const char*>(file);
    if (!IsFileTtfOpens(path) || !CoversRequiredCharacters(font)) return std::nullopt;
    if (bold) {
        int weight = FC_WEIGHT_REGULAR;
        if (FcPatternGetInteger(font, FC_WEIGHT, 0, &weight) != FcResultMatch ||
            weight < FC_WEIGHT_DEMIBOLD) {
            return std::nullopt;
        }
    }
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return SystemFace{path, index};
}

// Fontconfig keeps its configuration for the life of the process; it is released at exit.
struct FontconfigSession {
    bool started = false;
    ~FontconfigSession() {
        if (started) FcFini();
    }
};

bool StartFontconfig() {
    static FontconfigSession session;
    if (!session.started) session.started = FcInit() == FcTrue;
    return session.started;
}

}  // namespace

std::optional<SystemFace> FindDefaultFont(bool bold) {
    if (!StartFontconfig()) return std::nullopt;
    FcConfig* config = FcConfigGetCurrent();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    // The sorted list, best first: the first face that really covers Chinese wins, so a system whose
    // preferred sans font lacks CJK still finds its CJK font further down.
    std::optional<SystemFace> found;
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    if (sorted != nullptr) {
        for (int i = 0; i < sorted->nfont && !found; ++i) {
            FcPattern* font = FcFontRenderPrepare(config, pattern, sorted->fonts[i]);
            if (font == nullptr) continue;
            found = FaceOf(font, bold);
            FcPatternDestroy(font);
        }
        FcFontSetDestroy(sorted);
    }
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace Engine::Sdl

#endif  // GALGAME_HAVE_FONTCONFIG
