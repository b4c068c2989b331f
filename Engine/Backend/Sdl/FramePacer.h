#pragma once

namespace Engine::Sdl {

// When the window loop draws and how long it sleeps. Frames are drawn at a steady 60 a second (or at the
// display's rate, when presenting waits for vertical sync) while anything moves; once two frames in a row
// passed with no input and nothing animating, the loop waits for input instead of drawing. The second
// settled frame lets what the last input started (a component's first Start, a queued scene load) show.
class FramePacer {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;
    // A frame step never covers more than this, so a long wait for input is not one big jump in time.
    static constexpr double MaxStepSeconds = 0.1;

    // Tells the pacer how the frame just drawn went.
    void FrameDrawn(bool hadInput, bool animating) {
        settledFrames = hadInput || animating ? 0 : settledFrames + 1;
    }
    // True when the loop should block until input arrives.
    bool ShouldWaitForInput() const { return settledFrames >= 2; }
    // Input arrived while waiting: draw again.
    void Woken() { settledFrames = 0; }

    // The time step for a frame that starts `secondsSinceLastFrame` after the previous one; `slept` is how
    // long the loop slept on purpose for a routine's deadline, time that passes for the game too.
    static double StepSeconds(double secondsSinceLastFrame, bool afterWaiting, double slept = 0);
    // How long to sleep when nothing can change for `untilNextChange` seconds: up to a frame before it, and
    // only when that skips at least one whole frame (0 otherwise).
    static double DeadlineSleepSeconds(double untilNextChange);
    // How long to sleep after a frame whose work took `frameSeconds`, to keep 60 frames a second.
    static double SleepSeconds(double frameSeconds);

private:
    int settledFrames = 0;
};

}  // namespace Engine::Sdl
