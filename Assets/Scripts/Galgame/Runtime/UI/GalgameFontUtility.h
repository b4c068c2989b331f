#pragma once

#include <string_view>

#include "Engine/Text/Font.h"
#include "Galgame/Runtime/UI/GalgameFontRole.h"

namespace Engine {
class Text;
}

namespace GalgameFramework {

// The game's fonts by role, loaded from the resource store once per role and shared by every scene for the
// life of the process. A missing font file falls back to the built-in default font, with one warning per
// role. Every text node of the game gets its font through `Apply`.
class GalgameFontUtility {
public:
    static constexpr std::string_view RegularFontPath = "Galgame/Fonts/dialogue_regular";
    static constexpr std::string_view BoldFontPath = "Galgame/Fonts/dialogue_bold";
    static constexpr std::string_view HeavyFontPath = "Galgame/Fonts/dialogue_heavy";

    GalgameFontUtility() = delete;

    // The font of `role`: Bold and Heavy their own, every other value the regular font.
    static Engine::FontPtr GetFont(GalgameFontRole role);

    // Gives `text` the font of `role` (when one came back), normal style and `lineSpacing`. The weight of
    // bold and heavy text comes from the font file alone, never from a synthetic bold style.
    static void Apply(Engine::Text* text, GalgameFontRole role, float lineSpacing);

    // Makes `text` fit its rectangle: at `size` when the text fits, else shrunk by whole sizes down to
    // `minSize`, and below that clipped to the lines that fit inside the rectangle. Never grows the text.
    static void FitInside(Engine::Text* text, float size, float minSize);

    // Empties the three cache slots. The game never calls this (the cache lives as long as the process);
    // tests do, to start from a known state.
    static void ForgetCachedFontsForTests();

private:
    static Engine::FontPtr LoadFont(std::string_view path);
};

}  // namespace GalgameFramework
