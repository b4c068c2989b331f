#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Node.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/Data/GalgameCharacterPresentationConfig.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"
#include "Galgame/Runtime/UI/GalgameFontRole.h"

namespace GalgameFramework {

class GalgameRuntimeState;

// The stage behind the dialogue box: the background picture, an optional CG over it, the characters in
// their stage positions, a black overlay through which backgrounds cross-fade, and the ending card that
// closes a chapter. The background image, the CG image and the character layer come from the scene; the
// overlay, the ending card texts and one image per actor are made here when missing.
class GalgameStageView : public Engine::Component {
public:
    static constexpr std::string_view FadeOverlayName = "SceneFade";
    static constexpr std::string_view EndingCardTextName = "EndingCardText";
    static constexpr std::string_view EndingCardSubtitleTextName = "EndingCardSubtitleText";
    static constexpr std::string_view DefaultEndingCardTitle = "第一章目已结束";
    static constexpr std::string_view EndingCardSubtitle = "敬请期待";
    // The plate a background without a picture shows.
    static constexpr Engine::Color EmptyBackgroundColor{0.08f, 0.08f, 0.1f, 1};
    static constexpr float EndingCardFadeSeconds = 0.85f;
    static constexpr float EndingCardTextFadeSeconds = 0.45f;
    static constexpr double MinimumEndingCardHoldSeconds = 0.1;

    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::Image> cgImage;
    Engine::Ref<Engine::Image> fadeOverlayImage;
    Engine::Ref<Engine::Node> characterLayer;
    // Length of a whole background cross-fade: half to black, half to the new picture.
    float sceneFadeDuration = 0.45f;
    // The character box when no stage layout applies.
    Engine::Vector2 centeredCharacterSize{728, 1260};
    float centeredCharacterYOffset = -260;

    // Must come before every other operation. Hides the overlay, the CG and the ending card.
    void Initialize(std::shared_ptr<const GalgameConfig> runtimeConfig,
                    std::shared_ptr<const GalgameCharacterPresentationConfig> characterPresentationConfig);

    // Cross-fades to the background of `resourceKey`; a blank key shows the empty plate at once.
    void ShowBackground(std::string_view resourceKey);
    // Shows the CG of `resourceKey`; a blank or missing one hides the CG.
    void ShowCg(std::string_view resourceKey);
    void HideCg();

    void ShowCharacter(std::string_view actor, std::string_view resourceKey, std::string_view position);
    void HideCharacter(std::string_view actor);
    void ClearCharacters();
    // For a dialogue line: leaves the speaking actor alone on the stage, at its focus position, on top
    // (with the runtime configuration's `keepOtherCharactersOnStage`: the others stay, tinted).
    void FocusCharacter(std::string_view actor);
    // The picture on the actor's image, also while the image is hidden; null when there is none.
    Engine::SpritePtr GetCharacterSprite(std::string_view actor) const;

    // Rebuilds background, CG and characters from the runtime state (null: nothing changes).
    void ApplyState(const GalgameRuntimeState* state);

    // Fades to black, shows the title (or the default title) over the subtitle, holds, then calls
    // `completed` (may be empty). The card stays up, catching every press, until the scene changes.
    void ShowEndingCard(std::string_view text, float holdSeconds, std::function<void()> completed);

    // The actor's image (exact, case-sensitive key), or null.
    Engine::Image* CharacterImage(std::string_view actor) const;
    Engine::Text* EndingCardTitle() const { return endingCardText.Get(); }
    Engine::Text* EndingCardSubtitleLabel() const { return endingCardSubtitleText.Get(); }
    bool IsBackgroundFading() const { return static_cast<bool>(backgroundFadeRoutine); }
    // Stage changes held back until the fading background reaches black (see `GalgameConfig`).
    std::size_t HeldChangeCount() const { return heldChanges.size(); }
    bool IsEndingCardRunning() const { return static_cast<bool>(endingCardRoutine); }
    // The ending card's fades end at once: it goes straight on to its hold (the player skipped them).
    void HurryEndingCard();

    // The folder and key joined with exactly one "/"; a blank folder gives the key alone.
    static std::string CombineResourcePath(std::string_view root, std::string_view resourceKey);

    static constexpr auto Fields() {
        return std::tuple{
            Engine::Field("backgroundImage", &GalgameStageView::backgroundImage),
            Engine::Field("cgImage", &GalgameStageView::cgImage),
            Engine::Field("fadeOverlayImage", &GalgameStageView::fadeOverlayImage),
            Engine::Field("characterLayer", &GalgameStageView::characterLayer),
            Engine::Field("sceneFadeDuration", &GalgameStageView::sceneFadeDuration),
            Engine::Field("centeredCharacterSize", &GalgameStageView::centeredCharacterSize),
            Engine::Field("centeredCharacterYOffset", &GalgameStageView::centeredCharacterYOffset)};
    }

protected:
    void OnDisable() override;

private:
    // With the runtime configuration's `holdStageChangesWhileDarkening`, a change that arrives while a
    // background fades to black is kept and made once the screen is black; true when `change` was kept.
    bool HoldWhileDarkening(std::function<void()> change);
    void ReleaseHeldChanges();
    Engine::Routine FadeBackground(Engine::SpritePtr sprite);
    Engine::Routine FadeOverlay(float from, float to, float duration);
    Engine::Routine ShowEndingCardRoutine(std::string text, float holdSeconds,
                                          std::function<void()> completed);
    Engine::Routine FadeEndingCardText(float from, float to, float duration);

    void ApplyBackgroundSprite(const Engine::SpritePtr& sprite);
    void EnsureFadeOverlay();
    void FindEndingCardTexts();
    void EnsureEndingCardText();
    Engine::Text* CreateEndingCardText(std::string_view name, Engine::Vector2 anchorMin,
                                       Engine::Vector2 anchorMax, GalgameFontRole role, float fontSize,
                                       float minSize, float maxSize, Engine::Vector2 outlineDistance);
    void SetFadeOverlayAlpha(float alpha);
    void SetEndingCardTextAlpha(float alpha);
    static void SetTextAlpha(Engine::Text* text, float alpha);
    void SetOverlayCatchesPresses(bool catches);
    Engine::Image* GetOrCreateCharacterImage(std::string_view actor);
    void ApplyCharacterPosition(Engine::Node& image, std::string_view actor, std::string_view position);
    static Engine::SpritePtr LoadSprite(std::string_view root, std::string_view resourceKey);
    bool ShouldShowOnStage(std::string_view actor) const;
    std::string ResolveFocusStagePosition(std::string_view actor) const;
    const std::string& Folder(std::string GalgameConfig::*folder) const;

    std::map<std::string, Engine::Ref<Engine::Image>, std::less<>> characterImages;
    std::shared_ptr<const GalgameConfig> config;
    std::shared_ptr<const GalgameCharacterPresentationConfig> presentationConfig;
    Engine::RoutineHandle backgroundFadeRoutine;
    bool darkening = false;
    std::vector<std::function<void()>> heldChanges;
    Engine::RoutineHandle endingCardRoutine;
    bool endingCardHurried = false;
    Engine::Ref<Engine::Text> endingCardText;
    Engine::Ref<Engine::Text> endingCardSubtitleText;
};

}  // namespace GalgameFramework
