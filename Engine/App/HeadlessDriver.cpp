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
    std::string error;
    if (!session.Start(options, error)) {
        errors << "galgame: " << error << '\n';
        return false;
    }
    audio.SetTime(session.GetWorld().GetClock().Time());
    return true;
}

int HeadlessDriver::Run(std::istream& events, std::string_view sourceName) {
    std::string line;
    for (int number = 1; std::getline(events, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string error;
        if (!RunEvent(line, error)) {
            errors << sourceName << ':' << number << ": " << line << ": " << error << '\n';
            return 1;
        }
        if (Application::IsQuitRequested()) break;
    }
    return 0;
}

bool HeadlessDriver::RunEvent(std::string_view line, std::string& error) {
    std::string_view trimmed = TrimView(line);
    if (trimmed.empty() || trimmed.front() == '#') return true;
    std::string_view event = TrimStartView(line);
    std::size_t blank = 0;
    while (blank < event.size() && !IsBlank(event[blank])) ++blank;
    std::string_view name = event.substr(0, blank);
    std::string_view rest = blank < event.size() ? event.substr(blank + 1) : std::string_view();
    std::string_view argument = TrimView(rest);

    if (name == "scene") return LoadScene(argument, error);
    if (name == "click") return Click(argument, error);
    if (name == "click-text") return ClickText(argument, error);
    if (name == "click-at") return ClickAt(argument, error);
    if (name == "type") return Type(rest, error);
    if (name == "compose") return Compose(rest, error);
    if (name == "key") return PressKey(argument, error);
    if (name == "wait") return Wait(argument, error);
    if (name == "screenshot") return Screenshot(argument, error);
    if (name == "snapshot") {
        if (!argument.empty()) {
            error = "snapshot takes nothing after it";
            return false;
        }
        Snapshot();
        return true;
    }
    error = Format("unknown event \"{0}\"", name);
    return false;
}

void HeadlessDriver::RunFrame() {
    session.RunFrame();
    audio.SetTime(session.GetWorld().GetClock().Time());
}

bool HeadlessDriver::LoadScene(std::string_view name, std::string& error) {
    if (name.empty()) {
        error = "which scene?";
        return false;
    }
    if (!session.Scenes().LoadSceneNow(name)) {
        error = Format("scene \"{0}\" could not be loaded", name);
        return false;
    }
    RunFrame();
    return true;
}

bool HeadlessDriver::Click(std::string_view path, std::string& error) {
    if (path.empty()) {
        error = "which node?";
        return false;
    }
    World& world = session.GetWorld();
    bool isPath = path.find('/') != std::string_view::npos;
    Node* node = isPath ? FindByPath(world, path) : FindActiveByName(world, path);
    if (node == nullptr) {
        error = Format(isPath ? "no node at \"{0}\"" : "no active node named \"{0}\"", path);
        return false;
    }
    if (!node->ActiveInHierarchy()) {
        error = Format("node \"{0}\" is not active", path);
        return false;
    }
    session.RefreshLayout();
    return ClickPoint(node->Transform().WorldCenter(), error);
}

bool HeadlessDriver::ClickText(std::string_view text, std::string& error) {
    session.RefreshLayout();
    Button* topmost = nullptr;
    for (Canvas* canvas : CanvasesInDrawOrder(session.GetWorld())) {
        for (Button* button : canvas->GetNode().GetComponentsInChildren<Button>()) {
            if (!button->IsActiveAndEnabled()) continue;
            const Text* label = button->GetComponentInChildren<Text>();
            if (label != nullptr && label->text == text) topmost = button;
        }
    }
    if (topmost == nullptr) {
        error = Format("no active button reads \"{0}\"", text);
        return false;
    }
    return ClickPoint(topmost->GetNode().Transform().WorldCenter(), error);
}

bool HeadlessDriver::ClickAt(std::string_view arguments, std::string& error) {
    std::size_t blank = 0;
    while (blank < arguments.size() && !IsBlank(arguments[blank])) ++blank;
    auto x = ParseNumber(arguments.substr(0, blank));
    auto y = ParseNumber(blank < arguments.size() ? arguments.substr(blank) : std::string_view());
    if (!x || !y) {
        error = "expected two numbers, X and Y";
        return false;
    }
    session.RefreshLayout();
    return ClickPoint({static_cast<float>(*x), static_cast<float>(*y)}, error);
}

bool HeadlessDriver::ClickPoint(Vector2 point, std::string& error) {
    EventSystem& events = session.Events();
    Graphic* hit = events.PointerDown(point);
    events.PointerUp(point);
    if (hit == nullptr) {
        error = Format("nothing to click at ({0}, {1})", point.x, point.y);
        return false;
    }
    return true;
}

InputField* HeadlessDriver::FocusedField(std::string& error) {
    auto* field = dynamic_cast<InputField*>(session.Events().Selected());
    if (field == nullptr || !field->IsFocused()) {
        error = "no input field has the focus";
        return nullptr;
    }
    return field;
}

bool HeadlessDriver::Type(std::string_view text, std::string& error) {
    if (FocusedField(error) == nullptr) return false;
    session.Events().TextInput(text);
    return true;
}

bool HeadlessDriver::Compose(std::string_view text, std::string& error) {
    if (FocusedField(error) == nullptr) return false;
    session.Events().TextComposition(text);
    return true;
}

bool HeadlessDriver::PressKey(std::string_view name, std::string& error) {
    auto key = KeyFromName(name);
    if (!key) {
        error = Format("unknown key \"{0}\"", name);
        return false;
    }
    session.Events().KeyDown(*key);
    return true;
}

bool HeadlessDriver::Wait(std::string_view seconds, std::string& error) {
    auto value = ParseNumber(seconds);
    if (!value || *value < 0) {
        error = "expected a number of seconds, 0 or more";
        return false;
    }
    // The small allowance keeps decimal inputs such as 0.1 from counting one frame too many.
    auto frames = static_cast<long long>(std::ceil(*value * 60 - 1e-6));
    for (long long i = 0; i < frames && !Application::IsQuitRequested(); ++i) RunFrame();
    return true;
}

void HeadlessDriver::Snapshot() {
    session.RefreshLayout();
    Json snapshot = TakeHeadlessSnapshot(session.GetWorld(), session.Scenes(), &audio, log.Take());
    out << snapshot.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    out.flush();
}

bool HeadlessDriver::Screenshot(std::string_view file, std::string& error) {
    if (file.empty()) {
        error = "which file?";
        return false;
    }
    ScreenshotWriter* writer = ScreenshotWriter::Current();
    if (writer == nullptr) {
        error = "screenshots need the SDL rendering backend, which this build does not have yet";
        return false;
    }
    session.RefreshLayout();
    DrawList frame;
    DrawListBuilder::Build(session.GetWorld(), frame);
    return writer->WritePng(frame, std::filesystem::path(std::string(file)), error);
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
