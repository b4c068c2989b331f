/*
 * Gives text nodes their font by role. `Apply` takes the font from `GetFont`, which fills one of
 * three shared slots through `LoadFont` when a role is first needed and afterwards returns what
 * the slot holds. `FitInside` touches only size and overflow, so it can run before or after
 * `Apply` on the same text.
 */
#include "Galgame/Runtime/UI/GalgameFontUtility.h"

#include <algorithm>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/UI/Text.h"

namespace GalgameFramework {
namespace {

// Process-wide cache slots, filled on first need.
Engine::FontPtr regularFont;
Engine::FontPtr boldFont;
Engine::FontPtr heavyFont;

}  // namespace

Engine::FontPtr GalgameFontUtility::GetFont(GalgameFontRole role) {
    Engine::FontPtr* slot = &regularFont;
    std::string_view path = RegularFontPath;
    if (role == GalgameFontRole::Bold) {
        slot = &boldFont;
        path = BoldFontPath;
    } else if (role == GalgameFontRole::Heavy) {
        slot = &heavyFont;
        path = HeavyFontPath;
    }
    // The fallback is cached too, so a missing file is reported once per role.
    if (*slot == nullptr) *slot = LoadFont(path);
    return *slot;
}

void GalgameFontUtility::Apply(Engine::Text* text, GalgameFontRole role, float lineSpacing) {
    if (text == nullptr) return;
    // Without a font the text keeps the one it had; style and line spacing are set either way.
    if (Engine::FontPtr font = GetFont(role)) text->font = std::move(font);
    text->fontStyle = Engine::FontStyle::Normal;
    text->lineSpacing = lineSpacing;
}

void GalgameFontUtility::ForgetCachedFontsForTests() {
    regularFont.reset();
    boldFont.reset();
    heavyFont.reset();
}

Engine::FontPtr GalgameFontUtility::LoadFont(std::string_view path) {
    if (Engine::FontPtr font = Engine::ResourceStore::Current().LoadFont(path)) return font;
    Engine::Log::Warning(
        Engine::Format("Missing galgame font Resources/{0}. Falling back to LegacyRuntime.ttf.", path));
    return Engine::BuiltinDefaultFont();
}

void GalgameFontUtility::FitInside(Engine::Text* text, float size, float minSize) {
    if (text == nullptr) return;
    text->fontSize = size;
    text->resizeTextForBestFit = true;
    text->resizeTextMaxSize = size;
    // The lower bound must not pass the upper one. With `size` 14 and `minSize` 16 both become 14,
    // so the text stays at 14.
    text->resizeTextMinSize = std::min(minSize, size);
    text->horizontalOverflow = Engine::HorizontalWrapMode::Wrap;
    text->verticalOverflow = Engine::VerticalWrapMode::Truncate;
}

}  // namespace GalgameFramework
