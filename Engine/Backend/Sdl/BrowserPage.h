#pragma once

#include <functional>
#include <string>

#include "Engine/Backend/Sdl/CanvasViewport.h"

namespace Engine::Sdl {

class WindowClient;

// The player's side of the web page it runs in (Web/shell.html, Web/library.js): in the browser the page
// owns the frame loop and the text field the input method types into.
namespace BrowserPage {

// What the screen holds as JSON, for the page's scripts and its browser test (Module.galgameSnapshot()).
// Nothing outside the browser.
void ExposeSnapshot(std::function<std::string()> snapshot);

// True in the browser: the page calls the window's frames, and SdlWindow::Run returns before the first.
bool CallsFrames();

#ifdef __EMSCRIPTEN__
// Has the page call `frame` at the display's rate until StopFrames(), and returns at once: what `frame`
// uses must outlive the caller.
void RunFrames(std::function<void()> frame);
void StopFrames();

// Typed text, compositions and editing keys from the page's text field go to `client`; `woken` is called
// after each, so a resting frame loop draws again. Null stops them.
void SetTextSink(WindowClient* client, std::function<void()> woken);
// Gives the page's text field focus over `area` (window points), so the input method's candidates show
// beside the game's field; false gives focus back to the canvas.
void SetTextInput(bool active, const CanvasViewport::PixelRect& area);
#endif

}  // namespace BrowserPage
}  // namespace Engine::Sdl
