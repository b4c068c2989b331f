/*
 * Builds the story menu once, as three pages over a dimming panel: the entry list, a yes/no
 * question and the settings, with ShowPage switching on one at a time. A click on an entry goes to
 * Choose, which opens the settings here, sends leaving the story through the question first, and
 * passes the other entries out through EntryChosen. Ask borrows the question page for a caller's
 * own question, and a set pendingAnswer tells the two uses apart. Settings buttons change the
 * volumes in DataManager or the shared preferences and then redraw the values.
 */
#include "Galgame/Runtime/UI/GalgameStoryMenuView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "DataManager/DataManager.h"
#include "Engine/Core/Format.h"
#include "Engine/Scene/Node.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/UI/GalgameOverlayKit.h"

namespace GalgameFramework {

namespace {

namespace Kit = GalgameOverlayKit;
using Entry = GalgameStoryMenuEntry;

// One button of the entry list: the entry it reports, the text the player sees and the name of its
// node.
struct MenuItem {
    Entry entry;
    std::string_view label;
    std::string_view node;
};

// The order here is the order on screen from top to bottom, and the list's length also sets the
// layout in BuildMenuPage.
constexpr std::array<MenuItem, 7> MenuItems{{
    {Entry::Continue, "继续", "MenuContinue"},
    {Entry::Save, "存档", "MenuSave"},
    {Entry::Load, "读档", "MenuLoad"},
    {Entry::Backlog, "历史", "MenuBacklog"},
    {Entry::Settings, "设置", "MenuSettings"},
    {Entry::ReturnToTitle, "返回标题", "MenuReturnToTitle"},
    {Entry::QuitGame, "退出游戏", "MenuQuitGame"},
}};

constexpr Engine::Vector2 MenuButtonSize{320, 64};
constexpr float MenuButtonSpacing = 80;
constexpr float SettingRowSpacing = 78;
// Limits applied when the player steps the text speed or the automatic wait; a configured speed
// outside them is shown as it is until the first step.
constexpr float MinimumLettersPerSecond = 5;
constexpr float MaximumLettersPerSecond = 200;
constexpr float MinimumAutoDelay = 0.25f;
constexpr float MaximumAutoDelay = 10;

// A page covers its parent and starts switched off; ShowPage turns it on.
Engine::Node* CreatePage(std::string name, Engine::Node* parent) {
    Engine::Node* page = Engine::Node::Create(std::move(name), parent);
    page->Transform().Stretch();
    page->SetActive(false);
    return page;
}

Engine::Text* CreateCaption(std::string name, Engine::Node* parent, std::string text, Engine::Vector2 size,
                            Engine::Vector2 position, float fontSize) {
    Engine::Text* caption = Kit::CreateText(std::move(name), parent, fontSize, Engine::FontStyle::Bold,
                                            Engine::TextAnchor::MiddleCenter);
    caption->GetNode().Transform().SetPlacement({.sizeDelta = size, .anchoredPosition = position});
    caption->text = std::move(text);
    return caption;
}

std::string OnOff(bool on) {
    return on ? "开" : "关";
}

std::string Percent(float volume) {
    // Rounded instead of cut off, so a volume a hair under 0.7 after several float steps still
    // reads "70%".
    return Engine::Format("{0}%", static_cast<int>(std::lround(volume * 100)));
}

}  // namespace

void GalgameStoryMenuView::Initialize(std::shared_ptr<GalgamePreferences> shared, float configuredSpeed) {
    // Null keeps the preferences already held. A shared object is changed in place by the settings
    // page, so its other holders see the new values.
    if (shared != nullptr) preferences = std::move(shared);
    configuredLettersPerSecond = configuredSpeed;
    Build();
}

void GalgameStoryMenuView::Build() {
    // Open and Ask also call this, so the menu works whichever comes first; the flag prevents a
    // second set of pages.
    if (built) return;
    built = true;
    // Created ahead of the pages, so that it lies behind them as an earlier sibling.
    Kit::CreateBlockingPanel("StoryMenuDim", &GetNode(), Engine::Color(0, 0, 0, 0.62f));
    BuildMenuPage();
    BuildConfirmPage();
    BuildSettingsPage();
    GetNode().SetActive(false);
}

void GalgameStoryMenuView::BuildMenuPage() {
    Engine::Node* menu = CreatePage("StoryMenuPage", &GetNode());
    menuPage = menu;
    // Centres the column on the page: seven buttons 80 apart give top = 80 * 6 / 2 = 240, so they
    // sit at 240, 160 and on down to -240, with the title at 330.
    const float top = MenuButtonSpacing * (static_cast<float>(MenuItems.size()) - 1) / 2;
    CreateCaption("StoryMenuTitle", menu, std::string(MenuTitle), {400, 70}, {0, top + 90}, 40);
    for (std::size_t i = 0; i < MenuItems.size(); ++i) {
        const MenuItem& item = MenuItems[i];
        Engine::Button* button =
            Kit::CreatePlacedButton(std::string(item.node), menu, std::string(item.label), MenuButtonSize,
                                    {0, top - MenuButtonSpacing * static_cast<float>(i)});
        const Entry entry = item.entry;
        Engine::Ref<GalgameStoryMenuView> self(this);
        button->onClick.AddListener([self, entry] {
            if (self) self->Choose(entry);
        });
    }
}

void GalgameStoryMenuView::BuildConfirmPage() {
    Engine::Node* confirm = CreatePage("StoryMenuConfirm", &GetNode());
    confirmPage = confirm;
    // Left empty here; Choose or Ask writes the question before the page is shown.
    confirmQuestion = CreateCaption("ConfirmQuestion", confirm, std::string(), {800, 80}, {0, 90}, 36);
    Kit::CreatePlacedButton("ConfirmYes", confirm, "是", {200, 64}, {-130, -40})
        ->onClick.AddListener(this, &GalgameStoryMenuView::Confirm);
    Kit::CreatePlacedButton("ConfirmNo", confirm, "否", {200, 64}, {130, -40})
        ->onClick.AddListener(this, &GalgameStoryMenuView::Back);
}

void GalgameStoryMenuView::BuildSettingsPage() {
    Engine::Node* settings = CreatePage("StoryMenuSettings", &GetNode());
    settingsPage = settings;
    CreateCaption("SettingsTitle", settings, "设置", {400, 70}, {0, 300}, 40);
    using V = GalgameStoryMenuView;
    // Row numbers must match the order of the values in RefreshSettings, which fills them by
    // index.
    AddSettingRow(0, "音乐音量", &V::LowerMusic, &V::RaiseMusic);
    AddSettingRow(1, "音效音量", &V::LowerEffects, &V::RaiseEffects);
    AddSettingRow(2, "文字速度", &V::LowerTextSpeed, &V::RaiseTextSpeed);
    AddSettingRow(3, "自动等待", &V::LowerAutoDelay, &V::RaiseAutoDelay);
    // A switch has just two states, so both of its buttons do the same flip.
    AddSettingRow(4, "跳过未读", &V::ToggleSkipUnread, &V::ToggleSkipUnread);
    AddSettingRow(5, "全屏", &V::ToggleFullscreen, &V::ToggleFullscreen);
    Kit::CreatePlacedButton("SettingsBack", settings, "返回", {220, 60}, {0, -290})
        ->onClick.AddListener(this, &GalgameStoryMenuView::Back);
}

// A row: its name, a − button, the value, a + button; the buttons are named after the row's index.
void GalgameStoryMenuView::AddSettingRow(std::size_t row, std::string label,
                                         void (GalgameStoryMenuView::*lower)(),
                                         void (GalgameStoryMenuView::*raise)()) {
    Engine::Node* page = settingsPage.Get();
    // Rows go down from 200 in steps of 78: row 0 is at 200, row 2 at 44 and row 5 at -190, which
    // is above the back button at -290.
    const float y = 200 - SettingRowSpacing * static_cast<float>(row);
    CreateCaption(Engine::Format("SettingName{0}", row), page, std::move(label), {260, 60}, {-300, y}, 28);
    Kit::CreatePlacedButton(Engine::Format("SettingLower{0}", row), page, "−", {70, 60}, {-100, y})
        ->onClick.AddListener(this, lower);
    // Appended, not stored by row, so the rows have to be added in ascending order without gaps.
    settingValues.emplace_back(
        CreateCaption(Engine::Format("SettingValue{0}", row), page, std::string(), {220, 60}, {70, y}, 28));
    Kit::CreatePlacedButton(Engine::Format("SettingRaise{0}", row), page, "+", {70, 60}, {240, y})
        ->onClick.AddListener(this, raise);
}

void GalgameStoryMenuView::Open() {
    // Has to run before the node is switched on, because a first build ends by switching it off.
    Build();
    GetNode().SetAsLastSibling();
    GetNode().SetActive(true);
    ShowPage(Page::Menu);
}

void GalgameStoryMenuView::Ask(std::string question, std::function<void()> onYes) {
    Build();
    GetNode().SetAsLastSibling();
    GetNode().SetActive(true);
    // Besides holding the action, a set answer marks the question as a caller's own: Confirm runs
    // it in place of a menu entry, and Back closes the menu.
    pendingAnswer = std::move(onYes);
    if (confirmQuestion) confirmQuestion->text = std::move(question);
    ShowPage(Page::Confirm);
}

void GalgameStoryMenuView::Close() {
    // Dropping the answer keeps a dismissed question from being carried out by a later
    // confirmation.
    pendingAnswer = nullptr;
    ShowPage(Page::Closed);
    GetNode().SetActive(false);
}

void GalgameStoryMenuView::Back() {
    // From the settings, or from the menu's own question, this returns to the entry list. From the
    // list itself, or from a question put by Ask, it closes everything, since that caller did not
    // come through the list.
    if (pendingAnswer == nullptr && (page == Page::Confirm || page == Page::Settings)) {
        ShowPage(Page::Menu);
    } else {
        Close();
    }
}

void GalgameStoryMenuView::ShowPage(Page next) {
    page = next;
    // Page::Closed matches none of the three, so it switches them all off.
    if (menuPage) menuPage->SetActive(next == Page::Menu);
    if (confirmPage) confirmPage->SetActive(next == Page::Confirm);
    if (settingsPage) settingsPage->SetActive(next == Page::Settings);
    // Read again at each showing, because the volumes live in DataManager and can change outside
    // this menu.
    if (next == Page::Settings) RefreshSettings();
}

void GalgameStoryMenuView::Choose(GalgameStoryMenuEntry entry) {
    if (entry == Entry::ReturnToTitle || entry == Entry::QuitGame) {
        // Remembered until the player agrees, when Confirm announces it.
        pendingEntry = entry;
        if (confirmQuestion) confirmQuestion->text = entry == Entry::QuitGame ? "退出游戏？" : "返回标题？";
        ShowPage(Page::Confirm);
        return;
    }
    if (entry == Entry::Settings) {
        ShowPage(Page::Settings);
        return;
    }
    // The menu is left open here; whoever listens decides whether to close it. Confirm, by
    // contrast, closes it before announcing.
    EntryChosen.Invoke(entry);
}

void GalgameStoryMenuView::Confirm() {
    // Taken out before Close, which clears pendingAnswer. Closing before the call lets the answer
    // open the menu or ask again without being shut straight afterwards.
    std::function<void()> answer = std::move(pendingAnswer);
    Close();
    if (answer) {
        answer();
        return;
    }
    EntryChosen.Invoke(pendingEntry);
}

void GalgameStoryMenuView::RefreshSettings() {
    // The values below are matched to rows by index, so nothing is written until all six rows
    // exist.
    if (settingValues.size() < 6) return;
    DataManager& volumes = DataManager::Instance();
    const float speed = preferences->lettersPerSecond.value_or(configuredLettersPerSecond);
    const std::array<std::string, 6> values{
        Percent(volumes.MusicVolume()),
        Percent(volumes.EffectVolume()),
        Engine::Format(preferences->lettersPerSecond ? "{0} 字/秒" : "{0} 字/秒（默认）",
                       static_cast<int>(std::lround(speed))),
        Engine::Format("{0} 秒", preferences->autoDelayBaseSeconds),
        OnOff(preferences->skipUnreadText),
        OnOff(preferences->fullscreen),
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (settingValues[i]) settingValues[i]->text = values[i];
    }
}

// Redraws before announcing, so the page already shows the new value when listeners run.
void GalgameStoryMenuView::ChangePreferences() {
    RefreshSettings();
    PreferencesChanged.Invoke();
}

// Volumes belong to DataManager, not to the preferences, so only the rows are redrawn and
// PreferencesChanged is not raised.
void GalgameStoryMenuView::StepMusic(float delta) {
    DataManager& volumes = DataManager::Instance();
    volumes.SetMusicVolume(std::clamp(volumes.MusicVolume() + delta, 0.0f, 1.0f));
    RefreshSettings();
}

void GalgameStoryMenuView::StepEffects(float delta) {
    DataManager& volumes = DataManager::Instance();
    volumes.SetEffectVolume(std::clamp(volumes.EffectVolume() + delta, 0.0f, 1.0f));
    RefreshSettings();
}

void GalgameStoryMenuView::StepTextSpeed(float delta) {
    // The first step starts from the configured speed and stores the result as the player's own,
    // after which the configured one no longer counts. From 198, a step of 5 is held at 200.
    const float speed = preferences->lettersPerSecond.value_or(configuredLettersPerSecond);
    preferences->lettersPerSecond =
        std::clamp(speed + delta, MinimumLettersPerSecond, MaximumLettersPerSecond);
    ChangePreferences();
}

void GalgameStoryMenuView::StepAutoDelay(float delta) {
    // Held between 0.25 and 10 seconds, so stepping down never brings the wait to zero.
    preferences->autoDelayBaseSeconds =
        std::clamp(preferences->autoDelayBaseSeconds + delta, MinimumAutoDelay, MaximumAutoDelay);
    ChangePreferences();
}

void GalgameStoryMenuView::ToggleSkipUnread() {
    preferences->skipUnreadText = !preferences->skipUnreadText;
    ChangePreferences();
}

void GalgameStoryMenuView::ToggleFullscreen() {
    // Flips the stored preference only; the window itself is not touched here, and listeners learn
    // of the change through PreferencesChanged.
    preferences->fullscreen = !preferences->fullscreen;
    ChangePreferences();
}

}  // namespace GalgameFramework
