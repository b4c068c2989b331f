/*
 * Runs whole headless game sessions from event scripts and checks the JSON snapshots, the exit
 * status and the error text. The fixture writes a small game of two scenes, pictures and sound
 * into a temporary folder, and Run feeds a script to RunHeadless and parses what comes back. The
 * Main scene is built so that each node shows one case of finding or hitting a target: covered,
 * inactive, transparent, without size, or sharing its name. A Counter component on the Canvas node
 * makes clicks visible, since its count appears in the text of Canvas/Count. Most expected numbers
 * follow from a 1920 × 1080 screen and 60 frames a second.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Engine/App/HeadlessDriver.h"
#include "Engine/Core/Format.h"
#include "Engine/Platform/Application.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/ComponentOperations.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"
#include "Support/MediaFiles.h"
#include "Support/TempFolder.h"

using namespace Engine;

namespace {

// Shows how often it was clicked on its display text, and starts a half-second routine on request.
class Counter : public Component {
public:
    // Filled from the scene, where "display" holds the path "Canvas/Count".
    Ref<Text> display;
    int count = 0;

    void Increment() {
        ++count;
        if (display) display->text = std::to_string(count);
    }
    // The routine keeps running after this returns, which is how a snapshot can report one routine
    // in progress.
    void StartPause() { StartRoutine(Pause()); }
    void Quit() { Application::Quit(); }

    static constexpr auto Fields() { return std::tuple{Field("display", &Counter::display)}; }
    // These names are what the scene's "onClick" entries use, so renaming one here means changing
    // the scene text too.
    static constexpr auto Operations() {
        return std::tuple{Operation("Increment", &Counter::Increment),
                          Operation("StartPause", &Counter::StartPause), Operation("Quit", &Counter::Quit)};
    }

private:
    Routine Pause() {
        co_await WaitSeconds{0.5f};
        // Snapshots list this as "warning: pause over"; it marks the moment the wait has ended.
        Log::Warning("pause over");
    }
};

// Builds the JSON of a 200 × 80 button with a text child. `position` is JSON text such as "[-400,
// 0]", pasted in as it stands. The click calls `operation` on the Canvas node, where the Counter
// sits. The label has "raycastTarget" off, so a click on it falls through to the button beneath.
std::string ButtonNode(const char* name, const char* label, const char* operation, const char* position,
                       bool active = true) {
    return Format(R"({"name": "{0}", "active": {4}, "rect": {"sizeDelta": [200, 80], "anchoredPosition": {3}},
        "components": [{"type": "Image", "color": [0.2, 0.2, 0.2, 1]},
                       {"type": "Button", "onClick": [{"node": "Canvas", "operation": "{2}"}]}],
        "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                      "components": [{"type": "Text", "text": "{1}", "raycastTarget": false}]}]})",
                  name, label, operation, position, active ? "true" : "false");
}

class HeadlessDriverTest : public ::testing::Test {
protected:
    HeadlessDriverTest() {
        // Has to come before a scene is loaded, because Main names the type "Counter".
        ComponentRegistry::Global().Register<Counter>("Counter");
        game.Write("Scenes/scenes.json", R"({"scenes": ["Main.json", "Second.json"]})");
        game.Write("Resources/UI/bg.png", TestSupport::PngBytes(1920, 1080));
        game.Write("Resources/Audio/theme.wav", TestSupport::WavBytes(8000, 1, 8, 80000));
        // Positions are offsets from the parent's centre, with y upwards. Cover lies exactly over
        // Covered and, at alpha 0.001, is all but invisible yet still takes hits, while Ghost sits
        // under a group of alpha 0. Flat has a size of 0 × 0, Hidden is inactive, and the two Copy
        // nodes share one path but run different operations. Background covers the screen without
        // being a hit target, so clicks beside the buttons hit nothing.
        std::string main = R"({"nodes": [
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "Counter", "display": "Canvas/Count"}],
             "children": [
                {"name": "Background", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 "components": [{"type": "Image", "sprite": "UI/bg", "raycastTarget": false}]},
                {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 "components": [{"type": "CanvasGroup", "alpha": 0.5}],
                 "children": [)" +
                           ButtonNode("StartButton", "开始", "Increment", "[-400, 0]") + R"(]},
                {"name": "Count", "rect": {"anchoredPosition": [0, 300]}, "components": [{"type": "Text", "text": "0"}]},
                )" + ButtonNode("Covered", "Covered", "Increment", "[400, 0]") +
                           R"(,
                {"name": "Cover", "rect": {"sizeDelta": [200, 80], "anchoredPosition": [400, 0]},
                 "components": [{"type": "Image", "color": [0, 0, 0, 0.001]}]},
                )" + ButtonNode("Hidden", "隐藏", "Increment", "[0, -300]", false) +
                           R"(,
                )" + ButtonNode("PauseButton", "Pause", "StartPause", "[-400, -300]") +
                           R"(,
                {"name": "Flat", "rect": {"sizeDelta": [0, 0], "anchoredPosition": [-700, 300]},
                 "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"node": "Canvas", "operation": "Increment"}]}]},
                {"name": "Faded", "components": [{"type": "CanvasGroup", "alpha": 0}],
                 "children": [)" +
                           ButtonNode("Ghost", "Ghost", "Increment", "[700, 300]") + R"(]},
                {"name": "Copies", "children": [)" +
                           ButtonNode("Copy", "一", "Increment", "[-700, -100]") + "," +
                           ButtonNode("Copy", "二", "Quit", "[700, -100]") + R"(]},
                {"name": "Empty", "rect": {"sizeDelta": [100, 100], "anchoredPosition": [0, 400]}}
                )" +
                           R"(,
                )" + ButtonNode("QuitButton", "Quit", "Quit", "[400, -300]") +
                           R"(,
                {"name": "Answer", "rect": {"sizeDelta": [400, 60], "anchoredPosition": [0, -150]},
                 "components": [{"type": "Image"}, {"type": "InputField", "textComponent": "Canvas/Answer/Typed"}],
                 "children": [{"name": "Typed", "components": [{"type": "Text", "raycastTarget": false}]}]}
             ]},
            {"name": "Music", "components": [{"type": "AudioSource", "clip": "Audio/theme", "loop": true,
                                              "volume": 0.5, "playOnAwake": true}]}
        ]})";
        game.Write("Scenes/Main.json", main);
        game.Write("Scenes/Second.json", R"({"nodes": [{"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [{"name": "Title", "components": [{"type": "Text", "text": "second"}]}]}]})");
        options.gameFolder = game.Path();
        options.dataFolder = data.Path();
    }

    // What one session left behind: its exit status, one parsed snapshot per output line, and the
    // error text.
    struct Outcome {
        int status = 0;
        std::vector<Json> snapshots;
        std::string errors;
    };

    // Plays one session from start to end. The "-" makes the driver read events from `in`, which
    // is why error messages name the source "stdin". Each call starts a new session with the same
    // folders and the current `options`.
    Outcome Run(const std::string& events) {
        std::istringstream in(events);
        std::ostringstream out;
        std::ostringstream err;
        Outcome outcome;
        {
            LogCapture quiet;  // keep the game's log lines out of the test output
            outcome.status = RunHeadless(options, "-", in, out, err);
        }
        std::istringstream lines(out.str());
        // Relies on every snapshot being a single line of JSON; a line that does not parse throws
        // and fails the test.
        for (std::string line; std::getline(lines, line);) outcome.snapshots.push_back(Json::parse(line));
        outcome.errors = err.str();
        return outcome;
    }

    // Returns the first match, so for a shared path such as "Canvas/Copies/Copy" it gives the
    // first copy. The pointer refers into `snapshot` and lasts no longer than it does; a path that
    // is not listed gives null.
    static const Json* NodeAt(const Json& snapshot, const std::string& path) {
        for (const Json& node : snapshot["nodes"]) {
            if (node["path"] == path) return &node;
        }
        return nullptr;
    }

    // A node that is not listed and one whose text is null both read "(none)", so a comparison
    // fails with a readable value instead of following a null pointer.
    static std::string TextAt(const Json& snapshot, const std::string& path) {
        const Json* node = NodeAt(snapshot, path);
        return node != nullptr && (*node)["text"].is_string() ? (*node)["text"].get<std::string>() : "(none)";
    }

    TestSupport::TempFolder game;
    TestSupport::TempFolder data;
    // Tests may change this between calls of Run, as the start scene test does.
    GameSessionOptions options;
};

}  // namespace

TEST_F(HeadlessDriverTest, ASnapshotListsWhatTheScreenHolds) {
    // The comment and the blank line are skipped, leaving one event.
    Outcome outcome = Run("# the first frame has run\n\nsnapshot\n");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    ASSERT_EQ(outcome.snapshots.size(), 1u);
    const Json& snapshot = outcome.snapshots[0];
    // One frame of 1/60 second has already run before the first event, rounded here to six
    // decimals.
    EXPECT_EQ(snapshot["time"], 0.016667);
    EXPECT_EQ(snapshot["scene"], "Main");
    EXPECT_EQ(snapshot["routines"], 0);

    std::vector<std::string> paths;
    for (const Json& node : snapshot["nodes"]) paths.push_back(node["path"]);
    // Parents come before their children, in scene order. Hidden and its label are left out
    // because they are inactive, while Ghost is listed although its group is fully transparent.
    // The two copies appear under the same path.
    EXPECT_EQ(paths, (std::vector<std::string>{"Canvas",
                                               "Canvas/Background",
                                               "Canvas/Panel",
                                               "Canvas/Panel/StartButton",
                                               "Canvas/Panel/StartButton/Label",
                                               "Canvas/Count",
                                               "Canvas/Covered",
                                               "Canvas/Covered/Label",
                                               "Canvas/Cover",
                                               "Canvas/PauseButton",
                                               "Canvas/PauseButton/Label",
                                               "Canvas/Flat",
                                               "Canvas/Faded",
                                               "Canvas/Faded/Ghost",
                                               "Canvas/Faded/Ghost/Label",
                                               "Canvas/Copies",
                                               "Canvas/Copies/Copy",
                                               "Canvas/Copies/Copy/Label",
                                               "Canvas/Copies/Copy",
                                               "Canvas/Copies/Copy/Label",
                                               "Canvas/Empty",
                                               "Canvas/QuitButton",
                                               "Canvas/QuitButton/Label",
                                               "Canvas/Answer",
                                               "Canvas/Answer/Typed",
                                               "Music"}));
    // Rectangles are given as left, bottom, width and height from the bottom-left corner: 960 - 50
    // = 910 and 540 + 400 - 50 = 890. Without a Button there is no "interactable" entry.
    EXPECT_EQ(*NodeAt(snapshot, "Canvas/Empty"),
              Json::parse(R"({"path": "Canvas/Empty", "text": null, "sprite": null, "color": null,
                              "rect": [910, 890, 100, 100]})"));

    EXPECT_EQ(
        *NodeAt(snapshot, "Canvas/Background"),
        Json::parse(R"({"path": "Canvas/Background", "text": null, "sprite": "UI/bg", "color": [1, 1, 1, 1],
                              "rect": [0, 0, 1920, 1080]})"));
    // The panel's group alpha multiplies into the button's own: 1 × 0.5 = 0.5. The left edge is
    // 960 - 400 - 100 = 460 and the bottom 540 - 40 = 500.
    EXPECT_EQ(*NodeAt(snapshot, "Canvas/Panel/StartButton"),
              Json::parse(R"({"path": "Canvas/Panel/StartButton", "text": null, "sprite": null,
                              "color": [0.2, 0.2, 0.2, 0.5], "rect": [460, 500, 200, 80], "interactable": true})"));
    EXPECT_EQ((*NodeAt(snapshot, "Canvas/Panel/StartButton/Label"))["text"], "开始");
    // The group's alpha reaches grandchildren too, so the label's white is halved like the
    // button's color.
    EXPECT_EQ((*NodeAt(snapshot, "Canvas/Panel/StartButton/Label"))["color"], Json::parse("[1, 1, 1, 0.5]"));

    EXPECT_EQ(snapshot["audio"], Json::parse(R"([{"clip": "Audio/theme", "loop": true, "volume": 0.5}])"));
    EXPECT_TRUE(snapshot["log"].empty());
}

TEST_F(HeadlessDriverTest, ClicksGoThroughHitTestingByNamePathTextAndPoint) {
    Outcome outcome = Run(
        "click StartButton\n"
        "snapshot\n"
        "click Canvas/Panel/StartButton/Label\n"  // the label is no hit target: the button under it takes it
        "click-text 开始\n"
        "click-at 560 540\n"
        "snapshot\n"
        "click-text Covered\n"  // the cover on top takes the click
        "click-at 10 10\n"      // a miss: nothing there, nothing happens
        "click Copy#1\n"
        "click Canvas/Copies/Copy\n"
        "snapshot\n"
        "click Canvas/Copies/Copy#2\n"  // the second copy quits
        "snapshot\n");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    // Four snapshots are asked for but three arrive: the click on the second copy quits the game,
    // and that ends the run with status 0.
    ASSERT_EQ(outcome.snapshots.size(), 3u);
    EXPECT_EQ(TextAt(outcome.snapshots[0], "Canvas/Count"), "1");
    // One click came before the first snapshot and three follow: by the label's path, by its text,
    // and at (560, 540), the button's centre (960 - 400, 540).
    EXPECT_EQ(TextAt(outcome.snapshots[1], "Canvas/Count"), "4");
    // The covered button and the miss add nothing. Copy#1 adds one, and so does the plain path,
    // which stands for the first copy; had it meant the second, the game would have quit.
    EXPECT_EQ(TextAt(outcome.snapshots[2], "Canvas/Count"), "6");
}

TEST_F(HeadlessDriverTest, TypingKeysWaitsRoutinesAndTheLogSinceTheLastSnapshot) {
    Outcome outcome =
        Run("click Answer\n"
            "compose ni\n"
            "snapshot\n"
            "type  你好 world \n"
            "key Backspace\n"
            "key Return\n"
            "click PauseButton\n"
            "snapshot\n"
            "wait 0.5\n"
            "snapshot\n"
            "snapshot\n"
            "wait 1.1\n"
            "snapshot\n");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    ASSERT_EQ(outcome.snapshots.size(), 5u);
    EXPECT_EQ(TextAt(outcome.snapshots[0], "Canvas/Answer/Typed"), "ni");  // composing, not yet typed
    // Dropping the composing snapshot shifts the rest down, so index 0 below is the one taken
    // after the PauseButton click.
    outcome.snapshots.erase(outcome.snapshots.begin());
    // One space after "type" separates the command from its text, so the second space is typed.
    // The trailing space was typed as well, and Backspace took it away again.
    EXPECT_EQ(TextAt(outcome.snapshots[0], "Canvas/Answer/Typed"), " 你好 world");
    // The click has started the routine, which is still in its half-second wait.
    EXPECT_EQ(outcome.snapshots[0]["routines"], 1);
    EXPECT_TRUE(outcome.snapshots[0]["log"].empty());
    // The wait adds 0.5 to the first frame's 0.016667, so typing, keys and clicks used up no game
    // time.
    EXPECT_EQ(outcome.snapshots[1]["time"], 0.516667);  // 30 frames later
    EXPECT_EQ(outcome.snapshots[1]["routines"], 0);
    EXPECT_EQ(outcome.snapshots[1]["log"].dump(), R"(["warning: pause over"])");
    // Each snapshot takes the log lines with it, so a second one straight after has none left.
    EXPECT_TRUE(outcome.snapshots[2]["log"].empty());
    // In frames that is 1 + 30 + 66 = 97, and 97 / 60 = 1.616667.
    EXPECT_EQ(outcome.snapshots[3]["time"], 1.616667);  // ceil(1.1 × 60) = 66 frames, not 67
}

TEST_F(HeadlessDriverTest, SceneEventsAndTheStartSceneOption) {
    Outcome outcome = Run("scene Second\nsnapshot\n");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.snapshots[0]["scene"], "Second");
    // Two frames: the first one in Main and one more for the scene change, 2 / 60 = 0.033333.
    EXPECT_EQ(outcome.snapshots[0]["time"], 0.033333);
    EXPECT_EQ(TextAt(outcome.snapshots[0], "Canvas/Title"), "second");
    // Main's music source went away with its scene.
    EXPECT_TRUE(outcome.snapshots[0]["audio"].empty());

    // The same scene is reached here without any scene event.
    options.startScene = "Second";
    outcome = Run("snapshot\n");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.snapshots[0]["scene"], "Second");

    options.startScene = "Nowhere";
    outcome = Run("snapshot\n");
    // An unknown start scene ends the session before its first event, so no snapshot is written.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.snapshots.empty());
    EXPECT_NE(outcome.errors.find("Scene \"Nowhere\" is not in the build list"), std::string::npos)
        << outcome.errors;
}

// Each event is run in a session of its own, so one failure cannot affect the next case.
TEST_F(HeadlessDriverTest, AnEventThatCannotRunStopsTheRunNamingItsLine) {
    struct Case {
        const char* event;
        const char* message;
    };
    // A lookup by path finds inactive nodes and says so, whereas a lookup by name or label
    // considers active ones and reports that none matched. The click cases then separate the
    // reasons why a node that was found cannot be hit: something on top, no size, zero alpha, or
    // no hit target at its centre. The rest cover arguments that are absent, unknown or out of
    // range; the whole line is echoed before the reason.
    const Case cases[] = {
        {"click Nobody", "stdin:2: click Nobody: no active node named \"Nobody\""},
        {"click Canvas/Nobody", "stdin:2: click Canvas/Nobody: no node at \"Canvas/Nobody\""},
        {"click Canvas/Hidden", "stdin:2: click Canvas/Hidden: node \"Canvas/Hidden\" is not active"},
        {"click Hidden", "stdin:2: click Hidden: no active node named \"Hidden\""},
        {"click-text 隐藏", "stdin:2: click-text 隐藏: no active button reads \"隐藏\""},
        {"click Covered", "stdin:2: click Covered: node \"Covered\" is covered by \"Canvas/Cover\""},
        {"click Flat", "stdin:2: click Flat: node \"Flat\" has no size"},
        {"click Ghost", "stdin:2: click Ghost: node \"Ghost\" is hidden"},
        {"click Empty", "stdin:2: click Empty: node \"Empty\" takes no click at its centre"},
        {"click Copy#3", "stdin:2: click Copy#3: only 2 nodes match \"Copy\""},
        {"click Copy#0", "stdin:2: click Copy#0: \"Copy#0\": the number after \"#\" counts from 1"},
        {"advance", "stdin:2: advance: no story plays on this screen"},
        {"advance-until chapter",
         "stdin:2: advance-until chapter: expected choice, hotspot, input, end, or "
         "scene, label or text and a name"},
        {"expect nothing", "stdin:2: expect nothing: unknown expectation \"nothing\""},
        {"click-at 10", "stdin:2: click-at 10: expected two numbers, X and Y"},
        {"type hello", "stdin:2: type hello: no input field has the focus"},
        {"compose ni", "stdin:2: compose ni: no input field has the focus"},
        {"key Insert", "stdin:2: key Insert: unknown key \"Insert\""},
        {"key-down Insert", "stdin:2: key-down Insert: unknown key \"Insert\""},
        {"key-up", "stdin:2: key-up: unknown key \"\""},
        {"wheel 0", "stdin:2: wheel 0: expected a number of wheel steps, not 0"},
        {"wheel down", "stdin:2: wheel down: expected a number of wheel steps, not 0"},
        {"right-click Nobody", "stdin:2: right-click Nobody: no active node named \"Nobody\""},
        {"middle-click Button", "stdin:2: middle-click Button: middle-click takes nothing after it"},
        {"wait -1", "stdin:2: wait -1: expected a number of seconds, 0 or more"},
        {"wait soon", "stdin:2: wait soon: expected a number of seconds, 0 or more"},
        {"wait 1e20", "stdin:2: wait 1e20: a wait is at most 86400 seconds"},
        {"click-at 1e300 0", "stdin:2: click-at 1e300 0: X and Y must lie within ±1000000"},
        {"scene Nowhere", "stdin:2: scene Nowhere: scene \"Nowhere\" could not be loaded"},
        {"screenshot frame.png",
         "stdin:2: screenshot frame.png: screenshots need the SDL rendering backend, which this build does "
         "not have "
         "yet"},
        {"jump 3", "stdin:2: jump 3: unknown event \"jump\""},
    };
    for (const Case& c : cases) {
        Outcome outcome = Run(std::string("# setup\n") + c.event + "\nsnapshot\n");
        EXPECT_EQ(outcome.status, 1) << c.event;
        EXPECT_TRUE(outcome.snapshots.empty()) << c.event;  // nothing after the failing line runs
        // Compares the complete error output, so a second message or a stray line would fail the
        // case as well.
        EXPECT_EQ(outcome.errors, std::string(c.message) + "\n") << c.event;
    }
}

TEST_F(HeadlessDriverTest, TheGameAskingToQuitEndsTheRun) {
    // The snapshot before the click is kept and the one after it is not taken; quitting counts as
    // a normal end, hence status 0.
    Outcome outcome = Run("snapshot\nclick QuitButton\nsnapshot\n");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.snapshots.size(), 1u);
}
