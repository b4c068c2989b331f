// One frame step of the frame loop with 200 components (Update and LateUpdate each) and 50 running timed
// routines: all waiting (a still screen), or all stepping every frame (fades and typing).

#include <benchmark/benchmark.h>

#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {

class Ticker : public Component {
public:
    int ticks = 0;

    Routine Wait() {
        while (true) co_await WaitSeconds{1e9};
    }
    Routine EveryFrame() {
        while (true) {
            ++ticks;
            co_await NextFrame{};
        }
    }

protected:
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
};

void Frame(benchmark::State& state, bool routinesStepEveryFrame) {
    World world;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 20; ++i) {
        Node* group = Node::Create("Group");
        for (int j = 0; j < 10; ++j) tickers.push_back(Node::Create("Ticker", group)->AddComponent<Ticker>());
    }
    for (int i = 0; i < 50; ++i) {
        Ticker* owner = tickers[static_cast<std::size_t>(i) * 4];
        owner->StartRoutine(routinesStepEveryFrame ? owner->EveryFrame() : owner->Wait());
    }
    world.Step(1.0 / 60);  // starts the components
    for (auto _ : state) world.Step(1.0 / 60);
    state.counters["routines"] = static_cast<double>(world.RunningRoutineCount());
}

void FrameWith200ComponentsAnd50WaitingRoutines(benchmark::State& state) {
    Frame(state, false);
}
void FrameWith200ComponentsAnd50SteppingRoutines(benchmark::State& state) {
    Frame(state, true);
}

}  // namespace

BENCHMARK(FrameWith200ComponentsAnd50WaitingRoutines)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWith200ComponentsAnd50SteppingRoutines)->Unit(benchmark::kMicrosecond);
