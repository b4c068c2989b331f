#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/App/GameSession.h"
#include "Engine/Audio/HeadlessAudioDevice.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Result.h"
#include "Engine/Core/ScopedCurrent.h"
#include "Engine/UI/UnclaimedInput.h"

namespace Engine {

class InputField;
class Node;

// Drives a game with no window from a list of events, one a line, in frames of exactly 1/60 s:
//
//   scene NAME        load that scene, then run one frame
//   click PATH        press and release at the centre of a node, as a player would: a name (the first active
//                     node of that name in tree order) or a "/"-separated path from a root; "PATH#N" is the
//                     Nth such node (1-based, for copies such as the options of a choice). Fails when the
//                     node is inactive, zero-sized, hidden (a canvas group at alpha 0) or covered by another
//                     node that would take the click
//   click-text TEXT   the same at the centre of the topmost active button whose first text reads TEXT
//   click-at X Y      a press at a canvas point (canvas units from the bottom-left corner); a point on
//                     nothing is a player's miss, not a failure
//   type TEXT         input-method text into the focused field: everything after the first blank, as is
//   compose TEXT      text the input method is still composing, shown in the focused field uncommitted
//                     (nothing after "compose": the composition ends); `type` then commits
//   key NAME          press and release a key: Return, KeypadEnter, Escape, Space, PageDown, F5, A, …
//                     (the names of Keyboard.h)
//   key-down NAME     press a key and keep it held (Control for skipping while held)
//   key-up NAME       release a held key
//   wheel DY          turn the mouse wheel: positive away from the player (up), negative towards (down)
//   right-click [PATH]  a right click at the centre of a node (PATH as for click), else the canvas centre
//   middle-click      a middle click at the canvas centre
//   wait SECONDS      run ceil(SECONDS × 60) frames
//   advance           one player advance of the story: completes the typing first when a line is typing,
//                     then clicks on, and runs a frame
//   advance-until WHAT  advances (and runs frames through waits) until WHAT holds: `choice`, `hotspot`,
//                     `input`, `end`, `scene NAME`, `label NAME`, `text TEXT` (the line contains TEXT);
//                     fails with the reason when the story stops elsewhere or after MaxSteps steps
//   expect WHAT       fails the run unless WHAT holds (HeadlessExpectation.h)
//   snapshot          write one JSON line of what the screen holds (HeadlessSnapshot.h)
//   screenshot FILE   write a PNG of the frame (needs a rendering backend)
//
// The story events need a HeadlessStory installed by the game's side. Blank lines and lines starting with
// "#" are skipped. Events run as they are read, and each snapshot line is flushed at once, so another
// program can drive the game step by step. While the driver lives, the log is recorded for the snapshots
// (and still written where it went before) and sound goes to a headless device.
class HeadlessDriver {
public:
    // The most advances and frames one `advance-until` takes before it gives up.
    static constexpr int MaxSteps = 5000;

    HeadlessDriver(std::ostream& out, std::ostream& errors);
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    // Starts the game; false, with the reason written to `errors`, when it cannot start.
    bool Start(const GameSessionOptions& options);

    // Runs the events of `events` until its end (or until the game asks to quit): 0. At the first event
    // that cannot run: a message naming `sourceName` and the line on `errors`, and 1.
    int Run(std::istream& events, std::string_view sourceName);

    // Runs one event line; fails with the reason when it cannot run.
    Result<void> RunEvent(std::string_view line);

    GameSession& Session() { return session; }
    HeadlessAudioDevice& Audio() { return audio; }

private:
    void RunFrame();
    Result<void> LoadScene(std::string_view name);
    Result<void> Click(std::string_view path);
    Result<void> ClickNode(Node& node, std::string_view path);
    Result<void> ClickText(std::string_view text);
    Result<void> ClickAt(std::string_view arguments);
    void ClickPoint(Vector2 point);
    Result<void> Type(std::string_view text);
    Result<void> Compose(std::string_view text);
    Result<InputField*> FocusedField();
    Result<void> PressKey(std::string_view name);
    Result<void> HoldKey(std::string_view name, bool down);
    Result<void> TurnWheel(std::string_view amount);
    Result<void> OtherClick(PointerButton button, std::string_view path);
    Result<Node*> FindNode(std::string_view path);
    Vector2 CanvasCentre();
    Result<void> Wait(std::string_view seconds);
    Result<void> Advance();
    Result<void> AdvanceUntil(std::string_view what);
    Result<void> Expect(std::string_view what);
    // The snapshot with the story's fields, without taking the log.
    Json Observe(std::vector<LogEntry> log = {});
    void CollectLog();
    void Snapshot();
    Result<void> Screenshot(std::string_view file);

    std::ostream& out;
    std::ostream& errors;
    HeadlessAudioDevice audio;
    ScopedCurrent<AudioDevice> installedAudio{audio};
    LogCapture log{{.forward = true}};
    std::vector<LogEntry> pendingLog;
    std::vector<std::string> problems;
    GameSession session;
};

// The whole `run --headless` command over an events file ("-": standard input `in`). Returns the exit status.
int RunHeadless(const GameSessionOptions& options, std::string_view eventsFile, std::istream& in,
                std::ostream& out, std::ostream& errors);

}  // namespace Engine
