// Frames of the real story scene while a line types out at 45 letters a second, drawn by SDL's software
// renderer into a 1920 × 1080 surface: the demo's scenes and pictures (background, portrait, dialogue box)
// with a generated script of 40-letter lines, a click on the dialogue box every 60 frames moving on.
// BM_StoryTypingFrame draws each frame as its changes, as the window does; BM_StoryTypingFrameWhole draws
// every frame whole, for comparison.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/App/GameSession.h"
#include "Engine/Backend/Sdl/OffscreenRenderer.h"
#include "Engine/Backend/Sdl/SdlBackend.h"
#include "Engine/UI/DrawListBuilder.h"
#include "Engine/UI/EventSystem.h"
#include "Galgame/Runtime/GalgameComponents.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// A copy of the demo game pointing at the repository's pictures, with a script of `lines` lines.
fs::path MakeGame(int lines) {
    const fs::path repository = fs::path(__FILE__).parent_path() / "../../../..";
    const fs::path game = fs::temp_directory_path() / "galgame-story-frame-bench";
    fs::remove_all(game);
    fs::create_directories(game / "Resources/Galgame/Scripts");
    fs::copy(repository / "Assets/Scenes", game / "Scenes", fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(repository / "Assets/Resources/Galgame")) {
        if (entry.path().filename() == "Scripts") continue;
        fs::create_directory_symlink(fs::absolute(entry.path()),
                                     game / "Resources/Galgame" / entry.path().filename());
    }
    std::ofstream script(game / "Resources/Galgame/Scripts/demo.txt");
    script << "# start\n@bg classroom_evening\n@char ruoxi ruoxi_neutral center\n";
    for (int i = 0; i < lines; ++i) {
        script << "第" << i
               << "句。清晨的雾气还没有散去，她站在车站的月台上，望着远处渐渐驶来的列车，心里默默数着。\n";
    }
    return game;
}

void StoryTypingFrame(benchmark::State& state, bool asChanges) {
    static const bool registered = (GalgameFramework::RegisterGalgameComponents(), true);
    (void)registered;
    Sdl::SdlBackend backend;
    Sdl::OffscreenRenderer target(backend.Fonts(), 1920, 1080);
    GameSession session;
    GameSessionOptions options;
    options.gameFolder = MakeGame(2000);
    options.startScene = "LunveroDirectorCut";
    options.dataFolder = fs::temp_directory_path() / "galgame-story-frame-bench-data";
    if (auto started = session.Start(options); !started) {
        state.SkipWithError(started.error().c_str());
        return;
    }
    for (int i = 0; i < 30; ++i) session.RunFrame();  // the stage is set and the first line types
    DrawList frame;
    int frames = 0, damaged = 0;
    for (auto _ : state) {
        // A 40-letter line takes 54 frames at 45 letters a second; then a click moves on.
        if (++frames % 60 == 0) {
            session.Events().PointerDown({960, 150});
            session.Events().PointerUp({960, 150});
        }
        session.RunFrame();
        frame.Clear();
        DrawListBuilder::Build(session.GetWorld(), frame);
        if (asChanges) {
            damaged += target.RenderChanges(frame).kind == Sdl::DrawListRenderer::FrameUpdate::Kind::Damaged;
        } else {
            target.Render(frame);
        }
    }
    state.counters["damagedShare"] = frames > 0 ? static_cast<double>(damaged) / frames : 0;
    state.counters["atlasTextures"] = target.Drawing()->Atlas().Stats().texturesCreated;
}

void BM_StoryTypingFrame(benchmark::State& state) {
    StoryTypingFrame(state, true);
}
void BM_StoryTypingFrameWhole(benchmark::State& state) {
    StoryTypingFrame(state, false);
}

}  // namespace

BENCHMARK(BM_StoryTypingFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoryTypingFrameWhole)->Unit(benchmark::kMillisecond);
