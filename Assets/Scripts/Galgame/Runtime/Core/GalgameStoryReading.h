#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>

#include "Engine/Core/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/UI/UnclaimedInput.h"
#include "Galgame/Runtime/Input/GalgameStoryAction.h"
#include "Galgame/Runtime/Save/GalgamePreferences.h"
#include "Galgame/Runtime/Save/GalgameReadLineStore.h"
#include "Galgame/Runtime/Save/GalgameSaveData.h"
#include "Galgame/Runtime/Save/GalgameSaveService.h"
#include "Galgame/Runtime/UI/GalgameStoryMenuEntry.h"

namespace GalgameFramework {

class GalgameController;
class GalgameStoryMenuView;
class GalgameBacklogView;
struct NovelCommand;

// The reading comforts of the story screen, for its controller: the story actions of the input map, the
// story menu and the backlog, rollback to a shown line, auto-forward and skip modes, the lines read across
// runs, quick and auto saves, and the player's reading preferences.
class GalgameStoryReading {
public:
    enum class Mode { Normal, Auto, Skip };
    static constexpr std::int32_t QuickSaveSlot = GalgameSaveService::QuickSlot;
    static constexpr std::int32_t AutoSaveSlot = GalgameSaveService::AutoSlot;
    // Skip mode moves on every this many frames (about 30 lines a second at 60 frames a second).
    static constexpr int SkipFramesPerLine = 2;
    // The read lines are written after this many new ones (and on saving, leaving and quitting).
    static constexpr int ReadLinesPerSave = 20;

    explicit GalgameStoryReading(GalgameController& controller);
    ~GalgameStoryReading();
    GalgameStoryReading(const GalgameStoryReading&) = delete;
    GalgameStoryReading& operator=(const GalgameStoryReading&) = delete;

    void Initialize();
    void HandleInput(const Engine::UnclaimedInput& input);
    void HandleAction(GalgameStoryAction action);
    void HandleMenuEntry(GalgameStoryMenuEntry entry);
    // A dialogue line is about to be shown at the current command: its snapshot and whether it was read.
    void BeforeLineShown(const NovelCommand& command);
    // The story started over or a save was loaded: the snapshots belong to another story.
    void ForgetSnapshots() { snapshots.clear(); }
    // Returns the story to the `historyIndex`th line of the history; false when there is no snapshot.
    bool RollBackTo(std::size_t historyIndex);
    void SetMode(Mode next);
    // Asks 是 / 否 on the menu's confirmation page before the save page overwrites `slot`.
    void AskBeforeOverwrite(std::int32_t slot, std::function<void()> overwrite);
    // Saves the read lines and the auto slot (closing the window, returning to the title, quitting).
    void WriteAutoSave();
    void Shutdown();

    Mode CurrentMode() const { return skipHeld ? Mode::Skip : mode; }
    std::string_view ModeName() const;
    // "menu", "confirm", "settings", "save", "load", "backlog" or empty.
    std::string_view OverlayName() const;
    bool IsOverlayOpen() const;
    const GalgamePreferences& Preferences() const { return *preferences; }
    const GalgameReadLineStore& ReadLines() const { return readLines; }
    std::size_t SnapshotCount() const { return snapshots.size(); }
    bool AreOverlaysHidden() const { return overlaysHidden; }

private:
    void HandleStoryAction(GalgameStoryAction action);
    void HandleBacklogAction(GalgameStoryAction action);
    void Advance();
    void OpenMenu();
    void OpenBacklog();
    void SetOverlaysHidden(bool hidden);
    void ApplyPreferences();
    void EnsureViews();
    void RestartModeLoop();
    Engine::Routine ModeLoop();
    void StepMode(float deltaSeconds);
    void StepSkip();
    void StepAuto(float deltaSeconds);
    bool WaitsForAnswer() const;
    bool IsSkipBlocked() const;

    GalgameController& controller;
    std::shared_ptr<GalgamePreferences> preferences;
    GalgameReadLineStore readLines;
    // One per line the history keeps, in the same order: the story as it was when the line was shown.
    std::deque<GalgameSaveData> snapshots;
    Engine::Ref<GalgameStoryMenuView> menuView;
    Engine::Ref<GalgameBacklogView> backlogView;
    Engine::RoutineHandle modeRoutine;
    Mode mode = Mode::Normal;
    bool skipHeld = false;
    bool currentLineWasRead = false;
    bool overlaysHidden = false;
    bool skipHasAdvanced = false;
    int skipFrames = 0;
    int linesSinceSave = 0;
    float autoElapsed = 0;
};

}  // namespace GalgameFramework
