/*
 * Turns the player's input and the passing frames into calls on the story controller. Input goes
 * to the topmost open page and reaches the story only when no page is open. Auto and skip share
 * one routine, started on the controller, which steps once a frame, pauses under an open page and
 * moves the story on by the same request as a click. Each line about to be shown leaves a
 * snapshot; snapshots are matched to the history from its newest end, and the backlog and rollback
 * both rely on that match.
 */
#include "Galgame/Runtime/Core/GalgameStoryReading.h"

#include <algorithm>

#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"
#include "Engine/Platform/Application.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/EventSystem.h"
#include "Galgame/Runtime/Core/GalgameController.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"
#include "Galgame/Runtime/Data/GalgameDialogueUiConfig.h"
#include "Galgame/Runtime/Input/GalgameInputMap.h"
#include "Galgame/Runtime/Save/GalgameSaveService.h"
#include "Galgame/Runtime/UI/GalgameBacklogView.h"
#include "Galgame/Runtime/UI/GalgameDialogueView.h"
#include "Galgame/Runtime/UI/GalgameOpeningAnimationView.h"
#include "Galgame/Runtime/UI/GalgameQuickMenuView.h"
#include "Galgame/Runtime/UI/GalgameRuntimeUiFactory.h"
#include "Galgame/Runtime/UI/GalgameSaveLoadView.h"
#include "Galgame/Runtime/UI/GalgameStatusView.h"
#include "Galgame/Runtime/UI/GalgameStoryMenuView.h"

namespace GalgameFramework {

namespace {

using Action = GalgameStoryAction;

// Auto mode counts frames of this fixed length instead of measuring time, so a delay of 2 seconds
// is about 120 frames, whatever the real frame rate.
constexpr float FrameSeconds = 1.0f / 60;

// Counts characters, not bytes: "覆盖" is six bytes in UTF-8 and counts as 2. The decoder moves
// `position` on by itself, so the loop header only counts.
std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t position = 0; position < text.size(); ++count) Engine::DecodeUtf8(text, position);
    return count;
}

// A stretched node for a page the runtime builds, at the front of the story canvas.
template <class View>
View* CreatePage(std::string name) {
    Engine::Node* canvas = GalgameRuntimeUiFactory::FindCanvasTransform();
    // No canvas means no page. The caller's reference then stays null, and the next EnsureViews
    // tries again.
    if (canvas == nullptr) return nullptr;
    Engine::Node* node = Engine::Node::Create(std::move(name), canvas);
    node->Transform().Stretch();
    return node->AddComponent<View>();
}

void SetActiveIfThere(Engine::Component* component, bool active) {
    if (component != nullptr) component->GetNode().SetActive(active);
}

}  // namespace

// The preferences are read here, before any page exists, and held by a shared pointer because
// EnsureViews gives the same object to the menu.
GalgameStoryReading::GalgameStoryReading(GalgameController& controller)
    : controller(controller), preferences(std::make_shared<GalgamePreferences>(GalgamePreferences::Load())) {}

GalgameStoryReading::~GalgameStoryReading() = default;

void GalgameStoryReading::Initialize() {
    // Must come before the first BeforeLineShown, or lines read in earlier runs would count as
    // unread and stop skip mode.
    readLines.Load();
    EnsureViews();
    ApplyPreferences();
}

// Can be called again before a page opens: a page is built, and its listeners added, only while
// its reference is null, so no event is heard twice.
void GalgameStoryReading::EnsureViews() {
    if (menuView == nullptr) {
        menuView = CreatePage<GalgameStoryMenuView>("StoryMenu");
        if (GalgameStoryMenuView* menu = menuView.Get()) {
            const float speed =
                controller.config != nullptr ? controller.config->defaultLettersPerSecond : 45;
            menu->Initialize(preferences, speed);
            menu->EntryChosen.AddListener(&controller, &GalgameController::HandleStoryMenuEntry);
            menu->PreferencesChanged.AddListener(&controller, &GalgameController::HandlePreferencesChanged);
        }
    }
    if (backlogView == nullptr) {
        backlogView = CreatePage<GalgameBacklogView>("Backlog");
        if (GalgameBacklogView* backlog = backlogView.Get()) {
            backlog->GetNode().SetActive(false);
            backlog->RollbackRequested.AddListener(&controller, &GalgameController::HandleRollbackRequested);
        }
    }
}

// ---- Input ------------------------------------------------------------------------------------------------

void GalgameStoryReading::HandleInput(const Engine::UnclaimedInput& input) {
    if (overlaysHidden) {
        // The hidden box comes back on the next click or key, which does nothing else.
        if (input.kind != Engine::UnclaimedInput::Kind::KeyUp) SetOverlaysHidden(false);
        return;
    }
    if (std::optional<GalgameStoryAction> action = GalgameInputMap::Resolve(input)) HandleAction(*action);
}

void GalgameStoryReading::HandleAction(GalgameStoryAction action) {
    // Handled ahead of the open pages, so letting go of the skip key under a page still ends the
    // held skip.
    if (action == Action::SkipHoldEnd) {
        skipHeld = false;
        RestartModeLoop();
        return;
    }
    // The menu first: its confirmation can lie over the save page.
    if (GalgameStoryMenuView* menu = menuView.Get(); menu != nullptr && menu->IsOpen()) {
        if (action == Action::StoryMenu) menu->Back();
        // An open page swallows the actions it has no use for; otherwise an advance would move the
        // story on underneath it. The save page and the backlog below do the same.
        return;
    }
    if (GalgameSaveLoadView* saveLoad = controller.saveLoadView.Get();
        saveLoad != nullptr && saveLoad->IsShown()) {
        if (action == Action::StoryMenu) saveLoad->Hide();
        return;
    }
    if (GalgameBacklogView* backlog = backlogView.Get(); backlog != nullptr && backlog->IsOpen()) {
        HandleBacklogAction(action);
        return;
    }
    HandleStoryAction(action);
}

void GalgameStoryReading::HandleBacklogAction(GalgameStoryAction action) {
    // The caller has just checked that the backlog exists and is open, which this dereference
    // needs.
    GalgameBacklogView& backlog = *backlogView.Get();
    switch (action) {
        case Action::Advance:
        // The advance action scrolls the same way as ScrollDown, and the action that opened the
        // backlog scrolls the same way as ScrollUp.
        case Action::ScrollDown:
            backlog.Scroll(1);
            return;
        case Action::Backlog:
        case Action::ScrollUp:
            backlog.Scroll(-1);
            return;
        case Action::StoryMenu:
            backlog.Close();
            return;
        default:
            return;
    }
}

void GalgameStoryReading::HandleStoryAction(GalgameStoryAction action) {
    switch (action) {
        case Action::Advance:
            Advance();
            return;
        case Action::Backlog:
            OpenBacklog();
            return;
        case Action::StoryMenu:
            // Escape ends a skippable opening first; after that (and after @end) it opens the menu.
            if (controller.config != nullptr && controller.config->skippableOpeningsAndEndings &&
                controller.SkipOpeningOrEnding())
                return;
            OpenMenu();
            return;
        case Action::HideOverlays:
            SetOverlaysHidden(true);
            return;
        case Action::SkipHoldStart:
            // Kept apart from `mode`, which CurrentMode overrides while this is set. Holding skip
            // during auto therefore gives skip, and letting go gives auto again.
            skipHeld = true;
            RestartModeLoop();
            return;
        case Action::SkipToggle:
            // Compares the chosen mode, not the held one. From auto this goes straight to skip,
            // without passing through normal.
            SetMode(mode == Mode::Skip ? Mode::Normal : Mode::Skip);
            return;
        case Action::AutoToggle:
            SetMode(mode == Mode::Auto ? Mode::Normal : Mode::Auto);
            return;
        case Action::QuickSave:
            readLines.Save();
            controller.SaveToSlot(QuickSaveSlot);
            return;
        case Action::QuickLoad:
            // With nothing in the quick slot the action does nothing, so the running story is left
            // as it is.
            if (controller.HasSaveSlot(QuickSaveSlot)) controller.LoadFromSlot(QuickSaveSlot);
            return;
        default:
            return;
    }
}

// An advance where no control took the input: it moves the story on exactly when a click on the box would.
// It ends auto and skip modes first, as any click of the player does.
void GalgameStoryReading::Advance() {
    // The click that ends a mode is used up by that and does not also move the story. Only the
    // chosen mode is looked at, so a held skip does not use up the click.
    if (mode != Mode::Normal) {
        SetMode(Mode::Normal);
        return;
    }
    const bool skippable = controller.config != nullptr && controller.config->skippableOpeningsAndEndings;
    if (skippable && controller.SkipOpeningOrEnding()) return;
    if (controller.IsStoryEnded()) {
        // After the end there is no line to move to. The menu opens instead, but only under the
        // same setting that makes openings and endings skippable.
        if (skippable) OpenMenu();
        return;
    }
    GalgameDialogueView* dialogue = controller.dialogueView.Get();
    if (dialogue != nullptr && dialogue->AcceptsAdvance()) controller.HandleAdvanceRequested();
}

void GalgameStoryReading::OpenMenu() {
    EnsureViews();
    if (GalgameStoryMenuView* menu = menuView.Get()) menu->Open();
}

void GalgameStoryReading::AskBeforeOverwrite(std::int32_t slot, std::function<void()> overwrite) {
    // The slot counts from 0 and is shown from 1, so slot 2 is asked about as 3. If no menu can be
    // built, nothing is asked and `overwrite` is not run.
    EnsureViews();
    if (GalgameStoryMenuView* menu = menuView.Get())
        menu->Ask(Engine::Format("覆盖存档 {0}？", slot + 1), std::move(overwrite));
}

void GalgameStoryReading::OpenBacklog() {
    EnsureViews();
    GalgameBacklogView* backlog = backlogView.Get();
    if (backlog == nullptr) return;
    const auto& history = controller.State().History();
    // Snapshots line up with the newest lines of the history.
    const std::size_t offset = history.size() - std::min(history.size(), snapshots.size());
    backlog->Open(history, [offset](std::size_t i) { return i >= offset; });
}

void GalgameStoryReading::SetOverlaysHidden(bool hidden) {
    overlaysHidden = hidden;
    GalgameDialogueView* dialogue = controller.dialogueView.Get();
    if (dialogue != nullptr && (!hidden || dialogue->GetNode().ActiveSelf())) {
        // The box comes back only where it was shown; the typing goes on underneath.
        dialogue->SetHiddenByPlayer(hidden);
    }
    SetActiveIfThere(controller.statusView.Get(), !hidden);
    SetActiveIfThere(controller.quickMenuView.Get(), !hidden);
}

void GalgameStoryReading::HandleMenuEntry(GalgameStoryMenuEntry entry) {
    GalgameStoryMenuView* menu = menuView.Get();
    // Closed before the entry is carried out, because an open menu takes every action in
    // HandleAction and would leave the save page or backlog without keys.
    if (menu != nullptr && entry != GalgameStoryMenuEntry::Continue) menu->Close();
    switch (entry) {
        case GalgameStoryMenuEntry::Continue:
            if (menu != nullptr) menu->Close();
            return;
        case GalgameStoryMenuEntry::Save:
        case GalgameStoryMenuEntry::Load:
            entry == GalgameStoryMenuEntry::Save ? controller.OpenSaveMenu() : controller.OpenLoadMenu();
            // Above the modal input blocker: saving and loading work while a choice waits.
            if (GalgameSaveLoadView* saveLoad = controller.saveLoadView.Get())
                saveLoad->GetNode().SetAsLastSibling();
            return;
        case GalgameStoryMenuEntry::Backlog:
            OpenBacklog();
            return;
        case GalgameStoryMenuEntry::ReturnToTitle:
            // Written before the scene change is asked for, while the controller still holds the
            // running story.
            WriteAutoSave();
            controller.LoadSceneFromCommand(GalgameController::TitleSceneName);
            return;
        case GalgameStoryMenuEntry::QuitGame:
            Engine::Application::Quit();  // writes the auto slot through the quit signal
            return;
        case GalgameStoryMenuEntry::Settings:
            return;
    }
}

void GalgameStoryReading::ApplyPreferences() {
    // Only ever asks for fullscreen. With the preference off, the window stays as it is.
    if (preferences->fullscreen) Engine::Application::RequestFullscreen(true);
}

// ---- Lines, snapshots, rollback ---------------------------------------------------------------------------

void GalgameStoryReading::BeforeLineShown(const NovelCommand& command) {
    // Built from script path, speaker and text, so the same words by the same speaker twice in one
    // script count as one line, and a reworded line counts as new.
    const std::uint64_t line = GalgameReadLineStore::Fingerprint(controller.CurrentScriptResourcePath(),
                                                                 command.speaker, command.text);
    // MarkRead tells whether the line was new, so this flag describes the time before the present
    // showing. Skip mode reads it on its next step.
    currentLineWasRead = !readLines.MarkRead(line);
    // Written now and then as well as on leaving, so a run that ends abruptly loses few lines.
    if (!currentLineWasRead && ++linesSinceSave >= ReadLinesPerSave) {
        linesSinceSave = 0;
        readLines.Save();
    }
    // The history is kept once, in the state: a snapshot is a save without it, and without a thumbnail.
    snapshots.push_back(controller.CreateSaveData());
    // At least one snapshot is kept, even when the configured maximum is 0 or less.
    const std::size_t limit = static_cast<std::size_t>(
        std::max(1, controller.config != nullptr ? controller.config->maxHistoryLines : 120));
    while (snapshots.size() > limit) snapshots.pop_front();
}

bool GalgameStoryReading::RollBackTo(std::size_t historyIndex) {
    const auto& history = controller.State().History();
    const std::size_t offset = history.size() - std::min(history.size(), snapshots.size());
    // Lines older than the first snapshot and indexes past the end are refused before anything has
    // changed.
    if (historyIndex < offset || historyIndex >= history.size()) return false;
    // A copy, since the erase below destroys the original. With 50 lines, 12 snapshots and index
    // 40, the offset is 38 and this is snapshot 2.
    const GalgameSaveData data = snapshots[historyIndex - offset];
    // The history before the line; showing the line again adds it back, with a new snapshot.
    const GalgameRuntimeState::HistoryList before(
        history.begin(), history.begin() + static_cast<std::ptrdiff_t>(historyIndex));
    // Drops the chosen snapshot and all later ones. In the example 2 snapshots and 40 lines
    // remain, so the offset is still 38 and the pairing holds when the line is shown again.
    snapshots.erase(snapshots.begin() + static_cast<std::ptrdiff_t>(historyIndex - offset), snapshots.end());
    if (GalgameBacklogView* backlog = backlogView.Get()) backlog->Close();
    // A chosen auto or skip mode would otherwise run on from the line the player has just gone
    // back to.
    SetMode(Mode::Normal);
    // Stage, music and status go back to the line, as loading a save does.
    controller.ResumeFromSaveData(data, &before, true);
    return true;
}

// ---- Modes ------------------------------------------------------------------------------------------------

void GalgameStoryReading::SetMode(Mode next) {
    mode = next;
    RestartModeLoop();
}

std::string_view GalgameStoryReading::ModeName() const {
    switch (CurrentMode()) {
        case Mode::Auto:
            return "auto";
        case Mode::Skip:
            return "skip";
        case Mode::Normal:
            break;
    }
    return "normal";
}

void GalgameStoryReading::RestartModeLoop() {
    // The old loop is stopped before a new one starts, so two never step together. StepSkip also
    // gets here from inside the running loop, which then asks for its own stop in the middle of a
    // step.
    if (modeRoutine) controller.StopRoutine(modeRoutine);
    modeRoutine = {};
    skipFrames = 0;
    // Forgetting earlier advances lets each new skip pass the line it starts on, even an unread
    // one.
    skipHasAdvanced = false;
    autoElapsed = 0;
    controller.ShowModeMark(CurrentMode() == Mode::Normal ? std::string_view()
                                                          : (CurrentMode() == Mode::Auto ? "AUTO" : "SKIP"));
    if (CurrentMode() != Mode::Normal) modeRoutine = controller.StartRoutine(ModeLoop());
}

Engine::Routine GalgameStoryReading::ModeLoop() {
    while (true) {
        // Waits before stepping, so a mode does nothing in the frame it is switched on. The loop
        // has no end of its own; RestartModeLoop stops it.
        co_await Engine::NextFrame{};
        StepMode(FrameSeconds);
    }
}

void GalgameStoryReading::StepMode(float deltaSeconds) {
    // The counters keep their values under an open page, so an auto delay goes on from where it
    // was. A box hidden by the player is not a page, and both modes run on behind it.
    if (IsOverlayOpen()) return;
    if (CurrentMode() == Mode::Skip) {
        StepSkip();
    } else if (CurrentMode() == Mode::Auto) {
        StepAuto(deltaSeconds);
    }
}

bool GalgameStoryReading::WaitsForAnswer() const {
    return controller.waitingForChoice || controller.waitingForHotspot || controller.waitingForInput;
}

// Skip stops at whatever asks the player something or ends the story, and at the first unread line.
bool GalgameStoryReading::IsSkipBlocked() const {
    // Checked before each skip step. Unlike auto mode, which idles through these, skip is switched
    // off by them.
    if (WaitsForAnswer() || controller.IsStoryEnded()) return true;
    if (GalgameOpeningAnimationView* opening = controller.openingAnimationView.Get();
        opening != nullptr && opening->IsPlaying())
        return true;
    // The line skip started on is passed over whether read or not: the player asked to move on from it.
    return skipHasAdvanced && !currentLineWasRead && !preferences->skipUnreadText &&
           !controller.IsWaitRunning();
}

void GalgameStoryReading::StepSkip() {
    if (IsSkipBlocked()) {
        // Both the held and the chosen skip end. Clearing only `mode` would leave CurrentMode at
        // skip while the key is down.
        skipHeld = false;
        SetMode(Mode::Normal);
        return;
    }
    // With 2 frames a line, the first step raises the counter to 1 and returns; the second reaches
    // 2, resets it and advances.
    if (++skipFrames < SkipFramesPerLine) return;
    skipFrames = 0;
    GalgameDialogueView* dialogue = controller.dialogueView.Get();
    // Typing is completed first, so the advance request meets a whole line.
    if (dialogue != nullptr && dialogue->IsTyping()) dialogue->CompleteTyping();
    // Set before the advance, since the line it brings up is the first one the unread check should
    // apply to.
    skipHasAdvanced = true;
    controller.HandleAdvanceRequested();
}

// Auto-forward moves on from a whole line after its delay, and never answers a choice, hotspot or answer.
void GalgameStoryReading::StepAuto(float deltaSeconds) {
    GalgameDialogueView* dialogue = controller.dialogueView.Get();
    if (WaitsForAnswer() || controller.IsStoryEnded() || controller.IsWaitRunning() || dialogue == nullptr ||
        !dialogue->AcceptsAdvance() || dialogue->IsTyping()) {
        // Whatever holds the story up also resets the delay, so the full delay runs after the last
        // letter is typed. Auto mode itself stays on and carries on after the player has answered.
        autoElapsed = 0;
        return;
    }
    autoElapsed += deltaSeconds;
    const std::size_t letters = CodePointCount(dialogue->CurrentLineText());
    // The delay is worked out anew each step from the line's length and the preferences, so a
    // changed preference already applies to the line on screen.
    if (autoElapsed < preferences->AutoDelaySeconds(letters)) return;
    autoElapsed = 0;
    controller.HandleAdvanceRequested();
}

// ---- State ------------------------------------------------------------------------------------------------

bool GalgameStoryReading::IsOverlayOpen() const {
    // Derived from the name, so a page added to OverlayName also pauses auto and skip.
    return !OverlayName().empty();
}

std::string_view GalgameStoryReading::OverlayName() const {
    // Asks the pages in the same order as HandleAction, so the name is that of the page taking the
    // input. A confirmation lying over the save page gives "confirm", not "save".
    if (const GalgameStoryMenuView* menu = menuView.Get(); menu != nullptr && menu->IsOpen()) {
        switch (menu->CurrentPage()) {
            case GalgameStoryMenuView::Page::Confirm:
                return "confirm";
            case GalgameStoryMenuView::Page::Settings:
                return "settings";
            default:
                return "menu";
        }
    }
    if (const GalgameSaveLoadView* saveLoad = controller.saveLoadView.Get();
        saveLoad != nullptr && saveLoad->IsShown()) {
        return saveLoad->IsSaveMode() ? "save" : "load";
    }
    if (const GalgameBacklogView* backlog = backlogView.Get(); backlog != nullptr && backlog->IsOpen())
        return "backlog";
    return {};
}

void GalgameStoryReading::WriteAutoSave() {
    readLines.Save();
    // The read lines are saved in any case, but an ended story or a missing script leaves the
    // earlier auto save in place.
    if (!controller.IsStoryEnded() && controller.CurrentScript() != nullptr)
        controller.SaveToSlot(AutoSaveSlot);
}

void GalgameStoryReading::Shutdown() {
    // Leaves the auto slot alone; WriteAutoSave is the call that fills it.
    readLines.Save();
}

}  // namespace GalgameFramework
