/*
 * Runs the title screen: it starts or quits the game, edits two volumes on a settings card and
 * loads saves from a slot page. The card and the page are found or built on first need and kept in
 * references that are tested at each use, since either may be missing. Volumes travel from slider
 * to DataManager and back to the sliders at each refresh. A chosen save travels as a pending
 * request, which must be left before the story scene is loaded. Slot clicks are handled here, not
 * by the page, so handlers are bound and cards refreshed from this side.
 */
#include "UI/CoverController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "DataManager/DataManager.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Platform/Application.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Shadow.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/Audio/GalgameAudioService.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"
#include "Galgame/Runtime/Save/GalgamePendingLoadRequest.h"
#include "Galgame/Runtime/Save/GalgameSaveService.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"
#include "Galgame/Runtime/UI/GalgameRuntimeUiFactory.h"
#include "Galgame/Runtime/UI/GalgameSaveLoadView.h"

namespace UI {

using GalgameFramework::DataManager;
using GalgameFramework::GalgameFontRole;
using GalgameFramework::GalgameSaveLoadView;
using GalgameFramework::GalgameSaveService;

namespace {

constexpr float TextLineSpacing = 1.1f;

// An alpha of 0.48 lets about half of the title screen show through behind the card.
constexpr Engine::Color DimmedBackdropColor{0, 0, 0, 0.48f};
constexpr Engine::Vector2 CardSize{760, 520};
constexpr Engine::Vector2 OutlineDistance{2, -2};
// Row centres lie 124 units apart and a row is 92 high, so 32 units stay free between the two.
// Change RowSize and these centres together.
constexpr Engine::Vector2 SoundRowCenter{0, 28};
constexpr Engine::Vector2 SfxRowCenter{0, -96};
constexpr Engine::Vector2 CloseButtonSize{220, 62};
// Measured from the card's bottom edge to the button's bottom edge: with a height of 62 the button
// covers 42 to 104 units above the card's edge.
constexpr Engine::Vector2 CloseButtonPosition{0, 42};

constexpr Engine::Vector2 RowSize{600, 92};
constexpr Engine::Color TrackColor{0.36f, 0.28f, 0.24f, 1};
constexpr Engine::Color HandleColor{1, 0.9f, 0.76f, 1};
constexpr Engine::Vector2 HandleSize{34, 34};

constexpr Engine::Color ButtonColor{0.62f, 0.39f, 0.28f, 0.96f};
constexpr Engine::Color ButtonHighlightedColor{0.75f, 0.5f, 0.35f, 1};
constexpr Engine::Color ButtonPressedColor{0.45f, 0.26f, 0.18f, 1};
constexpr float ButtonLabelFontSize = 26;

// An image and a button that only swallows clicks (or runs `onClick`), with no visual transition.
Engine::Button* AddPlainButton(Engine::Node& node, Engine::Image& image) {
    // The button comes back without a listener. The backdrop adds CloseSettings to it; the card
    // leaves it empty, which is what makes it a click stopper.
    auto* button = node.AddComponent<Engine::Button>();
    button->transition = Engine::SelectableTransition::None;
    button->targetGraphic = &image;
    return button;
}

}  // namespace

// The order matters: the card has to exist before its sliders can be bound, and the stored volumes
// are written into it last. Without a Canvas the card is not built, the slider steps then find
// null references and do nothing, and the title music is still requested.
void CoverController::Awake() {
    dataManager = &DataManager::Instance();
    canvas = FindCanvas();
    EnsureSettingsPanel();
    // The sliders of a card the scene brings cannot name these handlers in the scene file; wire them here.
    BindVolumeSliders();
    RefreshSettingsUi();
    const auto config = GalgameFramework::GalgameConfig::LoadOrDefault();
    GalgameFramework::GalgameAudioService::PlaySceneMusic(GetNode(), config, config->titleMusicKey);
}

// Can be called repeatedly: removing the handler before adding it keeps one registration per
// slider. A card built in Awake is bound twice, once at the end of its construction and once by
// Awake itself, and would otherwise store each change twice.
void CoverController::BindVolumeSliders() {
    if (Engine::Slider* slider = soundVolumeSlider.Get()) {
        slider->onValueChanged.RemoveListener(this, &CoverController::OnSoundVolumeChanged);
        slider->onValueChanged.AddListener(this, &CoverController::OnSoundVolumeChanged);
    }
    if (Engine::Slider* slider = sfxVolumeSlider.Get()) {
        slider->onValueChanged.RemoveListener(this, &CoverController::OnSfxVolumeChanged);
        slider->onValueChanged.AddListener(this, &CoverController::OnSfxVolumeChanged);
    }
}

Engine::Canvas* CoverController::FindCanvas() {
    // A Canvas that is already known wins over a search, so a scene with several canvases does not
    // make the panels move between them.
    if (Engine::Canvas* kept = canvas.Get()) return kept;
    return Engine::FindFirstObjectOfType<Engine::Canvas>();
}

// ---- Menu operations

void CoverController::StartGame() {
    Engine::SceneManager::Current().LoadScene(startSceneName);
}

// Loads no scene: the main menu is what remains once both panels are hidden.
void CoverController::OpenMainMenu() {
    CloseSettings();
    CloseLoadPanel();
}

void CoverController::QuitGame() {
    Engine::Application::Quit();
}

// ---- Settings card

void CoverController::OpenSettings() {
    // Awake may have run before a Canvas existed, so building is tried again here. The refresh
    // comes before the panel is shown, so that it appears with the current volumes, including
    // changes made elsewhere since the last opening.
    EnsureSettingsPanel();
    RefreshSettingsUi();
    if (Engine::Node* panel = settingsPanel.Get()) panel->SetActive(true);
}

void CoverController::CloseSettings() {
    if (Engine::Node* panel = settingsPanel.Get()) panel->SetActive(false);
}

// Builds the card once. A panel supplied by the scene, or one from an earlier call, ends the
// method at the first line and keeps its look and its active state. Everything built here hangs
// below the panel node, so switching that single node shows or hides the backdrop and the card
// together.
void CoverController::EnsureSettingsPanel() {
    if (settingsPanel.Get() != nullptr) return;
    canvas = FindCanvas();
    Engine::Canvas* root = canvas.Get();
    // Leaves settingsPanel unset, so the next call tries again rather than treating the card as
    // built.
    if (root == nullptr) {
        Engine::Log::Warning("CoverController cannot create settings UI without a Canvas.");
        return;
    }

    Engine::Node* panel = CreateUiObject("SettingsPanel", &root->GetNode());
    Stretch(panel->Transform());
    auto* backdrop = panel->AddComponent<Engine::Image>();
    backdrop->color = DimmedBackdropColor;
    backdrop->raycastTarget = true;
    // The backdrop covers the whole canvas and takes pointer hits, so it both shields the menu
    // beneath and closes the card when clicked.
    AddPlainButton(*panel, *backdrop)->onClick.AddListener(this, &CoverController::CloseSettings);
    settingsPanel = panel;

    Engine::Node* card = CreateUiObject("SettingsCard", panel);
    card->Transform().SetPlacement({.sizeDelta = CardSize});
    auto* cardImage = card->AddComponent<Engine::Image>();
    cardImage->color = panelColor;
    // The card must take pointer hits itself; otherwise a click on its empty parts would reach the
    // backdrop and close the settings.
    cardImage->raycastTarget = true;
    auto* outline = card->AddComponent<Engine::Outline>();
    outline->effectColor = borderColor;
    outline->effectDistance = OutlineDistance;
    // A click on the card lands here and goes no further, so only the dimmed area around it closes.
    AddPlainButton(*card, *cardImage);

    CreateText("Title", card, "游戏设置",
               {.fontSize = 42,
                .fontStyle = Engine::FontStyle::Bold,
                .fontRole = GalgameFontRole::Heavy,
                .color = textColor,
                .placement = {.anchorMin = {0, 1},
                              .anchorMax = {1, 1},
                              .pivot = {0.5f, 1},
                              .sizeDelta = {0, 72},
                              .anchoredPosition = {0, -36}}});
    CreateText("Subtitle", card, "调整后会自动保存，并在剧情场景中生效",
               {.fontSize = 22,
                .color = secondaryTextColor,
                .placement = {.anchorMin = {0, 1},
                              .anchorMax = {1, 1},
                              .pivot = {0.5f, 1},
                              .sizeDelta = {0, 42},
                              .anchoredPosition = {0, -96}}});

    // CreateVolumeRow hands its value label back through a plain pointer, which is then stored in
    // the member reference. The slider and its label must be kept as a pair, because the change
    // handler of one writes to the other.
    Engine::Text* soundValue = nullptr;
    soundVolumeSlider = CreateVolumeRow(card, "SoundVolume", "声音音量", SoundRowCenter, soundValue);
    soundVolumeValueText = soundValue;
    Engine::Text* sfxValue = nullptr;
    sfxVolumeSlider = CreateVolumeRow(card, "SfxVolume", "音效音量", SfxRowCenter, sfxValue);
    sfxVolumeValueText = sfxValue;
    // Has to follow both rows, since it binds whatever the two slider references hold at this
    // moment.
    BindVolumeSliders();

    Engine::Button* close = CreateButton("CloseButton", card, "关闭");
    close->GetNode().Transform().SetPlacement({.anchorMin = {0.5f, 0},
                                               .anchorMax = {0.5f, 0},
                                               .pivot = {0.5f, 0},
                                               .sizeDelta = CloseButtonSize,
                                               .anchoredPosition = CloseButtonPosition});
    close->onClick.AddListener(this, &CoverController::CloseSettings);

    // Construction ends hidden, because Awake builds the card long before the player asks for it.
    // OpenSettings is what shows it.
    panel->SetActive(false);
}

// Copies the stored volumes into the controls. A label is refreshed only along with its slider, so
// a scene card that lacks a slider keeps that label's text.
void CoverController::RefreshSettingsUi() {
    DataManager& settings = GetDataManager();
    if (Engine::Slider* slider = soundVolumeSlider.Get()) {
        // Setting the value silently keeps a refresh from running the change handler, which would
        // write the value just read straight back to DataManager.
        slider->SetValueWithoutNotify(settings.SoundVolume());
        RefreshVolumeLabel(soundVolumeValueText.Get(), settings.SoundVolume());
    }
    if (Engine::Slider* slider = sfxVolumeSlider.Get()) {
        slider->SetValueWithoutNotify(settings.SfxVolume());
        RefreshVolumeLabel(sfxVolumeValueText.Get(), settings.SfxVolume());
    }
}

// Called while the slider moves. The label shows the value the slider reported and does not read
// it back from DataManager.
void CoverController::OnSoundVolumeChanged(float value) {
    GetDataManager().SetSoundVolume(value);
    RefreshVolumeLabel(soundVolumeValueText.Get(), value);
}

void CoverController::OnSfxVolumeChanged(float value) {
    GetDataManager().SetSfxVolume(value);
    RefreshVolumeLabel(sfxVolumeValueText.Get(), value);
}

// Falls back to the shared instance when the kept reference is empty, so callers get a usable
// object even before Awake has run or after the kept one is gone.
DataManager& CoverController::GetDataManager() {
    if (DataManager* kept = dataManager.Get()) return *kept;
    DataManager& instance = DataManager::Instance();
    dataManager = &instance;
    return instance;
}

void CoverController::RefreshVolumeLabel(Engine::Text* label, float value) {
    if (label == nullptr) return;
    // Single precision on purpose: 0.805 is 80.5 as a float product and shows as 80.
    const float percent = std::clamp(value, 0.0f, 1.0f) * 100.0f;
    // The default rounding mode sends exact halves to the even neighbour.
    const long rounded = std::lrint(percent);
    label->text = Engine::Format("{0}%", rounded);
}

// ---- Load panel

void CoverController::OpenLoadPanel() {
    // Opening is done in three steps: get a page and bind its buttons, open it, then write the
    // slot states. The slots are written after OpenLoad so that the contents set by this
    // controller come last. The hint panel appears only when no page could be found or made.
    EnsureCoverLoadView();
    if (GalgameSaveLoadView* view = coverLoadView.Get()) {
        view->OpenLoad();
        RefreshCoverLoadSlots();
        return;
    }
    if (Engine::Node* hint = loadHintPanel.Get()) hint->SetActive(true);
}

void CoverController::CloseLoadPanel() {
    // Hides both the page and the hint, whichever OpenLoadPanel showed, and creates neither.
    if (GalgameSaveLoadView* view = coverLoadView.Get()) view->Hide();
    if (Engine::Node* hint = loadHintPanel.Get()) hint->SetActive(false);
}

// Looks for a page in a fixed order: the kept one, one already in the scene, a copy of the
// template, and last one made by the UI factory. If all of these fail, coverLoadView stays empty
// and the next opening searches again.
void CoverController::EnsureCoverLoadView() {
    if (coverLoadView.Get() == nullptr) {
        GalgameSaveLoadView* view = nullptr;
        // Scene files keep a template as a node of the scene; it is copied, never used as the panel itself.
        const GalgameSaveLoadView* pattern = loadPanelTemplate.Get();
        for (GalgameSaveLoadView* candidate : Engine::FindObjectsOfType<GalgameSaveLoadView>(true)) {
            // The template would turn up in this search as well, so it is passed over together
            // with anything below its node.
            if (pattern != nullptr && candidate->GetNode().IsChildOf(&pattern->GetNode())) continue;
            view = candidate;
            break;
        }
        if (view == nullptr) view = CreateCoverLoadViewFromTemplate();
        if (view == nullptr)
            view = GalgameFramework::GalgameRuntimeUiFactory::EnsureSaveLoadView(nullptr, nullptr);
        if (view == nullptr) return;
        // The page is given nothing to work with; the slot clicks that matter here go through the
        // handlers bound below.
        view->Bind(nullptr);
        coverLoadView = view;
    }
    // Runs on each opening, also for a kept page, so the buttons now in its lists are the ones
    // that lead to this controller.
    BindCoverLoadSlots();
}

// Returns null both when no template is set and when there is no Canvas to hold the copy; the
// caller then turns to the factory. Only the missing Canvas is logged, since having no template is
// an ordinary setup.
GalgameSaveLoadView* CoverController::CreateCoverLoadViewFromTemplate() {
    const GalgameSaveLoadView* pattern = loadPanelTemplate.Get();
    if (pattern == nullptr) return nullptr;
    canvas = FindCanvas();
    Engine::Canvas* root = canvas.Get();
    if (root == nullptr) {
        Engine::Log::Warning("CoverController cannot create load UI without a Canvas.");
        return nullptr;
    }
    GalgameSaveLoadView* copy = Engine::Instantiate(pattern, &root->GetNode());
    // Gives the copy the template's exact node name, whatever name copying left it with.
    if (copy != nullptr) copy->GetNode().SetName(pattern->GetNode().Name());
    return copy;
}

void CoverController::BindCoverLoadSlots() {
    GalgameSaveLoadView* view = coverLoadView.Get();
    if (view == nullptr) return;
    // The handlers live in buttons that may outlast this controller. They hold a reference and
    // test it at click time, so a late click does nothing instead of using a destroyed object.
    const Engine::Ref<CoverController> self = this;
    for (std::size_t i = 0; i < view->slotButtons.size(); ++i) {
        Engine::Button* button = view->slotButtons[i].Get();
        if (button == nullptr) continue;
        // The page's own slot handler goes too: on the title screen a card loads through this controller.
        button->onClick.RemoveAllListeners();
        // The position in the list is the slot number. An empty entry is skipped without shifting
        // the rest: if entry 1 is null, entry 2 still loads slot 2.
        const auto slot = static_cast<std::int32_t>(i);
        button->onClick.AddListener([self, slot] {
            if (CoverController* alive = self.Get()) alive->LoadSaveSlot(slot);
        });
    }
    for (const GalgameSaveLoadView::NamedSlotCard& card : view->namedSlotCards) {
        Engine::Button* button = card.button.Get();
        if (button == nullptr) continue;
        button->onClick.RemoveAllListeners();
        // A named card carries its own slot number. It is copied into the handler, because the
        // card reference ends with the loop, and it goes to ContinueFromSlot directly, without the
        // lower limit that LoadSaveSlot applies.
        button->onClick.AddListener([self, slot = card.slot] {
            if (CoverController* alive = self.Get()) alive->ContinueFromSlot(slot);
        });
    }
}

// Rewrites buttons, labels and thumbnails from the save files. Without a save service the slots
// read as empty and cannot be clicked.
void CoverController::RefreshCoverLoadSlots() {
    GalgameSaveLoadView* view = coverLoadView.Get();
    if (view == nullptr) return;
    const GalgameSaveService* reader = EnsureCoverSaveService();
    const bool markUnreadable = GalgameFramework::GalgameConfig::LoadOrDefault()->markUnreadableSaveSlots;
    for (std::size_t i = 0; i < view->slotButtons.size(); ++i) {
        const auto slot = static_cast<std::int32_t>(i);
        const bool has = reader != nullptr && reader->HasSave(slot);
        // Damage is looked for only when the config asks for it and a save exists. With the option
        // off, a damaged save counts as present: its button stays active and its label offers
        // loading. With it on, the button is disabled and the label shows the damaged summary.
        const bool damaged = has && markUnreadable && reader->IsDamaged(slot);
        if (Engine::Button* button = view->slotButtons[i].Get()) button->interactable = has && !damaged;
        // The text and thumbnail lists may be shorter than the button list, so each is checked by
        // index. With six buttons and four texts, slots 4 and 5 still get their button state.
        if (i < view->slotTexts.size()) {
            if (Engine::Text* label = view->slotTexts[i].Get()) {
                const std::string summary = damaged ? std::string(GalgameSaveService::DamagedSlotSummary)
                                                    : GetCoverSaveSlotSummary(reader, slot);
                label->text = GalgameSaveLoadView::FormatSlotLabel(slot, summary,
                                                                   has && !damaged ? "点击读取" : "不可读取");
            }
        }
        if (i < view->slotThumbnailImages.size()) {
            if (Engine::Image* thumbnail = view->slotThumbnailImages[i].Get()) {
                ApplyCoverSaveThumbnail(thumbnail, LoadCoverSaveSlotThumbnail(reader, slot));
            }
        }
    }
    // The flag is handed on so that numbered and named cards follow the same setting within one
    // refresh.
    RefreshCoverNamedSlotCards(reader, markUnreadable);
}

// Applies the numbered slots' rules to the named cards, which get no thumbnail here. coverLoadView
// must be set; RefreshCoverLoadSlots has checked it before calling.
void CoverController::RefreshCoverNamedSlotCards(const GalgameSaveService* reader, bool markUnreadable) {
    GalgameSaveLoadView* view = coverLoadView.Get();
    for (const GalgameSaveLoadView::NamedSlotCard& card : view->namedSlotCards) {
        Engine::Button* button = card.button.Get();
        if (button == nullptr) continue;
        const bool has = reader != nullptr && reader->HasSave(card.slot);
        const bool damaged = has && markUnreadable && reader->IsDamaged(card.slot);
        button->interactable = has && !damaged;
        // Named cards list no separate label, so the first text found below the button is used. It
        // gets three lines: caption, summary and whether the card can be loaded.
        if (auto* label = button->GetNode().GetComponentInChildren<Engine::Text>()) {
            const std::string summary = damaged ? std::string(GalgameSaveService::DamagedSlotSummary)
                                                : GetCoverSaveSlotSummary(reader, card.slot);
            label->text = Engine::Format("{0}\n{1}\n{2}", card.caption, summary,
                                         has && !damaged ? "点击读取" : "不可读取");
        }
    }
}

GalgameSaveService* CoverController::EnsureCoverSaveService() {
    if (GalgameSaveService* kept = coverSaveService.Get()) return kept;
    // Reuses a save service already on this node and adds one only if there is none, so repeated
    // calls do not pile up components.
    GalgameSaveService* service = GetNode().GetOrAddComponent<GalgameSaveService>();
    coverSaveService = service;
    return service;
}

// An unreadable file reads as an empty slot here, although its card stays clickable.
std::string CoverController::GetCoverSaveSlotSummary(const GalgameSaveService* saveReader,
                                                     std::int32_t slot) {
    if (saveReader == nullptr) return std::string(GalgameSaveService::EmptySlotSummary);
    return saveReader->SlotSummary(slot, GalgameSaveService::EmptySlotSummary);
}

// Returns a null sprite when there is no reader or no save; the caller still passes it on, so a
// slot whose save has gone does not simply skip the thumbnail step.
Engine::SpritePtr CoverController::LoadCoverSaveSlotThumbnail(const GalgameSaveService* saveReader,
                                                              std::int32_t slot) {
    // Checked first so that an empty slot logs nothing.
    if (saveReader == nullptr || !saveReader->HasSave(slot)) return nullptr;
    return saveReader->LoadSlotThumbnail(slot);
}

void CoverController::ApplyCoverSaveThumbnail(Engine::Image* thumbnail, const Engine::SpritePtr& sprite) {
    GalgameSaveLoadView::ApplyThumbnail(thumbnail, sprite);
}

void CoverController::LoadSaveSlot(std::int32_t slot) {
    // Numbered slots start at 0, so a lower number is raised: -3 loads slot 0. ContinueFromSlot
    // takes its number as given.
    ContinueFromSlot(std::max<std::int32_t>(slot, 0));
}

// Checks for the save again at click time, because the card shows the state of the last refresh
// and the file may have gone since.
void CoverController::ContinueFromSlot(std::int32_t slot) {
    if (GalgameSaveService* service = EnsureCoverSaveService()) {
        if (service->HasSave(slot)) {
            // Tested before the request is made, so that a scene name which cannot be loaded
            // leaves no pending request behind.
            if (Engine::IsNullOrWhiteSpace(startSceneName)) {
                Engine::Log::Warning("CoverController cannot load a save because startSceneName is empty.");
                return;
            }
            // LoadScene receives only the scene name, so the slot number has to be left in the
            // pending request before the scene change starts.
            GalgameFramework::GalgamePendingLoadRequest::RequestLoadNamedSlot(slot);
            Engine::SceneManager::Current().LoadScene(startSceneName);
            return;
        }
    }
    // Reached when there is no save in the slot or no service to read it. Redrawing the cards
    // makes the stale one show its real state.
    RefreshCoverLoadSlots();
}

// ---- Builders

Engine::Node* CoverController::CreateUiObject(std::string name, Engine::Node* parent) {
    // A new node takes its place under the parent with the default local placement.
    return Engine::Node::Create(std::move(name), parent);
}

void CoverController::Stretch(Engine::RectTransform& rect) {
    rect.Stretch();
}

// Makes a label that ignores the pointer, so clicks on the text go to the button or card behind
// it. Long text wraps at the node's width and runs on past its height instead of being cut.
// Applying the font comes last because it settles the final style.
Engine::Text* CoverController::CreateText(const std::string& name, Engine::Node* parent,
                                          std::string_view text, const TextOptions& options) {
    Engine::Node* node = CreateUiObject(name, parent);
    node->Transform().SetPlacement(options.placement);
    auto* label = node->AddComponent<Engine::Text>();
    label->text = std::string(text);
    label->fontSize = options.fontSize;
    label->fontStyle = options.fontStyle;
    label->alignment = options.alignment;
    label->color = options.color;
    label->raycastTarget = false;
    label->horizontalOverflow = Engine::HorizontalWrapMode::Wrap;
    label->verticalOverflow = Engine::VerticalWrapMode::Overflow;
    // The role's font carries the weight; the style ends normal whatever was passed.
    GalgameFramework::GalgameFontUtility::Apply(label, options.fontRole, TextLineSpacing);
    return label;
}

// Builds one row with a caption on the left, a slider in the middle and the value on the right.
// The slider is returned and the value label comes back through valueText; neither is bound to a
// handler here.
Engine::Slider* CoverController::CreateVolumeRow(Engine::Node* parent, const std::string& name,
                                                 std::string_view label, Engine::Vector2 center,
                                                 Engine::Text*& valueText) {
    Engine::Node* row = CreateUiObject(name, parent);
    row->Transform().SetPlacement({.sizeDelta = RowSize, .anchoredPosition = center});

    CreateText(
        name + "Label", row, label,
        {.fontSize = 28,
         .fontStyle = Engine::FontStyle::Bold,
         .alignment = Engine::TextAnchor::MiddleLeft,
         .fontRole = GalgameFontRole::Bold,
         .color = textColor,
         .placement = {
             .anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}, .sizeDelta = {150, 54}}});
    // The text is only a placeholder: RefreshSettingsUi replaces it in Awake and again before the
    // card is shown.
    valueText = CreateText(
        name + "Value", row, "80%",
        {.alignment = Engine::TextAnchor::MiddleRight,
         .color = secondaryTextColor,
         .placement = {
             .anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = {1, 0.5f}, .sizeDelta = {76, 48}}});

    Engine::Node* sliderNode = CreateUiObject(name + "Slider", row);
    auto& sliderRect = sliderNode->Transform();
    sliderRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    sliderRect.SetPivot({0.5f, 0.5f});
    // The slider fills what the two labels leave. In a 600 wide row it runs from 168 to 506, which
    // is 338 units, with 18 units between it and the 150 wide caption and 18 before the 76 wide
    // value. Its height is 26.
    sliderRect.SetOffsets({168, -13}, {-94, 13});

    Engine::Node* track = CreateUiObject("Background", sliderNode);
    Stretch(track->Transform());
    auto* trackImage = track->AddComponent<Engine::Image>();
    trackImage->color = TrackColor;
    trackImage->raycastTarget = true;

    Engine::Node* fillArea = CreateUiObject("Fill Area", sliderNode);
    Stretch(fillArea->Transform());
    Engine::Node* fill = CreateUiObject("Fill", fillArea);
    Stretch(fill->Transform());
    auto* fillImage = fill->AddComponent<Engine::Image>();
    fillImage->color = borderColor;
    // The fill ignores the pointer, so a press on the coloured part of the bar reaches the track
    // beneath it.
    fillImage->raycastTarget = false;

    Engine::Node* handleArea = CreateUiObject("Handle Slide Area", sliderNode);
    auto& handleAreaRect = handleArea->Transform();
    handleAreaRect.SetAnchors({0, 0}, {1, 1});
    // Extends the handle's area past the slider by 12 units at each end and 11 above and below,
    // giving 362 by 48 for a 338 by 26 slider.
    handleAreaRect.SetOffsets({-12, -11}, {12, 11});
    Engine::Node* handle = CreateUiObject("Handle", handleArea);
    handle->Transform().SetPlacement(
        {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .sizeDelta = HandleSize});
    auto* handleImage = handle->AddComponent<Engine::Image>();
    handleImage->color = HandleColor;

    auto* slider = sliderNode->AddComponent<Engine::Slider>();
    // The 0 to 1 range matches what RefreshVolumeLabel turns into percent. Whole numbers must stay
    // off, or the slider could only stand at silent or full.
    slider->minValue = 0;
    slider->maxValue = 1;
    slider->wholeNumbers = false;
    slider->direction = Engine::SliderDirection::LeftToRight;
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->targetGraphic = handleImage;
    return slider;
}

// Sets colours and label but no size or position; the caller has to place the node, as
// EnsureSettingsPanel does for the close button.
Engine::Button* CoverController::CreateButton(const std::string& name, Engine::Node* parent,
                                              std::string_view label) {
    Engine::Node* node = CreateUiObject(name, parent);
    auto* image = node->AddComponent<Engine::Image>();
    image->color = ButtonColor;
    auto* button = node->AddComponent<Engine::Button>();
    button->targetGraphic = image;
    button->transition = Engine::SelectableTransition::ColorTint;
    button->colors.normalColor = image->color;
    button->colors.highlightedColor = ButtonHighlightedColor;
    button->colors.pressedColor = ButtonPressedColor;
    // Selected and highlighted share one colour, so a button that keeps the selection after a
    // click goes on looking highlighted.
    button->colors.selectedColor = ButtonHighlightedColor;
    // Anchors at opposite corners with a zero size difference make the label exactly as large as
    // the button, so it follows any size the caller sets later.
    CreateText(name + "Text", node, label,
               {.fontSize = ButtonLabelFontSize,
                .fontRole = GalgameFontRole::Bold,
                .placement = {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}});
    return button;
}

}  // namespace UI
