#pragma once

#include <cstdint>

namespace Engine {

// The frame clock: the time of the current frame, the time the last frame step took, and how many frames have
// been stepped. The frame loop advances it once per frame; tests advance it by hand with fixed steps.
class Clock {
public:
    double Time() const { return time; }
    float DeltaTime() const { return deltaTime; }
    std::uint64_t FrameCount() const { return frameCount; }

    // Starts the next frame, `deltaSeconds` after the previous one (a negative step counts as 0).
    void Advance(double deltaSeconds) {
        if (!(deltaSeconds > 0)) deltaSeconds = 0;
        time += deltaSeconds;
        deltaTime = static_cast<float>(deltaSeconds);
        ++frameCount;
    }

private:
    double time = 0;
    float deltaTime = 0;
    std::uint64_t frameCount = 0;
};

}  // namespace Engine
