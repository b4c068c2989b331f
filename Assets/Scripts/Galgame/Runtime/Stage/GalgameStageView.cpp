/*
 * Draws the story's stage and runs two timed sequences, the background change and the ending card,
 * which share one black overlay. A background change darkens the overlay, swaps the picture under
 * full black, makes the stage changes held meanwhile and lightens again. The ending card stops a
 * running background fade, since both write the overlay's alpha, and leaves the screen black.
 * Hiding a character only switches its node off, so its picture stays ready for a later focus.
 * Sprites are looked up in the folders named by the runtime configuration, which `Initialize`
 * supplies.
 */
#include "Galgame/Runtime/Stage/GalgameStageView.h"

#include <algorithm>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Shadow.h"
#include "Galgame/Runtime/Core/GalgameRuntimeState.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"

namespace GalgameFramework {
namespace {

constexpr Engine::Color OutlineColor{0, 0, 0, 0.75f};

bool HasPicture(const Engine::Image* image) {
    return image != nullptr && image->sprite != nullptr;
}

// Sets a picture on an image that is shown exactly when it has one.
void ShowPictureOrHide(Engine::Image& image, Engine::SpritePtr sprite) {
    image.sprite = std::move(sprite);
    const bool shown = image.sprite != nullptr;
    // White also removes the tint that `FocusCharacter` may have left on a character's image.
    image.color = shown ? Engine::Color::White : Engine::Color::Clear;
    image.GetNode().SetActive(shown);
}

}  // namespace

void GalgameStageView::Initialize(
    std::shared_ptr<const GalgameConfig> runtimeConfig,
    std::shared_ptr<const GalgameCharacterPresentationConfig> characterPresentationConfig) {
    config = std::move(runtimeConfig);
    presentationConfig = std::move(characterPresentationConfig);
    // The overlay must exist before `FindEndingCardTexts` runs, because the texts are looked up
    // among its children.
    EnsureFadeOverlay();
    SetFadeOverlayAlpha(0);
    if (fadeOverlayImage) fadeOverlayImage->GetNode().SetActive(false);
    if (cgImage) cgImage->GetNode().SetActive(false);
    FindEndingCardTexts();
    if (endingCardText) endingCardText->GetNode().SetActive(false);
    if (endingCardSubtitleText) endingCardSubtitleText->GetNode().SetActive(false);
}

// ---- Pictures

std::string GalgameStageView::CombineResourcePath(std::string_view root, std::string_view resourceKey) {
    if (Engine::IsNullOrWhiteSpace(root)) return std::string(resourceKey);
    return Engine::CombineResourcePath(root, resourceKey);
}

Engine::SpritePtr GalgameStageView::LoadSprite(std::string_view root, std::string_view resourceKey) {
    // A blank key means that no picture is wanted, so it gives null without the warning below.
    if (Engine::IsNullOrWhiteSpace(resourceKey)) return nullptr;
    const std::string path = CombineResourcePath(root, resourceKey);
    Engine::SpritePtr sprite = Engine::ResourceStore::Current().LoadSprite(path);
    if (sprite == nullptr) {
        Engine::Log::Warning(Engine::Format(
            "Missing galgame sprite Resources/{0}. Put a Sprite there or update the script key.", path));
    }
    return sprite;
}

// Picks one of the configuration's folder fields by member pointer. The result is a reference, so
// the fallback is static and outlives the call.
const std::string& GalgameStageView::Folder(std::string GalgameConfig::*folder) const {
    static const std::string none;
    return config ? (*config).*folder : none;
}

// ---- Background

void GalgameStageView::ApplyBackgroundSprite(const Engine::SpritePtr& sprite) {
    if (!backgroundImage) return;
    backgroundImage->sprite = sprite;
    backgroundImage->color = sprite != nullptr ? Engine::Color::White : EmptyBackgroundColor;
}

void GalgameStageView::ShowBackground(std::string_view resourceKey) {
    if (!backgroundImage) return;
    // Loaded before any fade, so a missing sprite is logged at once. Such a key still fades,
    // ending on the empty plate.
    Engine::SpritePtr sprite = LoadSprite(Folder(&GalgameConfig::backgroundResourcePath), resourceKey);
    // A fade needs this component running its routines; without that the picture changes at once rather
    // than never.
    if (!fadeOverlayImage || sceneFadeDuration <= 0 || Engine::IsNullOrWhiteSpace(resourceKey) ||
        !IsActiveAndEnabled()) {
        ApplyBackgroundSprite(sprite);
        return;
    }
    // Only one background fade runs at a time. Changes held by the stopped fade stay queued, and
    // the new fade makes them when it reaches black.
    if (backgroundFadeRoutine) StopRoutine(backgroundFadeRoutine);
    backgroundFadeRoutine = {};
    backgroundFadeRoutine = StartRoutine(FadeBackground(std::move(sprite)));
}

// Takes the sprite by value because the routine goes on after `ShowBackground` has returned.
Engine::Routine GalgameStageView::FadeBackground(Engine::SpritePtr sprite) {
    if (fadeOverlayImage) fadeOverlayImage->GetNode().SetActive(true);
    SetOverlayCatchesPresses(true);
    // The default 0.45 seconds gives 0.225 for each half. The lower bound keeps a tiny duration
    // from making the halves vanish.
    const float half = std::max(sceneFadeDuration * 0.5f, 0.01f);
    // Set only for the first half: `ReleaseHeldChanges` clears it at black, so changes that arrive
    // while the picture lightens are made directly.
    darkening = true;
    co_await FadeOverlay(0, 1, half);
    ApplyBackgroundSprite(sprite);
    // Done while the screen is still black, so the new characters and CG appear together with the
    // new background.
    ReleaseHeldChanges();
    co_await FadeOverlay(1, 0, half);
    SetOverlayCatchesPresses(false);
    if (fadeOverlayImage) fadeOverlayImage->GetNode().SetActive(false);
    backgroundFadeRoutine = {};
}

// Moves the overlay's alpha in a straight line over `duration`, one step a frame. From 1 to 0 over
// 0.225 seconds, 0.09 seconds elapsed is a share of 0.4 and an alpha of 0.6.
Engine::Routine GalgameStageView::FadeOverlay(float from, float to, float duration) {
    float elapsed = 0;
    while (elapsed < duration && !endingCardHurried) {
        elapsed += Engine::Time::DeltaTime();
        SetFadeOverlayAlpha(from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await Engine::NextFrame{};
    }
    // Sets the exact end value, also when the loop was cut short by `endingCardHurried` or never
    // entered.
    SetFadeOverlayAlpha(to);
}

// When this returns true the caller must return at once. The change it passed calls the same
// method again later, so it has to own copies of its strings rather than views.
bool GalgameStageView::HoldWhileDarkening(std::function<void()> change) {
    if (!darkening || config == nullptr || !config->holdStageChangesWhileDarkening) return false;
    heldChanges.push_back(std::move(change));
    return true;
}

void GalgameStageView::ReleaseHeldChanges() {
    darkening = false;
    // Made in the order they came; none of them is held again now that the fade is past black.
    std::vector<std::function<void()>> changes = std::move(heldChanges);
    // A moved-from vector has no guaranteed content. It must be empty here, because a replayed
    // `FocusCharacter` looks at `heldChanges`.
    heldChanges.clear();
    for (const auto& change : changes) change();
}

void GalgameStageView::OnDisable() {
    // The fade's routine ends with the component; what it held must not be lost.
    ReleaseHeldChanges();
}

// ---- Overlay

void GalgameStageView::EnsureFadeOverlay() {
    // An overlay assigned in the scene is used as it is; the set-up below applies only to one
    // found by name or created.
    if (fadeOverlayImage) return;
    // The overlay becomes a sibling of the stage, so as the last child of the shared parent it
    // covers the stage. A stage without a parent holds the overlay itself.
    Engine::Node* parent = GetNode().Parent() != nullptr ? GetNode().Parent() : &GetNode();
    Engine::Node* node = parent->Find(FadeOverlayName);
    if (node == nullptr) node = Engine::Node::Create(std::string(FadeOverlayName), parent);
    Engine::Image* image = node->GetOrAddComponent<Engine::Image>();
    node->Transform().Stretch();
    image->color = Engine::Color(0, 0, 0, 1);
    // Presses pass through the overlay until a fade or the ending card turns this on.
    image->raycastTarget = false;
    node->SetAsLastSibling();
    fadeOverlayImage = image;
}

void GalgameStageView::SetFadeOverlayAlpha(float alpha) {
    if (fadeOverlayImage) fadeOverlayImage->color = Engine::Color(0, 0, 0, std::clamp(alpha, 0.0f, 1.0f));
}

void GalgameStageView::SetOverlayCatchesPresses(bool catches) {
    if (fadeOverlayImage) fadeOverlayImage->raycastTarget = catches;
}

// ---- CG

void GalgameStageView::ShowCg(std::string_view resourceKey) {
    if (!cgImage) return;
    if (HoldWhileDarkening([this, key = std::string(resourceKey)] { ShowCg(key); })) return;
    ShowPictureOrHide(*cgImage, LoadSprite(Folder(&GalgameConfig::cgResourcePath), resourceKey));
}

void GalgameStageView::HideCg() {
    if (!cgImage) return;
    if (HoldWhileDarkening([this] { HideCg(); })) return;
    cgImage->sprite = nullptr;
    cgImage->GetNode().SetActive(false);
}

// ---- Characters

bool GalgameStageView::ShouldShowOnStage(std::string_view actor) const {
    // Without a presentation configuration every actor may appear.
    return presentationConfig ? presentationConfig->ShouldShowOnStage(actor) : true;
}

std::string GalgameStageView::ResolveFocusStagePosition(std::string_view actor) const {
    return presentationConfig ? presentationConfig->ResolveFocusStagePosition(actor) : std::string("center");
}

Engine::Image* GalgameStageView::CharacterImage(std::string_view actor) const {
    auto found = characterImages.find(actor);
    return found != characterImages.end() ? found->second.Get() : nullptr;
}

Engine::Image* GalgameStageView::GetOrCreateCharacterImage(std::string_view actor) {
    if (Engine::Image* existing = CharacterImage(actor)) return existing;
    Engine::Node* node = Engine::Node::Create(std::string(actor), characterLayer.Get());
    auto* image = node->AddComponent<Engine::Image>();
    image->preserveAspect = true;
    // Assigns rather than only inserts: an entry whose image is gone also leads here, and a plain
    // insert would keep the dead reference.
    characterImages.insert_or_assign(std::string(actor), Engine::Ref<Engine::Image>(image));
    return image;
}

void GalgameStageView::ApplyCharacterPosition(Engine::Node& image, std::string_view actor,
                                              std::string_view position) {
    // Without a presentation configuration `position` has no effect and everyone gets the centered
    // box.
    const GalgameStagePortraitLayout layout =
        presentationConfig
            ? presentationConfig->ResolveStageLayout(actor, position, centeredCharacterSize,
                                                     centeredCharacterYOffset)
            : GalgameStagePortraitLayout::Create("center", 0, centeredCharacterYOffset,
                                                 centeredCharacterSize.x, centeredCharacterSize.y);
    // Anchors and pivot sit at the bottom center, so `y` places the box's lower edge relative to
    // the layer's. The default box, 1260 high at -260, starts 260 units below that edge and ends
    // 1000 above it. Sizes are kept at 1 or more.
    image.Transform().SetPlacement(
        {.anchorMin = {0.5f, 0},
         .anchorMax = {0.5f, 0},
         .pivot = {0.5f, 0},
         .sizeDelta = {std::max(layout.width, 1.0f), std::max(layout.height, 1.0f)},
         .anchoredPosition = {layout.x, layout.y}});
}

void GalgameStageView::ShowCharacter(std::string_view actor, std::string_view resourceKey,
                                     std::string_view position) {
    if (!characterLayer || Engine::IsNullOrWhiteSpace(actor)) return;
    if (HoldWhileDarkening([this, a = std::string(actor), key = std::string(resourceKey),
                            at = std::string(position)] { ShowCharacter(a, key, at); }))
        return;
    // An actor barred from the stage is hidden rather than skipped, which also removes an image
    // made earlier.
    if (!ShouldShowOnStage(actor)) {
        HideCharacter(actor);
        return;
    }
    Engine::Image* image = GetOrCreateCharacterImage(actor);
    ShowPictureOrHide(*image, LoadSprite(Folder(&GalgameConfig::characterResourcePath), resourceKey));
    ApplyCharacterPosition(image->GetNode(), actor, position);
    image->GetNode().SetAsLastSibling();
}

void GalgameStageView::HideCharacter(std::string_view actor) {
    if (Engine::IsNullOrWhiteSpace(actor)) return;
    if (HoldWhileDarkening([this, a = std::string(actor)] { HideCharacter(a); })) return;
    // The sprite stays on the image, so `GetCharacterSprite` still finds it and `FocusCharacter`
    // can bring the actor back.
    if (Engine::Image* image = CharacterImage(actor)) image->GetNode().SetActive(false);
}

void GalgameStageView::ClearCharacters() {
    if (HoldWhileDarkening([this] { ClearCharacters(); })) return;
    // The images stay in the map with their sprites, so a cleared actor returns when focused,
    // without a new `ShowCharacter`.
    for (const auto& [actor, image] : characterImages) {
        if (image) image->GetNode().SetActive(false);
    }
}

void GalgameStageView::FocusCharacter(std::string_view actor) {
    if (Engine::IsNullOrWhiteSpace(actor)) return;
    // Focus acts on the characters shown, so it waits behind held changes to keep their order.
    if (!heldChanges.empty() && HoldWhileDarkening([this, a = std::string(actor)] { FocusCharacter(a); }))
        return;
    if (!ShouldShowOnStage(actor)) {
        HideCharacter(actor);
        return;
    }
    Engine::Image* speaker = CharacterImage(actor);
    // A speaker who was never given a picture, or whose sprite was missing, leaves the stage as it
    // stands instead of emptying it.
    if (!HasPicture(speaker)) return;
    if (config != nullptr && config->keepOtherCharactersOnStage) {
        speaker->GetNode().SetActive(true);
        // Only the color changes here: hidden characters stay hidden, and the speaker loses a tint
        // from an earlier line. Nobody is moved.
        for (const auto& [key, image] : characterImages) {
            if (image) image->color = key == actor ? Engine::Color::White : config->otherCharactersTint;
        }
    } else {
        // Here the speaker stands alone: the others are switched off, and the speaker moves from
        // its own position to the focus position.
        for (const auto& [key, image] : characterImages) {
            if (image) image->GetNode().SetActive(key == actor);
        }
        ApplyCharacterPosition(speaker->GetNode(), actor, ResolveFocusStagePosition(actor));
    }
    speaker->GetNode().SetAsLastSibling();
}

Engine::SpritePtr GalgameStageView::GetCharacterSprite(std::string_view actor) const {
    if (Engine::IsNullOrWhiteSpace(actor)) return nullptr;
    const Engine::Image* image = CharacterImage(actor);
    return image != nullptr ? image->sprite : nullptr;
}

// ---- Whole stage

void GalgameStageView::ApplyState(const GalgameRuntimeState* state) {
    if (state == nullptr) return;
    ShowBackground(state->CurrentBackgroundKey());
    ShowCg(state->CurrentCgKey());
    // Hides actors left from the previous stage that the state does not list. If these changes are
    // held, the queue keeps this step ahead of the `ShowCharacter` calls.
    ClearCharacters();
    // Each `ShowCharacter` moves its image to the front, so the last actor in this order that is
    // shown stands foremost.
    for (const auto& [actor, character] : state->Characters()) {
        ShowCharacter(character.actor, character.resourceKey, character.position);
    }
}

// ---- Ending card

void GalgameStageView::FindEndingCardTexts() {
    // Looks only under the overlay and keeps references already set, so it can be called
    // repeatedly.
    if (!fadeOverlayImage) return;
    Engine::Node& overlay = fadeOverlayImage->GetNode();
    if (!endingCardText) {
        if (Engine::Node* node = overlay.Find(EndingCardTextName))
            endingCardText = node->GetComponent<Engine::Text>();
    }
    if (!endingCardSubtitleText) {
        if (Engine::Node* node = overlay.Find(EndingCardSubtitleTextName))
            endingCardSubtitleText = node->GetComponent<Engine::Text>();
    }
}

Engine::Text* GalgameStageView::CreateEndingCardText(std::string_view name, Engine::Vector2 anchorMin,
                                                     Engine::Vector2 anchorMax, GalgameFontRole role,
                                                     float fontSize, float minSize, float maxSize,
                                                     Engine::Vector2 outlineDistance) {
    // The overlay is used unchecked, so callers must make sure that it exists, as
    // `EnsureEndingCardText` does.
    Engine::Node* node = Engine::Node::Create(std::string(name), &fadeOverlayImage->GetNode());
    node->Transform().SetAnchors(anchorMin, anchorMax);
    // Zero offsets make the text's box fill exactly the band between its anchors.
    node->Transform().SetOffsets({0, 0}, {0, 0});
    auto* text = node->AddComponent<Engine::Text>();
    GalgameFontUtility::Apply(text, role, 1);
    text->fontSize = fontSize;
    // Best fit chooses a size between the two limits, so a long title may shrink to 72 and a short
    // one grow to 160.
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = minSize;
    text->resizeTextMaxSize = maxSize;
    text->alignment = Engine::TextAnchor::MiddleCenter;
    text->color = Engine::Color::White;
    text->raycastTarget = false;
    auto* outline = node->AddComponent<Engine::Outline>();
    outline->effectColor = OutlineColor;
    outline->effectDistance = outlineDistance;
    node->SetActive(false);
    return text;
}

void GalgameStageView::EnsureEndingCardText() {
    if (!fadeOverlayImage) return;
    FindEndingCardTexts();
    if (endingCardText && endingCardSubtitleText) return;
    if (!endingCardText) {
        // The title's band runs from 50% to 62% of the overlay's height and the subtitle's from
        // 40% to 49%. On an overlay 1000 units high that is 120 and 90 units, with a gap of 10.
        endingCardText = CreateEndingCardText(EndingCardTextName, {0, 0.5f}, {1, 0.62f},
                                              GalgameFontRole::Heavy, 128, 72, 160, {2, -2});
    }
    if (!endingCardSubtitleText) {
        endingCardSubtitleText = CreateEndingCardText(EndingCardSubtitleTextName, {0, 0.4f}, {1, 0.49f},
                                                      GalgameFontRole::Bold, 56, 32, 72, {1.5f, -1.5f});
    }
    // New texts are created opaque white, so they are made transparent until their fade.
    SetEndingCardTextAlpha(0);
}

void GalgameStageView::SetTextAlpha(Engine::Text* text, float alpha) {
    if (text != nullptr) text->color.a = alpha;
}

void GalgameStageView::SetEndingCardTextAlpha(float alpha) {
    const float clamped = std::clamp(alpha, 0.0f, 1.0f);
    SetTextAlpha(endingCardText.Get(), clamped);
    SetTextAlpha(endingCardSubtitleText.Get(), clamped);
}

void GalgameStageView::ShowEndingCard(std::string_view text, float holdSeconds,
                                      std::function<void()> completed) {
    EnsureFadeOverlay();
    EnsureEndingCardText();
    // A card still running is replaced by the new one, and its `completed` is not called.
    if (endingCardRoutine) StopRoutine(endingCardRoutine);
    endingCardRoutine = {};
    if (!IsActiveAndEnabled()) {
        // No routine can run here: the story must still go on to its next scene.
        if (completed) completed();
        return;
    }
    // The title is copied because the routine outlives the caller's view.
    endingCardRoutine =
        StartRoutine(ShowEndingCardRoutine(std::string(text), holdSeconds, std::move(completed)));
}

void GalgameStageView::HurryEndingCard() {
    // The flag is set only while a card runs. `FadeOverlay` serves background fades too, and a
    // stray flag would cut the next one short.
    if (endingCardRoutine) endingCardHurried = true;
}

Engine::Routine GalgameStageView::ShowEndingCardRoutine(std::string text, float holdSeconds,
                                                        std::function<void()> completed) {
    if (backgroundFadeRoutine) StopRoutine(backgroundFadeRoutine);
    backgroundFadeRoutine = {};
    // Drops a hurry meant for a card that this one replaced.
    endingCardHurried = false;
    if (fadeOverlayImage) {
        Engine::Node& overlay = fadeOverlayImage->GetNode();
        // Brings the overlay in front of siblings added or moved forward since it was made.
        overlay.SetAsLastSibling();
        overlay.SetActive(true);
        SetOverlayCatchesPresses(true);
        SetFadeOverlayAlpha(0);
    }
    if (endingCardText) {
        endingCardText->text = Engine::IsNullOrWhiteSpace(text) ? std::string(DefaultEndingCardTitle) : text;
        endingCardText->GetNode().SetActive(true);
    }
    if (endingCardSubtitleText) {
        // A configured subtitle counts even when empty, and then the label stays hidden. The
        // built-in text serves only when there is no configuration.
        endingCardSubtitleText->text =
            config != nullptr ? config->endingCardSubtitle : std::string(EndingCardSubtitle);
        endingCardSubtitleText->GetNode().SetActive(!endingCardSubtitleText->text.empty());
    }
    // The texts are already active, so they must be transparent before the screen darkens or they
    // would show over the scene.
    SetEndingCardTextAlpha(0);
    co_await FadeOverlay(0, 1, EndingCardFadeSeconds);
    co_await FadeEndingCardText(0, 1, EndingCardTextFadeSeconds);
    // Hurrying shortens the two fades but not this wait. Unhurried, a hold of 2 seconds makes the
    // card take about 0.85 + 0.45 + 2 = 3.3 seconds; a hold of zero or less becomes 0.1.
    co_await Engine::WaitSeconds{std::max<double>(holdSeconds, MinimumEndingCardHoldSeconds)};
    // Cleared before `completed` runs, so the callback sees no card running and can start another
    // without stopping the routine it is called from.
    endingCardRoutine = {};
    endingCardHurried = false;
    if (completed) completed();
}

// Works like `FadeOverlay` but on both texts together. It runs after the overlay is black, so the
// words appear on a plain screen.
Engine::Routine GalgameStageView::FadeEndingCardText(float from, float to, float duration) {
    float elapsed = 0;
    while (elapsed < duration && !endingCardHurried) {
        elapsed += Engine::Time::DeltaTime();
        SetEndingCardTextAlpha(from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await Engine::NextFrame{};
    }
    SetEndingCardTextAlpha(to);
}

}  // namespace GalgameFramework
