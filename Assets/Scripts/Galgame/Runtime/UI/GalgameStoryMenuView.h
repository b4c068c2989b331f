#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Signal.h"
#include "Engine/Scene/Component.h"
#include "Galgame/Runtime/Save/GalgamePreferences.h"
#include "Galgame/Runtime/UI/GalgameStoryMenuEntry.h"

namespace Engine {
class Button;
class Node;
class Text;
}  // namespace Engine

namespace GalgameFramework {

// The story menu: 继续 / 存档 / 读档 / 历史 / 设置 / 返回标题 / 退出游戏 over a dimmed story screen, a
// confirmation (是 / 否) before 返回标题 and 退出游戏 (and, on its own, before the save page overwrites a
// slot), and the settings page (the two volumes, text speed, auto-forward delay, "skip unread text",
// fullscreen). It builds its pages on its own node when initialised and, when opened, lies above everything
// else on its canvas, the modal input blocker included.
class GalgameStoryMenuView : public Engine::Component {
public:
    enum class Page { Closed, Menu, Confirm, Settings };

    static constexpr std::string_view MenuTitle = "菜单";

    // An entry chosen; 返回标题 and 退出游戏 only once confirmed.
    Engine::Signal<GalgameStoryMenuEntry> EntryChosen;
    // The player changed a reading preference (the shared record holds the new value).
    Engine::Signal<> PreferencesChanged;

    // The preferences the settings page edits, and the letters per second shown while text speed is unset.
    void Initialize(std::shared_ptr<GalgamePreferences> preferences, float configuredLettersPerSecond);
    void Open();
    // Shows only the confirmation page with `question`; 是 closes it and calls `onYes`, 否 (or Escape)
    // closes it, leaving whatever lies beneath (the save page) as it was.
    void Ask(std::string question, std::function<void()> onYes);
    void Close();
    // Escape and right click: back from a sub-page to the menu, else close.
    void Back();
    bool IsOpen() const { return page != Page::Closed; }
    Page CurrentPage() const { return page; }

private:
    void Build();
    void BuildMenuPage();
    void BuildConfirmPage();
    void BuildSettingsPage();
    void AddSettingRow(std::size_t row, std::string label, void (GalgameStoryMenuView::*lower)(),
                       void (GalgameStoryMenuView::*raise)());
    void ShowPage(Page next);
    void Choose(GalgameStoryMenuEntry entry);
    void Confirm();
    void RefreshSettings();
    void ChangePreferences();
    void StepMusic(float delta);
    void StepEffects(float delta);
    void StepTextSpeed(float delta);
    void StepAutoDelay(float delta);
    void LowerMusic() { StepMusic(-0.1f); }
    void RaiseMusic() { StepMusic(0.1f); }
    void LowerEffects() { StepEffects(-0.1f); }
    void RaiseEffects() { StepEffects(0.1f); }
    void LowerTextSpeed() { StepTextSpeed(-5); }
    void RaiseTextSpeed() { StepTextSpeed(5); }
    void LowerAutoDelay() { StepAutoDelay(-0.25f); }
    void RaiseAutoDelay() { StepAutoDelay(0.25f); }
    void ToggleSkipUnread();
    void ToggleFullscreen();

    bool built = false;
    Page page = Page::Closed;
    GalgameStoryMenuEntry pendingEntry = GalgameStoryMenuEntry::Continue;
    // Set while the confirmation page was opened by Ask rather than from the menu.
    std::function<void()> pendingAnswer;
    std::shared_ptr<GalgamePreferences> preferences = std::make_shared<GalgamePreferences>();
    float configuredLettersPerSecond = 45;
    Engine::Ref<Engine::Node> menuPage;
    Engine::Ref<Engine::Node> confirmPage;
    Engine::Ref<Engine::Node> settingsPage;
    Engine::Ref<Engine::Text> confirmQuestion;
    std::vector<Engine::Ref<Engine::Text>> settingValues;
};

}  // namespace GalgameFramework
