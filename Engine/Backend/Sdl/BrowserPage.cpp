/*
 * Connects the engine to the web page when built with Emscripten; other builds get only stubs. One
 * shared PageState holds the callbacks that the setters store, and the main loop and the exported
 * galgame_ functions read it whenever the page calls in. Text is therefore dropped until
 * SetTextSink has named a client, and each delivery ends by waking the frame loop.
 */
#include "Engine/Backend/Sdl/BrowserPage.h"

#include <utility>

#include "Engine/Backend/Sdl/WindowClient.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <optional>
#include <string_view>

#include "Engine/UI/Keyboard.h"

// Defined in Web/library.js.
extern "C" void galgame_page_set_text_input(int active, int x, int y, int width, int height);

namespace Engine::Sdl::BrowserPage {
namespace {

struct PageState {
    std::function<void()> frame;
    WindowClient* textClient = nullptr;
    std::function<void()> woken;
    std::function<std::string()> snapshot;
    // Owns the characters whose address galgame_snapshot() hands to the page; a pointer into a
    // temporary string would dangle as soon as that call returned.
    std::string lastSnapshot;
};

PageState& State() {
    static PageState state;
    return state;
}

void CallFrame(void*) {
    if (State().frame) State().frame();
}

template <class Deliver>
void DeliverText(Deliver&& deliver) {
    PageState& state = State();
    if (state.textClient == nullptr) return;
    deliver(*state.textClient);
    if (state.woken) state.woken();
}

}  // namespace

bool CallsFrames() {
    return true;
}

void RunFrames(std::function<void()> frame) {
    // Stored before the loop starts, because CallFrame takes no argument of its own and looks the
    // callback up in State().
    State().frame = std::move(frame);
    // 0 frames a second: the browser's animation frames.
    emscripten_set_main_loop_arg(CallFrame, nullptr, 0, 0);
}

void StopFrames() {
    emscripten_cancel_main_loop();
}

void SetTextSink(WindowClient* client, std::function<void()> woken) {
    State().textClient = client;
    State().woken = std::move(woken);
}

void SetTextInput(bool active, const CanvasViewport::PixelRect& area) {
    galgame_page_set_text_input(active ? 1 : 0, area.x, area.y, area.width, area.height);
}

void ExposeSnapshot(std::function<std::string()> snapshot) {
    State().snapshot = std::move(snapshot);
}

}  // namespace Engine::Sdl::BrowserPage

// Called by the page (Web/library.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void galgame_text_input(const char* text) {
    Engine::Sdl::BrowserPage::DeliverText([&](Engine::Sdl::WindowClient& client) { client.TextInput(text); });
}

EMSCRIPTEN_KEEPALIVE void galgame_text_composition(const char* text) {
    Engine::Sdl::BrowserPage::DeliverText(
        [&](Engine::Sdl::WindowClient& client) { client.TextComposition(text); });
}

// An editing key pressed in the page's text field, by the engine's key name ("Backspace", "Left", …).
EMSCRIPTEN_KEEPALIVE void galgame_text_key(const char* name, int down) {
    const std::optional<Engine::Key> key = Engine::KeyFromName(name);
    // An unknown key name stops here, before DeliverText, so it does not call `woken` either.
    if (!key) return;
    Engine::Sdl::BrowserPage::DeliverText([&](Engine::Sdl::WindowClient& client) {
        if (down != 0) client.KeyDown(*key);
        else client.KeyUp(*key);
    });
}

EMSCRIPTEN_KEEPALIVE const char* galgame_snapshot() {
    auto& state = Engine::Sdl::BrowserPage::State();
    // Without a provider the page gets the text null, which still parses as JSON. The returned
    // pointer is good only until the next call replaces this string.
    state.lastSnapshot = state.snapshot ? state.snapshot() : std::string("null");
    return state.lastSnapshot.c_str();
}
}

#else

namespace Engine::Sdl::BrowserPage {

bool CallsFrames() {
    return false;
}

void ExposeSnapshot(std::function<std::string()>) {}

}  // namespace Engine::Sdl::BrowserPage

#endif
