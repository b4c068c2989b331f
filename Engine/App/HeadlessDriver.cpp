/*
 * Plays a game session from lines of text instead of a window, and prints what it sees as JSON.
 * RunHeadless chooses the event source, Run reads it line by line, and RunEvent picks a method by
 * the first word. Time passes only in scene, wait, advance and advance-until; the other events act
 * between frames. Snapshots, expectations and the advance events all look at the game through
 * Observe, while CollectLog gathers the log for snapshot and expect. The first event that fails
 * ends the run.
 */
#include "Engine/App/HeadlessDriver.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <utility>

#include "Engine/App/HeadlessExpectation.h"
#include "Engine/App/HeadlessSnapshot.h"
#include "Engine/App/HeadlessStory.h"
#include "Engine/Core/FloatChars.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Utf8Path.h"
#include "Engine/Platform/Application.h"
#include "Engine/Render/ScreenshotWriter.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/CanvasOrder.h"
#include "Engine/UI/DrawListBuilder.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Keyboard.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"

namespace Engine {
namespace {

// The longest wait and the farthest canvas point an events file may name: numbers past them are mistakes,
// and turning them into frames or coordinates would overflow.
constexpr double MaxWaitSeconds = 24 * 60 * 60;
constexpr double MaxCanvasCoordinate = 1'000'000;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A number in the invariant format, the whole of `text`.
std::optional<double> ParseNumber(std::string_view text) {
    // Blanks around the number are dropped, but the rest must be used up: " 1.5 " gives 1.5, while
    // "1.5x", "1 2", an empty text and an infinity give nothing.
    text = TrimView(text);
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = Engine::FloatFromChars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The nodes active in the hierarchy named `name`, in tree order.
std::vector<Node*> ActiveByName(World& world, std::string_view name) {
    std::vector<Node*> found;
    for (Node* root : world.Roots()) {
        root->VisitSubtree(false, [&](const Node& node) {
            // The visitor receives const nodes, but the world came in non-const, so the cast only
            // restores the access that callers need.
            if (node.Name() == name) found.push_back(const_cast<Node*>(&node));
            return true;
        });
    }
    return found;
}

// The nodes at a "/"-separated path whose first name is a root's: every child of each name counts.
std::vector<Node*> AtPath(World& world, std::string_view path) {
    std::vector<Node*> level;
    std::size_t slash = path.find('/');
    // With no slash left, substr(0, npos) is the whole remaining path, so a single name works here
    // and in the loop below. For "A/B" this level holds the roots named A, and one pass of the
    // loop replaces them with their children named B.
    for (Node* root : world.Roots()) {
        if (root->Name() == path.substr(0, slash)) level.push_back(root);
    }
    while (slash != std::string_view::npos) {
        path = path.substr(slash + 1);
        slash = path.find('/');
        std::vector<Node*> next;
        for (Node* parent : level) {
            for (Node* child : parent->Children()) {
                if (child->Name() == path.substr(0, slash)) next.push_back(child);
            }
        }
        level = std::move(next);
    }
    // Copies count among the active ones; an inactive node is kept only to be named as inactive.
    std::vector<Node*> active;
    for (Node* node : level) {
        if (node->ActiveInHierarchy()) active.push_back(node);
    }
    // Falling back to the inactive matches lets FindNode say that the node is not active rather
    // than that it does not exist.
    return active.empty() ? level : active;
}

// "PATH#N": the path and N (1-based); a path without "#N" is its first node.
std::pair<std::string_view, std::optional<std::size_t>> SplitOrdinal(std::string_view path) {
    // The last "#" counts, so "a#b#2" is the second node named "a#b". Any path with a "#" needs a
    // number after it.
    std::size_t hash = path.rfind('#');
    if (hash == std::string_view::npos) return {path, 1};
    std::string_view digits = path.substr(hash + 1);
    std::size_t ordinal = 0;
    auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), ordinal);
    // Trailing characters, a sign, an overflow and 0 are all refused. FindNode can therefore
    // subtract 1 from the ordinal without wrapping round.
    if (digits.empty() || error != std::errc() || stop != digits.data() + digits.size() || ordinal == 0)
        return {path, std::nullopt};
    return {path.substr(0, hash), ordinal};
}

// A node counts as within itself, so a hit on the very node that was asked for passes too.
bool IsWithin(const Node* node, const Node& ancestor) {
    for (; node != nullptr; node = node->Parent()) {
        if (node == &ancestor) return true;
    }
    return false;
}

// The nearest selectable on or above `node`: the one a press on it would reach.
Selectable* SelectableAbove(Node& node) {
    for (Node* current = &node; current != nullptr; current = current->Parent()) {
        if (auto* selectable = current->GetComponent<Selectable>()) return selectable;
    }
    return nullptr;
}

}  // namespace

// Snapshots go to `out` and failures to `errors`. Streams cannot be copied, so the driver refers
// to the caller's, and both must outlive it.
HeadlessDriver::HeadlessDriver(std::ostream& out, std::ostream& errors) : out(out), errors(errors) {}

bool HeadlessDriver::Start(const GameSessionOptions& options) {
    if (auto started = session.Start(options); !started) {
        errors << "galgame: " << started.error() << '\n';
        return false;
    }
    // The session has already run its first frame by now, so the audio clock is brought level with
    // the world's before any event is handled.
    audio.SetTime(session.GetWorld().GetClock().Time());
    return true;
}

// Returns the process's exit code: 0 when the events run out or the game quits, 1 at the first
// event that fails. Lines count from 1, so the message reads like "events.txt:12: click Start: …".
int HeadlessDriver::Run(std::istream& events, std::string_view sourceName) {
    std::string line;
    for (int number = 1; std::getline(events, line); ++number) {
        // getline removes only the "\n", so a file with Windows line ends would leave a "\r" at
        // the end of every argument.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (auto ran = RunEvent(line); !ran) {
            errors << sourceName << ':' << number << ": " << line << ": " << ran.error() << '\n';
            return 1;
        }
        // Checked after each event, so lines following the one that made the game quit are not
        // run, and that is no failure.
        if (Application::IsQuitRequested()) break;
    }
    return 0;
}

Result<void> HeadlessDriver::RunEvent(std::string_view line) {
    std::string_view trimmed = TrimView(line);
    if (trimmed.empty() || trimmed.front() == '#') return {};
    // Only the start is trimmed here, because blanks at the end of a line can be part of the text
    // to type.
    std::string_view event = TrimStartView(line);
    std::size_t blank = 0;
    while (blank < event.size() && !IsBlank(event[blank])) ++blank;
    std::string_view name = event.substr(0, blank);
    // Exactly one blank separates the name from the rest. For "type  hi " with two blanks after
    // the name, `rest` is " hi ", which type and compose use as it is, while `argument` is "hi".
    std::string_view rest = blank < event.size() ? event.substr(blank + 1) : std::string_view();
    std::string_view argument = TrimView(rest);

    if (name == "scene") return LoadScene(argument);
    if (name == "click") return Click(argument);
    if (name == "click-text") return ClickText(argument);
    if (name == "click-at") return ClickAt(argument);
    if (name == "type") return Type(rest);
    if (name == "compose") return Compose(rest);
    if (name == "key") return PressKey(argument);
    if (name == "key-down") return HoldKey(argument, true);
    if (name == "key-up") return HoldKey(argument, false);
    if (name == "wheel") return TurnWheel(argument);
    if (name == "right-click") return OtherClick(PointerButton::Right, argument);
    if (name == "middle-click") {
        if (!argument.empty()) return Failure("middle-click takes nothing after it");
        return OtherClick(PointerButton::Middle, argument);
    }
    if (name == "wait") return Wait(argument);
    if (name == "screenshot") return Screenshot(argument);
    if (name == "advance") {
        if (!argument.empty()) return Failure("advance takes nothing after it");
        return Advance();
    }
    if (name == "advance-until") return AdvanceUntil(argument);
    if (name == "expect") return Expect(argument);
    if (name == "snapshot") {
        if (!argument.empty()) return Failure("snapshot takes nothing after it");
        Snapshot();
        return {};
    }
    return Failure(Format("unknown event \"{0}\"", name));
}

// Frames must go through here and not straight through the session, or the audio clock falls
// behind the world's.
void HeadlessDriver::RunFrame() {
    session.RunFrame();
    audio.SetTime(session.GetWorld().GetClock().Time());
}

Result<void> HeadlessDriver::LoadScene(std::string_view name) {
    if (name.empty()) return Failure("which scene?");
    if (!session.Scenes().LoadSceneNow(name)) {
        return Failure(Format("scene \"{0}\" could not be loaded", name));
    }
    // A frame runs at once, so the next event meets a scene that has been stepped and laid out.
    RunFrame();
    return {};
}

// Takes a plain name, looked up among active nodes anywhere in the tree, or a path with "/",
// followed from the roots. Either may end in "#N" to choose among several matches; without it the
// first one is taken.
Result<Node*> HeadlessDriver::FindNode(std::string_view path) {
    if (path.empty()) return Failure("which node?");
    auto [where, ordinal] = SplitOrdinal(path);
    if (!ordinal) return Failure(Format("\"{0}\": the number after \"#\" counts from 1", path));
    World& world = session.GetWorld();
    bool isPath = where.find('/') != std::string_view::npos;
    std::vector<Node*> nodes = isPath ? AtPath(world, where) : ActiveByName(world, where);
    // With two nodes named "row", "row#2" passes and "row#3" fails with "only 2 nodes match".
    if (nodes.size() < *ordinal) {
        if (nodes.empty())
            return Failure(Format(isPath ? "no node at \"{0}\"" : "no active node named \"{0}\"", where));
        return Failure(Format("only {0} nodes match \"{1}\"", nodes.size(), where));
    }
    // Only a path can get here with an inactive node, since the search by name leaves those out.
    if (!nodes[*ordinal - 1]->ActiveInHierarchy()) return Failure(Format("node \"{0}\" is not active", path));
    return nodes[*ordinal - 1];
}

Result<void> HeadlessDriver::Click(std::string_view path) {
    auto node = FindNode(path);
    if (!node) return Failure(node.error());
    return ClickNode(**node, path);
}

// Clicks the node's centre, but only if a player's press there would reach it. Each check has its
// own message, so a failing script tells whether the node is inactive, without size, hidden or
// covered.
Result<void> HeadlessDriver::ClickNode(Node& node, std::string_view path) {
    if (!node.ActiveInHierarchy()) return Failure(Format("node \"{0}\" is not active", path));
    // Events since the last frame may have changed the tree, and the bounds and the raycast below
    // both depend on the layout.
    session.RefreshLayout();
    Rect bounds = node.Transform().WorldBounds();
    if (bounds.width <= 0 || bounds.height <= 0) return Failure(Format("node \"{0}\" has no size", path));
    if (GroupAlpha(node) <= 0) return Failure(Format("node \"{0}\" is hidden", path));
    Vector2 centre = node.Transform().WorldCenter();
    Graphic* hit = session.Events().Raycast(centre);
    Selectable* wanted = SelectableAbove(node);
    // The hit need not be inside the node. When a button's label is named and the ray meets the
    // button's own image, both lead to the same selectable, so the click still counts.
    bool reaches = hit != nullptr && (IsWithin(&hit->GetNode(), node) ||
                                      (wanted != nullptr && EventSystem::HandlerFor(hit) == wanted));
    if (!reaches) {
        if (hit == nullptr) return Failure(Format("node \"{0}\" takes no click at its centre", path));
        return Failure(Format("node \"{0}\" is covered by \"{1}\"", path, hit->GetNode().Path()));
    }
    ClickPoint(centre);
    return {};
}

Result<void> HeadlessDriver::ClickText(std::string_view text) {
    session.RefreshLayout();
    Button* topmost = nullptr;
    for (Canvas* canvas : CanvasesInDrawOrder(session.GetWorld())) {
        for (Button* button : canvas->GetNode().GetComponentsInChildren<Button>()) {
            if (!button->IsActiveAndEnabled()) continue;
            const Text* label = button->GetComponentInChildren<Text>();
            // The label must equal the text exactly. Later canvases are drawn over earlier ones,
            // so overwriting the match leaves the one nearest the front.
            if (label != nullptr && label->text == text) topmost = button;
        }
    }
    if (topmost == nullptr) return Failure(Format("no active button reads \"{0}\"", text));
    ClickPoint(topmost->GetNode().Transform().WorldCenter());
    return {};
}

Result<void> HeadlessDriver::ClickAt(std::string_view arguments) {
    std::size_t blank = 0;
    while (blank < arguments.size() && !IsBlank(arguments[blank])) ++blank;
    auto x = ParseNumber(arguments.substr(0, blank));
    // The second part still holds its leading blanks, which ParseNumber trims. "10 20 30" fails
    // because "20 30" is not one number, and "10" alone fails because the second part is empty.
    auto y = ParseNumber(blank < arguments.size() ? arguments.substr(blank) : std::string_view());
    if (!x || !y) return Failure("expected two numbers, X and Y");
    if (std::abs(*x) > MaxCanvasCoordinate || std::abs(*y) > MaxCanvasCoordinate)
        return Failure(Format("X and Y must lie within ±{0}", static_cast<long long>(MaxCanvasCoordinate)));
    session.RefreshLayout();
    ClickPoint({static_cast<float>(*x), static_cast<float>(*y)});
    return {};
}

// Down and up happen at the same point with no frame between them, so the game sees a complete
// click before its next step.
void HeadlessDriver::ClickPoint(Vector2 point) {
    EventSystem& events = session.Events();
    events.PointerDown(point);
    events.PointerUp(point);
}

Result<InputField*> HeadlessDriver::FocusedField() {
    // Selected may be null or another kind of control; the cast gives null in both cases. Being
    // selected is not enough either, as the field must also hold the focus.
    auto* field = dynamic_cast<InputField*>(session.Events().Selected());
    if (field == nullptr || !field->IsFocused()) return Failure("no input field has the focus");
    return field;
}

Result<void> HeadlessDriver::Type(std::string_view text) {
    // Checked first, so that text sent while no field listens fails the script instead of
    // vanishing.
    if (auto field = FocusedField(); !field) return Failure(field.error());
    session.Events().TextInput(text);
    return {};
}

Result<void> HeadlessDriver::Compose(std::string_view text) {
    if (auto field = FocusedField(); !field) return Failure(field.error());
    session.Events().TextComposition(text);
    return {};
}

Result<void> HeadlessDriver::PressKey(std::string_view name) {
    auto key = KeyFromName(name);
    if (!key) return Failure(Format("unknown key \"{0}\"", name));
    // Press and release fall within the same frame. A key that must stay down over several frames
    // needs key-down and key-up with a wait between them.
    session.Events().KeyDown(*key);
    session.Events().KeyUp(*key);
    return {};
}

Result<void> HeadlessDriver::HoldKey(std::string_view name, bool down) {
    auto key = KeyFromName(name);
    if (!key) return Failure(Format("unknown key \"{0}\"", name));
    if (down) {
        session.Events().KeyDown(*key);
    } else {
        session.Events().KeyUp(*key);
    }
    return {};
}

Result<void> HeadlessDriver::TurnWheel(std::string_view amount) {
    auto dy = ParseNumber(amount);
    if (!dy || *dy == 0) return Failure("expected a number of wheel steps, not 0");
    session.Events().Wheel(static_cast<float>(*dy));
    return {};
}

Result<void> HeadlessDriver::OtherClick(PointerButton button, std::string_view path) {
    session.RefreshLayout();
    // Without a path the click goes to the middle of the front canvas. With one, the node's centre
    // is used, and no check is made that the node is uncovered.
    Vector2 point = CanvasCentre();
    if (!path.empty()) {
        auto node = FindNode(path);
        if (!node) return Failure(node.error());
        point = (*node)->Transform().WorldCenter();
    }
    session.Events().SecondaryClick(button, point);
    return {};
}

// The centre of the front canvas (the first canvas's when none is drawn).
Vector2 HeadlessDriver::CanvasCentre() {
    auto canvases = CanvasesInDrawOrder(session.GetWorld());
    // An empty list has no back(), so a default point is returned instead.
    if (canvases.empty()) return {};
    return canvases.back()->GetNode().Transform().WorldCenter();
}

Result<void> HeadlessDriver::Wait(std::string_view seconds) {
    auto value = ParseNumber(seconds);
    if (!value || *value < 0) return Failure("expected a number of seconds, 0 or more");
    if (*value > MaxWaitSeconds) return Failure(Format("a wait is at most {0} seconds", MaxWaitSeconds));
    // The small allowance keeps decimal inputs such as 0.1 from counting one frame too many.
    auto frames = static_cast<long long>(std::ceil(*value * 60 - 1e-6));
    // A part of a frame counts as a whole one: 0.5 seconds gives 30 frames, 0.01 gives 1 and 0
    // gives none. A quit ends the wait early without failing it, and Run then stops.
    for (long long i = 0; i < frames && !Application::IsQuitRequested(); ++i) RunFrame();
    return {};
}

namespace {

// A missing field, or a parent that is not an object, yields a shared null value, so lookups can
// be nested without checks. The result refers into `object`, which must outlive it.
const Json& Field(const Json& object, const char* name) {
    static const Json none;
    if (!object.is_object()) return none;
    auto found = object.find(name);
    return found != object.end() ? *found : none;
}

std::string TextField(const Json& object, const char* name) {
    const Json& value = Field(object, name);
    // The type is checked first because get would throw on a null or a number.
    return value.is_string() ? value.get<std::string>() : std::string();
}

// What keeps the story from going on by advancing: a choice, a hotspot, an input or its end; empty when
// nothing does.
std::string StopReason(const Json& snapshot) {
    // A null counts as empty, so a snapshot without any story fields gives no reason to stop.
    if (!Field(snapshot, "choices").empty()) return "a choice";
    if (!Field(snapshot, "hotspots").empty()) return "a hotspot";
    if (Field(snapshot, "input").is_object()) return "an input";
    if (Field(snapshot, "ended") == true) return "the end";
    return {};
}

// Where the story stands, for messages: " (label L, file:line)".
std::string Place(const Json& snapshot) {
    std::string label = TextField(snapshot, "label");
    std::string line = TextField(snapshot, "line");
    if (label.empty() && line.empty()) return Format(" (scene {0})", TextField(snapshot, "scene"));
    // A label without a line reads " (label intro, unknown line)". Only when both are missing does
    // the scene's name stand in, above.
    return Format(" (label {0}, {1})", label.empty() ? "none" : label, line.empty() ? "unknown line" : line);
}

// What advance-until is looking for: a kind, and a value for the kinds that need one. Parse makes
// sure that the two fit together, and HeldBy relies on it.
struct AdvanceGoal {
    std::string kind;
    std::string value;

    static std::optional<AdvanceGoal> Parse(std::string_view what) {
        std::size_t blank = what.find_first_of(" \t");
        AdvanceGoal goal{std::string(what.substr(0, blank)),
                         blank == std::string_view::npos ? "" : std::string(TrimView(what.substr(blank)))};
        bool bare =
            goal.kind == "choice" || goal.kind == "hotspot" || goal.kind == "input" || goal.kind == "end";
        bool named = goal.kind == "scene" || goal.kind == "label" || goal.kind == "text";
        // "label intro" and "choice" pass, while "choice x" and a lone "text" do not. An empty
        // value must be refused for text, since HeldBy would find it in every line.
        if ((bare && goal.value.empty()) || (named && !goal.value.empty())) return goal;
        return std::nullopt;
    }

    bool HeldBy(const Json& snapshot) const {
        if (kind == "choice") return !Field(snapshot, "choices").empty();
        if (kind == "hotspot") return !Field(snapshot, "hotspots").empty();
        if (kind == "input") return Field(snapshot, "input").is_object();
        if (kind == "end") return Field(snapshot, "ended") == true;
        if (kind == "scene") return TextField(snapshot, "scene") == value;
        if (kind == "label") return TextField(snapshot, "label") == value;
        // Parse lets only "text" come this far. It matches any part of the line, whereas scene and
        // label must match as a whole.
        return TextField(Field(snapshot, "dialogue"), "text").find(value) != std::string::npos;
    }

    // Whether reaching `stop` ends the search: a scene may still come after the story's end.
    bool StopsAt(const std::string& stop) const { return !(stop == "the end" && kind == "scene"); }
};

}  // namespace

// Moves the story on by one line, using the same checked click as the click event, and runs one
// frame if that works. It refuses where the player has to decide something or the story has ended.
Result<void> HeadlessDriver::Advance() {
    HeadlessStory* story = HeadlessStory::Current();
    Node* button = story != nullptr ? story->AdvanceNode(session.GetWorld()) : nullptr;
    if (button == nullptr) return Failure("no story plays on this screen");
    Json state = Observe();
    if (std::string stop = StopReason(state); !stop.empty())
        return Failure(Format("the story waits at {0}{1}", stop, Place(state)));
    const std::string path = button->Path();
    // While the line is still being typed out, one extra click comes first to complete it; the
    // click below then moves on.
    if (Field(Field(state, "dialogue"), "typing") == true) {
        if (auto completed = ClickNode(*button, path); !completed) return completed;
    }
    if (auto moved = ClickNode(*button, path); !moved) return moved;
    RunFrame();
    return {};
}

Result<void> HeadlessDriver::AdvanceUntil(std::string_view what) {
    auto goal = AdvanceGoal::Parse(what);
    if (!goal) return Failure("expected choice, hotspot, input, end, or scene, label or text and a name");
    Json state;
    for (int step = 0; step < MaxSteps; ++step) {
        state = Observe();
        // The goal is tested before the stops, so "advance-until choice" succeeds at the very
        // choice that would stop a search for a label. A goal that already holds takes no step at
        // all.
        if (goal->HeldBy(state)) return {};
        if (std::string stop = StopReason(state); !stop.empty() && goal->StopsAt(stop))
            return Failure(Format("the story stopped at {0}{1}", stop, Place(state)));
        if (Application::IsQuitRequested()) return Failure("the game quit");
        // Where the line cannot be clicked on (a fade, a wait, a scene on its way), time runs instead.
        bool advanced = Field(state, "dialogue").is_object() && Advance();
        // Advance runs a frame only when it succeeds, so each step costs exactly one frame either
        // way. This also carries a search for a scene past the story's end, where Advance refuses.
        if (!advanced) RunFrame();
    }
    return Failure(Format("not reached within {0} steps{1}", MaxSteps, Place(state)));
}

Result<void> HeadlessDriver::Expect(std::string_view what) {
    auto expectation = HeadlessExpectation::Parse(what);
    if (!expectation) return Failure(expectation.error());
    // Runs before the check so that warnings and errors logged up to now are among the problems it
    // is given.
    CollectLog();
    return expectation->Check(Observe(), problems);
}

void HeadlessDriver::CollectLog() {
    for (LogEntry& entry : log.Take()) {
        // The line must be built before the entry is moved away below. Problems serve later
        // expectations, while the pending entries wait for the next snapshot.
        if (entry.level != LogLevel::Info) problems.push_back(entry.ToLine());
        pendingLog.push_back(std::move(entry));
    }
}

Json HeadlessDriver::Observe(std::vector<LogEntry> entries) {
    session.RefreshLayout();
    World& world = session.GetWorld();
    // Layout was refreshed just above, so the snapshot describes the tree as it stands now, even
    // between frames.
    Json snapshot = TakeHeadlessSnapshot(world, session.Scenes(), &audio, entries);
    if (HeadlessStory* story = HeadlessStory::Current()) {
        Json fields = story->Describe(world);
        if (fields.is_object()) {
            // The story's fields join the top level of the snapshot and replace any that have the
            // same name.
            for (auto& [key, value] : fields.items()) snapshot[key] = value;
        }
    }
    return snapshot;
}

void HeadlessDriver::Snapshot() {
    CollectLog();
    // The exchange empties the pending log as it hands it over, so an entry appears in one
    // snapshot only.
    Json snapshot = Observe(std::exchange(pendingLog, {}));
    // An indent of -1 keeps the snapshot on a single line, so that a reader can split the output
    // by lines. Invalid UTF-8 is replaced, because the default handler would throw.
    out << snapshot.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    // Lets a program that reads the output through a pipe see each snapshot before it sends the
    // next event.
    out.flush();
}

Result<void> HeadlessDriver::Screenshot(std::string_view file) {
    if (file.empty()) return Failure("which file?");
    ScreenshotWriter* writer = ScreenshotWriter::Current();
    if (writer == nullptr) {
        return Failure("screenshots need the SDL rendering backend, which this build does not have yet");
    }
    session.RefreshLayout();
    DrawList frame;
    // The frame is built from the world as it stands, without stepping it, so taking a screenshot
    // moves no time.
    DrawListBuilder::Build(session.GetWorld(), frame);
    return writer->WritePng(frame, PathFromUtf8(file));
}

int RunHeadless(const GameSessionOptions& options, std::string_view eventsFile, std::istream& in,
                std::ostream& out, std::ostream& errors) {
    // Declared out here because `events` may point to it until Run returns.
    std::ifstream file;
    std::istream* events = &in;
    std::string sourceName = "stdin";
    // "-" reads the events from `in`. A file that cannot be opened ends the run before any session
    // starts.
    if (eventsFile != "-") {
        file.open(PathFromUtf8(eventsFile));
        if (!file) {
            errors << "galgame: cannot read the events file " << eventsFile << '\n';
            return 1;
        }
        events = &file;
        sourceName = std::string(eventsFile);
    }
    HeadlessDriver driver(out, errors);
    if (!driver.Start(options)) return 1;
    return driver.Run(*events, sourceName);
}

}  // namespace Engine
