#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"

namespace GalgameFramework {

// Where the story player's material lies and the few limits that apply. Authored as a config record asset;
// nothing changes it at run time.
struct GalgameConfig {
    // The resource path of the record asset that a game ships.
    static constexpr std::string_view DefaultAssetPath = "Galgame/Config/DefaultGalgameConfig";

    std::string defaultScriptResourcePath = "Galgame/Scripts/demo";
    std::string startLabel = "start";
    std::string backgroundResourcePath = "Galgame/Backgrounds";
    std::string characterResourcePath = "Galgame/Characters";
    std::string cgResourcePath = "Galgame/CG";
    std::string characterPresentationConfigPath = "Galgame/Config/CharacterPortraitConfig";
    std::string hotspotPresentationConfigPath = "Galgame/Config/HotspotConfig";
    std::string collectionConfigPath = "Galgame/Config/CollectionConfig";
    std::string dialogueUiConfigPath = "Galgame/Config/DialogueUiConfig";
    std::string bgmResourcePath = "Galgame/Audio/BGM";
    std::string sfxResourcePath = "Galgame/Audio/SFX";
    // Resource path of the opening animation manifest asset; empty for none.
    std::string openingAnimationManifest;
    float defaultLettersPerSecond = 45;
    // The line under every ending card's title; empty: none.
    std::string endingCardSubtitle = "敬请期待";
    // When set, `@cg`, `@char`, `@hide` and `@clear` that arrive while a background fades to black wait
    // for the black, so the new stage appears with the new background.
    bool holdStageChangesWhileDarkening = false;
    // When set, a stage change or a wait that runs after a line empties the dialogue box (text, name plate,
    // portrait) until the next line.
    bool clearDialogueOnStageChange = false;
    // The game's name as the window's title (empty: "Galgame") and the resource path of the window's icon
    // picture (empty: none).
    std::string windowTitle;
    std::string windowIconResourcePath;
    // When set, the buttons the story screen builds with no visual transition (hotspots with a picture,
    // the collection's yes/no buttons) take these tints while hovered and pressed.
    bool tintPlainButtons = false;
    Engine::Color plainButtonHighlightedTint{0.88f, 0.88f, 0.88f, 1};
    Engine::Color plainButtonPressedTint{0.7f, 0.7f, 0.7f, 1};
    // When set, a dialogue line leaves the other characters on stage where they stand, tinted with
    // `otherCharactersTint` (white: not dimmed), and the speaker stays at its own place, on top and untinted.
    // Off: the speaker is left alone on stage at its focus position.
    bool keepOtherCharactersOnStage = false;
    Engine::Color otherCharactersTint{1, 1, 1, 1};
    // The code lock (`@inputinline`): one digit box per rectangle, in digit order, as (x, y, width,
    // height) fractions of the lock picture from its bottom-left corner; their number is the number of
    // digits the lock takes. With `showInlineInputPrompt` the prompt is shown at `inlineInputPromptRect`.
    std::vector<Engine::Rect> inlineInputDigitRects{{0.112f, 0.7f, 0.108f, 0.17f},
                                                    {0.29f, 0.7f, 0.108f, 0.17f},
                                                    {0.452f, 0.7f, 0.108f, 0.17f},
                                                    {0.63f, 0.7f, 0.108f, 0.17f}};
    bool showInlineInputPrompt = false;
    Engine::Rect inlineInputPromptRect{0.08f, 0.935f, 0.84f, 0.06f};
    // Music keys (in the music folder) played on the title screen and on the map; empty: no music.
    std::string titleMusicKey;
    std::string mapMusicKey;
    std::int32_t maxHistoryLines = 120;
    // Carried for authors; nothing reads the last three.
    std::int32_t maxSaveSlots = 12;
    Engine::Color dialoguePanelColor{0, 0, 0, 0.72f};
    Engine::Color choiceButtonColor{1, 1, 1, 0.92f};
    // When on, a slot whose file cannot be read shows as "存档损坏" on the load pages and its card does
    // nothing; when off, such a slot reads as on the pages' defaults.
    bool markUnreadableSaveSlots = false;
    // Loading a save plays the music it was saved with (off: the music playing goes on).
    bool loadRestoresSavedMusic = false;
    // A click, Space or Escape ends the opening animation; during the ending card it moves on to the hold.
    bool skippableOpeningsAndEndings = false;
    // Saving over an occupied slot asks first, and 【存档】【读取】 look disabled while the modal input
    // blocker covers them.
    bool askBeforeOverwriteAndDimCoveredSaveButtons = false;
    // Developer mode (also `galgame --dev`): edits of the scripts and configs reload in place, warnings show
    // as toasts, Shift+R reloads and F3 shows the current line, variables and stage.
    bool developerMode = false;

    // A new record holding exactly the defaults above.
    static std::shared_ptr<GalgameConfig> CreateRuntimeDefault();

    // The record asset at `resourcePath` in the current resource store (missing keys keep their defaults);
    // nullptr when there is none, silently, or when it does not read, with a warning naming the file.
    static std::shared_ptr<GalgameConfig> LoadAsset(std::string_view resourcePath = DefaultAssetPath);

    // The shipped asset, else the defaults: always a record.
    static std::shared_ptr<GalgameConfig> LoadOrDefault();

    static constexpr auto Fields() {
        return std::tuple{
            Engine::Field("defaultScriptResourcePath", &GalgameConfig::defaultScriptResourcePath),
            Engine::Field("startLabel", &GalgameConfig::startLabel),
            Engine::Field("backgroundResourcePath", &GalgameConfig::backgroundResourcePath),
            Engine::Field("characterResourcePath", &GalgameConfig::characterResourcePath),
            Engine::Field("cgResourcePath", &GalgameConfig::cgResourcePath),
            Engine::Field("characterPresentationConfigPath", &GalgameConfig::characterPresentationConfigPath),
            Engine::Field("hotspotPresentationConfigPath", &GalgameConfig::hotspotPresentationConfigPath),
            Engine::Field("collectionConfigPath", &GalgameConfig::collectionConfigPath),
            Engine::Field("dialogueUiConfigPath", &GalgameConfig::dialogueUiConfigPath),
            Engine::Field("bgmResourcePath", &GalgameConfig::bgmResourcePath),
            Engine::Field("sfxResourcePath", &GalgameConfig::sfxResourcePath),
            Engine::Field("openingAnimationManifest", &GalgameConfig::openingAnimationManifest),
            Engine::Field("defaultLettersPerSecond", &GalgameConfig::defaultLettersPerSecond),
            Engine::Field("endingCardSubtitle", &GalgameConfig::endingCardSubtitle),
            Engine::Field("holdStageChangesWhileDarkening", &GalgameConfig::holdStageChangesWhileDarkening),
            Engine::Field("clearDialogueOnStageChange", &GalgameConfig::clearDialogueOnStageChange),
            Engine::Field("windowTitle", &GalgameConfig::windowTitle),
            Engine::Field("windowIconResourcePath", &GalgameConfig::windowIconResourcePath),
            Engine::Field("tintPlainButtons", &GalgameConfig::tintPlainButtons),
            Engine::Field("plainButtonHighlightedTint", &GalgameConfig::plainButtonHighlightedTint),
            Engine::Field("plainButtonPressedTint", &GalgameConfig::plainButtonPressedTint),
            Engine::Field("keepOtherCharactersOnStage", &GalgameConfig::keepOtherCharactersOnStage),
            Engine::Field("otherCharactersTint", &GalgameConfig::otherCharactersTint),
            Engine::Field("inlineInputDigitRects", &GalgameConfig::inlineInputDigitRects),
            Engine::Field("showInlineInputPrompt", &GalgameConfig::showInlineInputPrompt),
            Engine::Field("inlineInputPromptRect", &GalgameConfig::inlineInputPromptRect),
            Engine::Field("titleMusicKey", &GalgameConfig::titleMusicKey),
            Engine::Field("mapMusicKey", &GalgameConfig::mapMusicKey),
            Engine::Field("maxHistoryLines", &GalgameConfig::maxHistoryLines),
            Engine::Field("maxSaveSlots", &GalgameConfig::maxSaveSlots),
            Engine::Field("dialoguePanelColor", &GalgameConfig::dialoguePanelColor),
            Engine::Field("choiceButtonColor", &GalgameConfig::choiceButtonColor),
            Engine::Field("markUnreadableSaveSlots", &GalgameConfig::markUnreadableSaveSlots),
            Engine::Field("loadRestoresSavedMusic", &GalgameConfig::loadRestoresSavedMusic),
            Engine::Field("skippableOpeningsAndEndings", &GalgameConfig::skippableOpeningsAndEndings),
            Engine::Field("askBeforeOverwriteAndDimCoveredSaveButtons",
                          &GalgameConfig::askBeforeOverwriteAndDimCoveredSaveButtons),
            Engine::Field("developerMode", &GalgameConfig::developerMode),
        };
    }
};

}  // namespace GalgameFramework
