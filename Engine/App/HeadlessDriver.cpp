#include "Engine/App/HeadlessDriver.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>

#include "Engine/App/HeadlessSnapshot.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"
#include "Engine/Platform/Application.h"
#include "Engine/Render/ScreenshotWriter.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasOrder.h"
#include "Engine/UI/DrawListBuilder.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Keyboard.h"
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
    text = TrimView(text);
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The first node active in the hierarchy named `name`, in tree order.
Node* FindActiveByName(World& world, std::string_view name) {
    Node* found = nullptr;
    for (Node* root : world.Roots()) {
        root->VisitSubtree(false, [&](const Node& node) {
            if (node.Name() == name) found = const_cast<Node*>(&node);
            return found == nullptr;
        });
        if (found != nullptr) break;
    }
    return found;
}

// The node at a "/"-separated path whose first name is a root's.
Node* FindByPath(World& world, std::string_view path) {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (Node* root : world.Roots()) {
        if (root->Name() != rootName) continue;
        Node* found = slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
        if (found != nullptr) return found;
    }
    return nullptr;
}

}  // namespace

HeadlessDriver::HeadlessDriver(std::ostream& out, std::ostream& errors) : out(out), errors(errors) {}

bool HeadlessDriver::Start(const GameSessionOptions& options) {
    if (auto started = session.Start(options); !started) {
        errors << "galgame: " << started.error() << '\n';
        return false;
    }
    audio.SetTime(session.GetWorld().GetClock().Time());
    return true;
}

int HeadlessDriver::Run(std::istream& events, std::string_view sourceName) {
    std::string line;
    for (int number = 1; std::getline(events, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (auto ran = RunEvent(line); !ran) {
            errors << sourceName << ':' << number << ": " << line << ": " << ran.error() << '\n';
            return 1;
        }
        if (Application::IsQuitRequested()) break;
    }
    return 0;
}

Result<void> HeadlessDriver::RunEvent(std::string_view line) {
    std::string_view trimmed = TrimView(line);
    if (trimmed.empty() || trimmed.front() == '#') return {};
    std::string_view event = TrimStartView(line);
    std::size_t blank = 0;
    while (blank < event.size() && !IsBlank(event[blank])) ++blank;
    std::string_view name = event.substr(0, blank);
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
    if (name == "snapshot") {
        if (!argument.empty()) return Failure("snapshot takes nothing after it");
        Snapshot();
        return {};
    }
    return Failure(Format("unknown event \"{0}\"", name));
}

void HeadlessDriver::RunFrame() {
    session.RunFrame();
    audio.SetTime(session.GetWorld().GetClock().Time());
}

Result<void> HeadlessDriver::LoadScene(std::string_view name) {
    if (name.empty()) return Failure("which scene?");
    if (!session.Scenes().LoadSceneNow(name)) {
        return Failure(Format("scene \"{0}\" could not be loaded", name));
    }
    RunFrame();
    return {};
}

Result<Node*> HeadlessDriver::FindNode(std::string_view path) {
    if (path.empty()) return Failure("which node?");
    World& world = session.GetWorld();
    bool isPath = path.find('/') != std::string_view::npos;
    Node* node = isPath ? FindByPath(world, path) : FindActiveByName(world, path);
    if (node == nullptr) {
        return Failure(Format(isPath ? "no node at \"{0}\"" : "no active node named \"{0}\"", path));
    }
    if (!node->ActiveInHierarchy()) return Failure(Format("node \"{0}\" is not active", path));
    return node;
}

Result<void> HeadlessDriver::Click(std::string_view path) {
    auto node = FindNode(path);
    if (!node) return Failure(node.error());
    session.RefreshLayout();
    return ClickPoint((*node)->Transform().WorldCenter());
}

Result<void> HeadlessDriver::ClickText(std::string_view text) {
    session.RefreshLayout();
    Button* topmost = nullptr;
    for (Canvas* canvas : CanvasesInDrawOrder(session.GetWorld())) {
        for (Button* button : canvas->GetNode().GetComponentsInChildren<Button>()) {
            if (!button->IsActiveAndEnabled()) continue;
            const Text* label = button->GetComponentInChildren<Text>();
            if (label != nullptr && label->text == text) topmost = button;
        }
    }
    if (topmost == nullptr) return Failure(Format("no active button reads \"{0}\"", text));
    return ClickPoint(topmost->GetNode().Transform().WorldCenter());
}

Result<void> HeadlessDriver::ClickAt(std::string_view arguments) {
    std::size_t blank = 0;
    while (blank < arguments.size() && !IsBlank(arguments[blank])) ++blank;
    auto x = ParseNumber(arguments.substr(0, blank));
    auto y = ParseNumber(blank < arguments.size() ? arguments.substr(blank) : std::string_view());
    if (!x || !y) return Failure("expected two numbers, X and Y");
    if (std::abs(*x) > MaxCanvasCoordinate || std::abs(*y) > MaxCanvasCoordinate)
        return Failure(Format("X and Y must lie within ±{0}", static_cast<long long>(MaxCanvasCoordinate)));
    session.RefreshLayout();
    return ClickPoint({static_cast<float>(*x), static_cast<float>(*y)});
}

Result<void> HeadlessDriver::ClickPoint(Vector2 point) {
    EventSystem& events = session.Events();
    Graphic* hit = events.PointerDown(point);
    events.PointerUp(point);
    // A click on nothing is an input of its own when a screen listens for clicks outside every control.
    if (hit == nullptr && events.unclaimedInput.ListenerCount() == 0) {
        return Failure(Format("nothing to click at ({0}, {1})", point.x, point.y));
    }
    return {};
}

Result<InputField*> HeadlessDriver::FocusedField() {
    auto* field = dynamic_cast<InputField*>(session.Events().Selected());
    if (field == nullptr || !field->IsFocused()) return Failure("no input field has the focus");
    return field;
}

Result<void> HeadlessDriver::Type(std::string_view text) {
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
    if (canvases.empty()) return {};
    return canvases.back()->GetNode().Transform().WorldCenter();
}

Result<void> HeadlessDriver::Wait(std::string_view seconds) {
    auto value = ParseNumber(seconds);
    if (!value || *value < 0) return Failure("expected a number of seconds, 0 or more");
    if (*value > MaxWaitSeconds) return Failure(Format("a wait is at most {0} seconds", MaxWaitSeconds));
    // The small allowance keeps decimal inputs such as 0.1 from counting one frame too many.
    auto frames = static_cast<long long>(std::ceil(*value * 60 - 1e-6));
    for (long long i = 0; i < frames && !Application::IsQuitRequested(); ++i) RunFrame();
    return {};
}

void HeadlessDriver::Snapshot() {
    session.RefreshLayout();
    Json snapshot = TakeHeadlessSnapshot(session.GetWorld(), session.Scenes(), &audio, log.Take());
    out << snapshot.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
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
    DrawListBuilder::Build(session.GetWorld(), frame);
    return writer->WritePng(frame, std::filesystem::path(std::string(file)));
}

int RunHeadless(const GameSessionOptions& options, std::string_view eventsFile, std::istream& in,
                std::ostream& out, std::ostream& errors) {
    std::ifstream file;
    std::istream* events = &in;
    std::string sourceName = "stdin";
    if (eventsFile != "-") {
        file.open(std::filesystem::path(std::string(eventsFile)));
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
