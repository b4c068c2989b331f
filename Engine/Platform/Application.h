#pragma once

namespace Engine {

// The running program as the game sees it. Quit is a request: the frame loop reads it after the frame and
// ends the run.
class Application {
public:
    static void Quit();
    static bool IsQuitRequested();
    static void ClearQuitRequest();  // a new run, or a test, starts without a pending request
};

}  // namespace Engine
