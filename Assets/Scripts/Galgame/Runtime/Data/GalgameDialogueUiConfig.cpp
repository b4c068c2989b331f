/*
 * Loads the dialogue box layout through the shared JSON loader and repairs values that cannot be
 * laid out. Load passes its path and warning texts to LoadJsonConfig, which runs WithDefaults only
 * on a record it could read. In the other outcomes it takes CreateDefault, whose values are the
 * member initialisers themselves.
 */
#include "Galgame/Runtime/Data/GalgameDialogueUiConfig.h"

#include <algorithm>

#include "Engine/Core/Text.h"
#include "Galgame/Runtime/Data/GalgameJsonConfigLoader.h"

namespace GalgameFramework {

namespace {

constexpr GalgameJsonConfigFile ConfigFile{
    GalgameDialogueUiConfig::DefaultResourcePath,
    "Missing dialogue UI config at Resources/{0}.json. Runtime defaults will be used.",
    "Failed to parse dialogue UI config Resources/{0}.json. {1}",
};

template <class T>
void ReplaceUnlessPositive(T& value, T fallback) {
    // Written as a negation so that NaN, which fails every comparison, is replaced too.
    if (!(value > 0)) value = fallback;
}

void ReplaceIfBlank(std::string& value, const std::string& fallback) {
    if (Engine::IsNullOrWhiteSpace(value)) value = fallback;
}

}  // namespace

GalgameDialogueUiConfig GalgameDialogueUiConfig::Load(std::string_view resourcePath) {
    return LoadJsonConfig<GalgameDialogueUiConfig>(resourcePath, ConfigFile);
}

GalgameDialogueUiConfig GalgameDialogueUiConfig::CreateDefault() {
    return {};
}

GalgameDialogueUiConfig& GalgameDialogueUiConfig::WithDefaults() {
    const GalgameDialogueUiConfig defaults;
    ReplaceIfBlank(dialogueFrameResourcePath, defaults.dialogueFrameResourcePath);
    ReplaceIfBlank(namePlateResourcePath, defaults.namePlateResourcePath);
    ReplaceUnlessPositive(dialoguePanelHeight, defaults.dialoguePanelHeight);
    // Zero is a legal inset, so only a negative one falls back to 120.
    if (dialoguePanelHorizontalInset < 0)
        dialoguePanelHorizontalInset = defaults.dialoguePanelHorizontalInset;
    fallbackPanelAlpha = std::clamp(fallbackPanelAlpha, 0.0f, 1.0f);
    ReplaceUnlessPositive(namePlateWidth, defaults.namePlateWidth);
    ReplaceUnlessPositive(namePlateHeight, defaults.namePlateHeight);
    // Needs the width repaired first: a width of -5 has become 190 by now, so a maximum of 100 is
    // raised to 190 and never lies below the width.
    namePlateMaxWidth = std::max(namePlateMaxWidth, namePlateWidth);
    ReplaceUnlessPositive(speakerFontSize, defaults.speakerFontSize);
    ReplaceUnlessPositive(actionRootHeight, defaults.actionRootHeight);
    actionPaddingLeft = std::max(actionPaddingLeft, 0);
    actionPaddingRight = std::max(actionPaddingRight, 0);
    return *this;
}

}  // namespace GalgameFramework
