#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "Engine/Core/RecordJson.h"

namespace GalgameFramework {

// The layout of the story screen's dialogue box: its size, frame picture and fallback colour, the speaker
// name plate, the body text margins with and without a portrait, and the row of action buttons.
// Lengths are canvas units.
struct GalgameDialogueUiConfig {
    static constexpr std::string_view DefaultResourcePath = "Galgame/Config/DialogueUiConfig";

    std::string configVersion = "1";
    std::string dialogueFrameResourcePath = "Galgame/UI/dialogue_frame";
    std::string namePlateResourcePath = "Galgame/UI/name_plate";
    float dialoguePanelHeight = 300;
    float dialoguePanelHorizontalInset = 120;
    float fallbackPanelAlpha = 0.62f;
    float namePlateX = 340;
    float namePlateY = -32;
    float namePlateWidth = 190;
    float namePlateHeight = 54;
    float namePlateTextInsetX = 16;
    float namePlateTextInsetY = 4;
    // When set, the name plate grows from `namePlateWidth` to fit the speaker's name at its full size, up
    // to `namePlateMaxWidth`; a name wider still shrinks to fit.
    bool namePlateFitsText = false;
    float namePlateMaxWidth = 420;
    int speakerFontSize = 28;
    float bodyLeftWithPortrait = 430;
    float bodyLeftWithoutPortrait = 220;
    float bodyBottom = 88;
    float bodyRight = 120;
    float bodyTop = 112;
    float actionRootY = 20;
    float actionRootHeight = 46;
    int actionPaddingLeft = 260;
    int actionPaddingRight = 90;
    float actionSpacing = 110;
    // 【跳过】 starts skip mode (off: it advances once, as a click on the box does).
    bool skipButtonStartsSkipMode = false;
    // A small still mark at the box's bottom right while a whole line waits for an advance.
    bool showContinueMark = false;

    // Loads the config at `resourcePath` (blank: the default path); never fails, falling back to the
    // constructor defaults.
    static GalgameDialogueUiConfig Load(std::string_view resourcePath);

    static GalgameDialogueUiConfig CreateDefault();

    // Replaces blank picture paths and out-of-range sizes by their defaults, clamps the alpha and raises
    // negative paddings to 0.
    GalgameDialogueUiConfig& WithDefaults();

    bool operator==(const GalgameDialogueUiConfig&) const = default;

    static constexpr auto Fields() {
        using C = GalgameDialogueUiConfig;
        return std::tuple{
            Engine::Field("configVersion", &C::configVersion),
            Engine::Field("dialogueFrameResourcePath", &C::dialogueFrameResourcePath),
            Engine::Field("namePlateResourcePath", &C::namePlateResourcePath),
            Engine::Field("dialoguePanelHeight", &C::dialoguePanelHeight),
            Engine::Field("dialoguePanelHorizontalInset", &C::dialoguePanelHorizontalInset),
            Engine::Field("fallbackPanelAlpha", &C::fallbackPanelAlpha),
            Engine::Field("namePlateX", &C::namePlateX),
            Engine::Field("namePlateY", &C::namePlateY),
            Engine::Field("namePlateWidth", &C::namePlateWidth),
            Engine::Field("namePlateHeight", &C::namePlateHeight),
            Engine::Field("namePlateTextInsetX", &C::namePlateTextInsetX),
            Engine::Field("namePlateTextInsetY", &C::namePlateTextInsetY),
            Engine::Field("namePlateFitsText", &C::namePlateFitsText),
            Engine::Field("namePlateMaxWidth", &C::namePlateMaxWidth),
            Engine::Field("speakerFontSize", &C::speakerFontSize),
            Engine::Field("bodyLeftWithPortrait", &C::bodyLeftWithPortrait),
            Engine::Field("bodyLeftWithoutPortrait", &C::bodyLeftWithoutPortrait),
            Engine::Field("bodyBottom", &C::bodyBottom),
            Engine::Field("bodyRight", &C::bodyRight),
            Engine::Field("bodyTop", &C::bodyTop),
            Engine::Field("actionRootY", &C::actionRootY),
            Engine::Field("actionRootHeight", &C::actionRootHeight),
            Engine::Field("actionPaddingLeft", &C::actionPaddingLeft),
            Engine::Field("actionPaddingRight", &C::actionPaddingRight),
            Engine::Field("actionSpacing", &C::actionSpacing),
            Engine::Field("skipButtonStartsSkipMode", &C::skipButtonStartsSkipMode),
            Engine::Field("showContinueMark", &C::showContinueMark),
        };
    }
};

}  // namespace GalgameFramework
