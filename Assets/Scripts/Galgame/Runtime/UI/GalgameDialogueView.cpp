/*
 * Runs the dialogue box: it lays out the panel, portrait, name plate, body text and action row
 * from one config, types each line and passes clicks on. EnsureVisualSetup is the shared base of
 * the calls that change what is shown. It can be repeated because it reuses the nodes, pictures
 * and config held in the fields, and it rebuilds the visible state from the current speaker name
 * and the portrait image. The typewriter holds the full text of the line, so the body can be
 * fitted again whenever its layout changes.
 */
#include "Galgame/Runtime/UI/GalgameDialogueView.h"

#include <algorithm>

#include "Engine/Core/Text.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/Node.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/UI/GalgameDialogueUiBuilder.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"
#include "Galgame/Runtime/UI/GalgameOverlayKit.h"

namespace GalgameFramework {

namespace {

using Engine::Color;
using Engine::Vector2;

constexpr Color NamePlateFallback{0.16f, 0.16f, 0.16f, 0.72f};
constexpr Color ActionButtonColor{1, 1, 1, 0.01f};
constexpr float SpeakerLineSpacing = 1.15f;
constexpr float BodyLineSpacing = 1.2f;

// With the anchors on the parent's corners, the offsets act as insets: a positive minimum moves
// the left and bottom edges inwards, and a negative maximum does so for the right and top edges.
// Callers therefore negate the right and top values.
void StretchWithOffsets(Engine::Node& node, Vector2 offsetMin, Vector2 offsetMax) {
    auto& transform = node.Transform();
    transform.SetAnchors({0, 0}, {1, 1});
    transform.SetOffsets(offsetMin, offsetMax);
}

// A picture shown whole and stretched in white, or, when there is none, a plain fallback colour over
// whatever picture the image already had.
void StylePicture(Engine::Image& image, const Engine::SpritePtr& picture, Color fallback) {
    if (picture != nullptr) {
        image.sprite = picture;
        image.preserveAspect = false;
        image.color = Color::White;
    } else {
        image.color = fallback;
    }
}

// The cached picture, or a new attempt to load it when none is cached yet.
const Engine::SpritePtr& LoadOnce(Engine::SpritePtr& cache, std::string_view resourcePath) {
    if (cache == nullptr) cache = Engine::ResourceStore::Current().LoadSprite(resourcePath);
    return cache;
}

}  // namespace

void GalgameDialogueView::Awake() {
    SetUpAndBind();
}

// Runs on each enabling, in addition to Awake, so the binding steps must remove old listeners
// before they add new ones.
void GalgameDialogueView::OnEnable() {
    SetUpAndBind();
}

void GalgameDialogueView::SetUpAndBind() {
    // Set-up comes first because it finds or makes the action buttons that are bound afterwards.
    // The advance button is not made here, and BindButton skips it when it is missing.
    EnsureVisualSetup();
    BindButton();
    BindActionButtons();
}

void GalgameDialogueView::Initialize(std::optional<GalgameDialogueUiConfig> config) {
    // Without a config the built-in default is used, not the one at the resource path: once
    // `uiConfig` is set, ResolveUiConfig no longer loads anything.
    uiConfig = config ? std::move(*config) : GalgameDialogueUiConfig::CreateDefault();
    // The cached pictures do not remember their paths. Dropping them makes LoadOnce load the ones
    // that the new config names.
    dialogueFrameSprite.reset();
    namePlateSprite.reset();
    EnsureVisualSetup();
}

void GalgameDialogueView::ShowLine(std::string_view speaker, std::string_view text, float lettersPerSecond) {
    EnsureVisualSetup();
    // Hide switches this node off, so each new line has to switch it on again.
    GetNode().SetActive(true);
    currentSpeakerName = NormalizeSpeakerName(speaker);
    currentLineText = std::string(text);
    if (Engine::Text* mark = continueMark.Get()) mark->GetNode().SetActive(false);  // until the line is whole
    ApplySpeakerNameState();
    // The set-up above fitted the body to the typewriter's previous line, which is still its full
    // text at that point. The new text is therefore fitted here, before typing starts.
    FitBodyText(text);
    typewriter.Start(this, bodyText.Get(), text, lettersPerSecond);
}

void GalgameDialogueView::ClearLine() {
    EnsureVisualSetup();
    // Starting with empty text replaces the line that was being typed. The empty name then hides
    // the plate, and the null portrait hides the window and gives the body its wider or narrower
    // left inset for that case.
    typewriter.Start(this, bodyText.Get(), "", 0);
    currentSpeakerName.clear();
    ApplySpeakerNameState();
    SetSpeakerPortrait(nullptr);
}

void GalgameDialogueView::CompleteTyping() {
    ApplyFonts();
    typewriter.Complete(this, bodyText.Get());
}

void GalgameDialogueView::Hide() {
    // Unlike SetHiddenByPlayer, this also ends the typing.
    typewriter.Stop(this);
    GetNode().SetActive(false);
}

void GalgameDialogueView::SetAdvanceInteractable(bool interactable) {
    // This flag also feeds AcceptsAdvance, so blocking the button takes the continue mark away
    // too.
    if (Engine::Button* button = advanceButton.Get()) button->interactable = interactable;
}

// Shown while a whole line waits for an advance; it changes only when that does.
void GalgameDialogueView::LateUpdate() {
    // The mark is built on the first late update that needs it, and not before a config has been
    // set.
    if (!uiConfig || !uiConfig->showContinueMark) return;
    if (continueMark == nullptr) {
        Engine::Text* mark = GalgameOverlayKit::CreateText(
            "ContinueMark", &GetNode(), 26, Engine::FontStyle::Bold, Engine::TextAnchor::MiddleCenter);
        // Anchor and pivot are both the box's bottom right corner, so the mark's right edge lines
        // up with the body's. It is 40 high and starts 20 below the body's bottom edge, so it
        // straddles that edge: with bodyBottom 60 it reaches from 40 to 80.
        mark->GetNode().Transform().SetPlacement(
            {.anchorMin = {1, 0},
             .anchorMax = {1, 0},
             .pivot = {1, 0},
             .sizeDelta = {40, 40},
             .anchoredPosition = {-Config().bodyRight, Config().bodyBottom - 20}});
        mark->text = std::string(ContinueMarkText);
        mark->color = Engine::Color(1, 1, 1, 0.85f);
        continueMark = mark;
    }
    const bool show = !IsTyping() && AcceptsAdvance();
    if (continueMark->GetNode().ActiveSelf() != show) continueMark->GetNode().SetActive(show);
}

// Without an advance button this is false, so the continue mark stays off.
bool GalgameDialogueView::AcceptsAdvance() const {
    const Engine::Button* button = advanceButton.Get();
    return GetNode().ActiveInHierarchy() && button != nullptr && button->interactable;
}

void GalgameDialogueView::SetSaveLoadButtonsCovered(bool covered) {
    // Only saving and loading are blocked; the speed and skip buttons keep their state.
    for (Engine::Button* button : {saveButton.Get(), loadButton.Get()}) {
        if (button != nullptr) button->interactable = !covered;
    }
}

// A canvas group rather than switching the node off, so the typing routine goes on while hidden.
void GalgameDialogueView::SetHiddenByPlayer(bool hidden) {
    auto* group = GetNode().GetComponent<Engine::CanvasGroup>();
    if (group == nullptr) {
        // No group means the box was never hidden this way, so there is nothing to undo.
        if (!hidden) return;
        group = GetNode().AddComponent<Engine::CanvasGroup>();
    }
    group->alpha = hidden ? 0.0f : 1.0f;
    // Zero alpha only stops the drawing. Raycast blocking has to go off as well, or the unseen box
    // would still catch clicks.
    group->blocksRaycasts = !hidden;
}

void GalgameDialogueView::SetSpeakerPortrait(Engine::SpritePtr portrait,
                                             std::optional<GalgameDialoguePortraitLayout> layout) {
    EnsureVisualSetup();
    Engine::Image* image = speakerPortraitImage.Get();
    if (speakerPortraitRoot.Get() == nullptr || image == nullptr) return;
    // Must be read before the next line moves the pointer away.
    const bool hasPortrait = portrait != nullptr;
    image->sprite = std::move(portrait);
    // The set-up at the top has just put the default layout back, so the layout for this picture
    // has to be applied after it.
    ApplySpeakerPortraitLayout(layout);
    ShowPortraitState(hasPortrait);
    // The body's left inset depends on whether a portrait stands beside it, so the text is laid
    // out and fitted again.
    ApplyDialogueTextLayout(hasPortrait);
}

void GalgameDialogueView::SetSpeedMode(bool enabled) {
    // Changes the button's label only; the typing speed arrives with each ShowLine call.
    EnsureVisualSetup();
    if (Engine::Text* label = speedButtonText.Get())
        label->text = std::string(enabled ? FastSpeedLabel : SpeedLabel);
}

// An empty result means "no name plate". Blank names and the system speaker both end up there, and
// the comparison comes after trimming, so spaces around the system name make no difference.
std::string GalgameDialogueView::NormalizeSpeakerName(std::string_view speaker) {
    if (Engine::IsNullOrWhiteSpace(speaker)) return {};
    std::string name = Engine::Trim(speaker);
    if (name == SystemSpeaker) return {};
    return name;
}

// ---- Set-up

void GalgameDialogueView::EnsureVisualSetup() {
    // The order matters. The config comes first because the other steps read it. The name plate
    // step resets the plate to its configured width, so ApplySpeakerNameState must follow to fit
    // it to the name again. Fonts are applied before both the name and the body are measured,
    // since the measurements depend on them.
    ResolveUiConfig();
    EnsureDialoguePanelStyle();
    EnsureSpeakerPortrait();
    EnsureSpeakerNamePlate();
    EnsureActionButtons();
    ApplyFonts();
    ApplySpeakerNameState();
    // The portrait node's active flag serves as the record of whether a portrait is showing, so
    // repeating the set-up keeps the matching text layout.
    Engine::Image* portrait = speakerPortraitImage.Get();
    ApplyDialogueTextLayout(portrait != nullptr && portrait->GetNode().ActiveSelf());
}

void GalgameDialogueView::ResolveUiConfig() {
    if (!uiConfig) uiConfig = GalgameDialogueUiConfig::Load(dialogueUiConfigResourcePath);
}

void GalgameDialogueView::EnsureDialoguePanelStyle() {
    const auto& config = Config();
    // The box is anchored across its parent's bottom edge, so its width is the parent's plus a
    // negative size delta. An inset of 40 under a parent 1920 wide gives -80, hence a box 1840
    // wide and centred.
    GetNode().Transform().SetPlacement(
        {.anchorMin = {0, 0},
         .anchorMax = {1, 0},
         .pivot = {0.5f, 0},
         .sizeDelta = {-2 * config.dialoguePanelHorizontalInset, config.dialoguePanelHeight}});
    // An image assigned beforehand is kept; otherwise the one on this node is used, and without
    // either the panel stays unstyled.
    if (dialoguePanelImage.Get() == nullptr) dialoguePanelImage = GetComponent<Engine::Image>();
    Engine::Image* panel = dialoguePanelImage.Get();
    if (panel == nullptr) return;
    StylePicture(*panel, LoadOnce(dialogueFrameSprite, config.dialogueFrameResourcePath),
                 Color(0, 0, 0, config.fallbackPanelAlpha));
}

void GalgameDialogueView::EnsureSpeakerPortrait() {
    Engine::Node* window =
        GalgameDialogueUiBuilder::EnsureMaskRoot(&GetNode(), SpeakerPortraitName, speakerPortraitRoot.Get());
    speakerPortraitRoot = window;
    // Later siblings are drawn over earlier ones, so the first place puts the portrait behind the
    // box's other children.
    window->SetAsFirstSibling();
    // The window only clips; a picture of its own would cover the portrait's background.
    if (Engine::Image* own = window->GetComponent<Engine::Image>()) own->SetEnabled(false);
    // The false argument rules out the window's own image, which was just disabled and could not
    // show the portrait.
    Engine::Image* image = GalgameDialogueUiBuilder::EnsureImageChild(window, PortraitImageName,
                                                                      speakerPortraitImage.Get(), false);
    speakerPortraitImage = image;
    ApplySpeakerPortraitLayout(std::nullopt);
    image->preserveAspect = true;
    image->raycastTarget = false;
    // Derived from the sprite rather than reset, so running the set-up again does not hide a
    // portrait that is showing.
    ShowPortraitState(image->sprite != nullptr);
}

void GalgameDialogueView::ApplySpeakerPortraitLayout(
    const std::optional<GalgameDialoguePortraitLayout>& layout) {
    // A layout that fails its own validity check is treated like a missing one: the default
    // replaces it whole, not field by field.
    const GalgameDialoguePortraitLayout used =
        layout && layout->IsValid() ? *layout : GalgameDialoguePortraitLayout::CreateDefault();
    // Window and image sizes are held at 1 or more, so a zero or negative value cannot collapse or
    // invert the rectangle.
    if (Engine::Node* window = speakerPortraitRoot.Get()) {
        window->Transform().SetPlacement(
            {.anchorMin = {0, 0},
             .anchorMax = {0, 0},
             .pivot = {0, 0},
             .sizeDelta = {std::max(used.rootWidth, 1.0f), std::max(used.rootHeight, 1.0f)},
             .anchoredPosition = {used.rootX, used.rootY}});
    }
    if (Engine::Image* image = speakerPortraitImage.Get()) {
        // The image hangs from the top centre of the window. One taller than the window runs out
        // at the bottom, where the mask cuts it: with imageY 0, an image 500 high in a window 300
        // high loses its lowest 200.
        image->GetNode().Transform().SetPlacement(
            {.anchorMin = {0.5f, 1},
             .anchorMax = {0.5f, 1},
             .pivot = {0.5f, 1},
             .sizeDelta = {std::max(used.imageWidth, 1.0f), std::max(used.imageHeight, 1.0f)},
             .anchoredPosition = {used.imageX, used.imageY}});
    }
}

void GalgameDialogueView::ShowPortraitState(bool hasPortrait) {
    Engine::Image* image = speakerPortraitImage.Get();
    if (image != nullptr) {
        image->color = hasPortrait ? Color::White : Color::Clear;
        image->GetNode().SetActive(hasPortrait);
    }
    if (Engine::Node* window = speakerPortraitRoot.Get()) window->SetActive(hasPortrait);
}

void GalgameDialogueView::EnsureSpeakerNamePlate() {
    const auto& config = Config();
    Engine::Image* plate = GalgameDialogueUiBuilder::EnsureImageChild(&GetNode(), SpeakerNamePlateName,
                                                                      speakerNamePlateImage.Get(), true);
    speakerNamePlateImage = plate;
    Engine::Node& plateNode = plate->GetNode();
    plateNode.SetAsLastSibling();
    // The plate's bottom left corner is tied to the box's top left corner, so namePlateY 0 rests
    // it on the top edge and a negative value makes it overlap the box. With the pivot at the
    // left, a plate widened by FitNamePlate grows to the right only.
    plateNode.Transform().SetPlacement({.anchorMin = {0, 1},
                                        .anchorMax = {0, 1},
                                        .pivot = {0, 0},
                                        .sizeDelta = {config.namePlateWidth, config.namePlateHeight},
                                        .anchoredPosition = {config.namePlateX, config.namePlateY}});
    StylePicture(*plate, LoadOnce(namePlateSprite, config.namePlateResourcePath), NamePlateFallback);
    plate->raycastTarget = false;

    Engine::Text* speaker =
        GalgameDialogueUiBuilder::EnsureTextChild(&plateNode, SpeakerTextName, speakerText.Get());
    speakerText = speaker;
    StretchWithOffsets(speaker->GetNode(), {config.namePlateTextInsetX, config.namePlateTextInsetY},
                       {-config.namePlateTextInsetX, -config.namePlateTextInsetY});
    GalgameFontUtility::FitInside(speaker, static_cast<float>(config.speakerFontSize), SpeakerMinFontSize);
    speaker->alignment = Engine::TextAnchor::MiddleCenter;
    speaker->raycastTarget = false;
}

void GalgameDialogueView::EnsureActionButtons() {
    const auto& config = Config();
    Engine::Node* row = GalgameDialogueUiBuilder::EnsureActionRoot(&GetNode(), actionButtonRoot.Get());
    actionButtonRoot = row;
    // Placed last after the name plate was, so the action row ends up on top of it.
    row->SetAsLastSibling();
    row->Transform().SetPlacement({.anchorMin = {0, 0},
                                   .anchorMax = {1, 0},
                                   .pivot = {0.5f, 0},
                                   .sizeDelta = {0, config.actionRootHeight},
                                   .anchoredPosition = {0, config.actionRootY}});
    // The group sizes the buttons itself from the row's width less padding and spacing. A row 1000
    // wide with 20 of padding on each side and a spacing of 10 leaves 1000 - 40 - 30 = 930 for the
    // four buttons below.
    auto* group = row->GetOrAddComponent<Engine::HorizontalLayoutGroup>();
    group->padding = {static_cast<float>(config.actionPaddingLeft),
                      static_cast<float>(config.actionPaddingRight), 0, 0};
    group->spacing = config.actionSpacing;
    group->childAlignment = Engine::TextAnchor::MiddleCenter;
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->childForceExpandWidth = true;
    group->childForceExpandHeight = true;

    // The names are lookup keys as well: a child of the row that already has one of them is
    // adopted instead of a second button being made.
    EnsureActionButton("SpeedButton", SpeedLabel, speedButton, speedButtonText);
    EnsureActionButton("SaveButton", SaveLabel, saveButton, saveButtonText);
    EnsureActionButton("LoadButton", LoadLabel, loadButton, loadButtonText);
    EnsureActionButton("SkipButton", SkipLabel, skipButton, skipButtonText);
}

void GalgameDialogueView::EnsureActionButton(std::string_view name, std::string_view label,
                                             Engine::Ref<Engine::Button>& current,
                                             Engine::Ref<Engine::Text>& labelText) {
    // Both references are fields of the view, so whatever is found or made is remembered and later
    // runs skip the search. A button that is already set is styled where it hangs and not moved
    // into the row.
    if (current.Get() == nullptr)
        current = GalgameDialogueUiBuilder::EnsureActionButton(actionButtonRoot.Get(), name);
    Engine::Button* button = current.Get();
    if (button == nullptr) return;
    if (auto* image = button->GetComponent<Engine::Image>()) image->color = ActionButtonColor;
    button->transition = Engine::SelectableTransition::ColorTint;
    if (labelText.Get() == nullptr)
        labelText = GalgameDialogueUiBuilder::EnsureTextChild(&button->GetNode(), LabelName, nullptr);
    Engine::Text* text = labelText.Get();
    StretchWithOffsets(text->GetNode(), {0, 0}, {0, 0});
    text->alignment = Engine::TextAnchor::MiddleCenter;
    text->color = Color::White;
    text->raycastTarget = false;
    // Only a blank label is filled in. Otherwise each repeated set-up would undo the fast label
    // that SetSpeedMode puts on the speed button.
    if (Engine::IsNullOrWhiteSpace(text->text)) text->text = std::string(label);
}

void GalgameDialogueView::ApplyFonts() {
    GalgameFontUtility::Apply(speakerText.Get(), GalgameFontRole::Heavy, SpeakerLineSpacing);
    GalgameFontUtility::Apply(bodyText.Get(), GalgameFontRole::Bold, BodyLineSpacing);
    for (Engine::Text* label :
         {speedButtonText.Get(), saveButtonText.Get(), loadButtonText.Get(), skipButtonText.Get()}) {
        GalgameFontUtility::Apply(label, GalgameFontRole::Bold, BodyLineSpacing);
    }
}

void GalgameDialogueView::ApplySpeakerNameState() {
    // Text and plate are switched together, so a line without a speaker leaves no empty plate
    // behind.
    const bool hasName = !Engine::IsNullOrWhiteSpace(currentSpeakerName);
    if (Engine::Text* speaker = speakerText.Get()) {
        speaker->text = hasName ? currentSpeakerName : std::string();
        speaker->GetNode().SetActive(hasName);
    }
    if (Engine::Image* plate = speakerNamePlateImage.Get()) plate->GetNode().SetActive(hasName);
    // Has to follow the text change, because the width is measured from the text now in the label.
    FitNamePlate();
}

void GalgameDialogueView::FitNamePlate() {
    const auto& config = Config();
    Engine::Text* speaker = speakerText.Get();
    Engine::Image* plate = speakerNamePlateImage.Get();
    if (!config.namePlateFitsText || speaker == nullptr || plate == nullptr) return;
    // The width the name needs on one line at its full size, plus the text's insets on both sides.
    Engine::TextLayoutSettings settings = speaker->Settings();
    // The settings are a copy, so turning best fit off here affects the measurement and not the
    // label. With it on, a shrunken size could be measured instead of the full one.
    settings.bestFit = false;
    settings.fontSize = static_cast<float>(config.speakerFontSize);
    const float needed =
        Engine::TextLayout::PreferredWidth(speaker->text, settings) + 2 * config.namePlateTextInsetX;
    // The configured width is the lower bound, and the maximum must not be below it, as std::clamp
    // requires. With bounds 180 and 400 and insets of 16, a name 200 wide needs 232 and gets it,
    // one 100 wide gets 180, and one 500 wide stops at 400.
    const float width = std::clamp(needed, config.namePlateWidth, config.namePlateMaxWidth);
    plate->GetNode().Transform().SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, width);
}

void GalgameDialogueView::ApplyDialogueTextLayout(bool hasPortrait) {
    Engine::Text* body = bodyText.Get();
    if (body == nullptr) return;
    const auto& config = Config();
    const float left = hasPortrait ? config.bodyLeftWithPortrait : config.bodyLeftWithoutPortrait;
    StretchWithOffsets(body->GetNode(), {left, config.bodyBottom}, {-config.bodyRight, -config.bodyTop});
    // A new left inset changes the room for the text, so the size is chosen again, from the full
    // line and not just the part typed so far.
    FitBodyText(typewriter.FullText());
}

void GalgameDialogueView::FitBodyText(std::string_view text) {
    Engine::Text* body = bodyText.Get();
    if (body == nullptr) return;
    // The size is chosen once for the whole line, so it does not change while the line types; lines that
    // do not fit even at the smallest size keep only the lines that fit above the action row.
    if (!bodyFontSize) bodyFontSize = body->fontSize;
    // The label's own best fit would work from the letters typed so far, so it stays off and the
    // search below uses a copy of the settings.
    body->resizeTextForBestFit = false;
    body->verticalOverflow = Engine::VerticalWrapMode::Truncate;
    // An earlier line may have left a smaller size in the label. Going back to the remembered one
    // keeps the shrinking from carrying over from line to line.
    body->fontSize = *bodyFontSize;
    Engine::TextLayoutSettings settings = body->Settings();
    settings.bestFit = true;
    settings.bestFitMaxSize = *bodyFontSize;
    // Keeps the range from turning upside down when the label's own size is below the usual
    // minimum: with a minimum of 18 and a size of 14, the search runs from 14 to 14.
    settings.bestFitMinSize = std::min(BodyMinFontSize, *bodyFontSize);
    body->fontSize = Engine::TextLayout::Compute(text, settings).fontSize;
}

// ---- Clicks

void GalgameDialogueView::BindButton() {
    Engine::Button* button = advanceButton.Get();
    if (button == nullptr) return;
    // Removing first keeps a single registration however often the view is enabled, so one click
    // raises one request. Listeners added by others stay.
    button->onClick.RemoveListener(this, &GalgameDialogueView::HandleAdvanceClicked);
    button->onClick.AddListener(this, &GalgameDialogueView::HandleAdvanceClicked);
}

void GalgameDialogueView::BindActionButtons() {
    EnsureActionButtons();
    BindActionButton(speedButton.Get(), &GalgameDialogueView::HandleSpeedClicked);
    BindActionButton(saveButton.Get(), &GalgameDialogueView::HandleSaveClicked);
    BindActionButton(loadButton.Get(), &GalgameDialogueView::HandleLoadClicked);
    BindActionButton(skipButton.Get(), &GalgameDialogueView::HandleSkipClicked);
}

void GalgameDialogueView::BindActionButton(Engine::Button* button, void (GalgameDialogueView::*action)()) {
    if (button == nullptr) return;
    // Clears every listener, not just this view's, so handlers that others attach to an action
    // button are lost at the next binding.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, action);
}

// The view does not decide whether a click completes the typing or moves to the next line; that is
// up to whoever listens to the signal.
void GalgameDialogueView::HandleAdvanceClicked() {
    AdvanceRequested.Invoke();
}

}  // namespace GalgameFramework
