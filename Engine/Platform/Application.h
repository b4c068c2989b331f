#pragma once

#include <optional>

#include "Engine/Core/Signal.h"

namespace Engine {

// The running program as the game sees it. Quit is a request: the frame loop reads it after the frame and
// ends the run.
class Application {
public:
    static void Quit();
    static bool IsQuitRequested();
    static void ClearQuitRequest();  // a new run, or a test, starts without a pending request
    // Raised once by the first Quit of a run (the window's close button included), before the run ends:
    // the last moment to write what must survive it.
    static Signal<>& QuitRequested();
    // Raised when the program may next be ended without another word (the browser's tab hidden, as it is
    // before it closes): the moment to write what must survive, as at QuitRequested. The run goes on.
    static Signal<>& EnteringBackground();

    // The game asks for fullscreen or a window; the window takes the request when it draws next.
    static void RequestFullscreen(bool fullscreen);
    static std::optional<bool> TakeFullscreenRequest();
};

}  // namespace Engine
