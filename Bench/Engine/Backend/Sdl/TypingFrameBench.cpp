// One frame of a 40-character Chinese line typing out on the 1920 × 1080 canvas, drawn by SDL's software
// renderer into memory: the text grows by one character, the UI is built into a draw list (layout
// included) and rasterised. Also a still frame of the same screen for comparison.

#include <benchmark/benchmark.h>

#include <string>

#include "Engine/Backend/Sdl/OffscreenRenderer.h"
#include "Engine/Backend/Sdl/SdlBackend.h"
#include "Engine/Core/Text.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/DrawListBuilder.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

using namespace Engine;

namespace {

constexpr const char* Line =
    "清晨的雾气还没有散去，她站在车站的月台上，望着远处渐渐驶来的列车，心里默默数着。";

Node* Box(const char* name, Node* parent, Rect rect, Color color) {
    Node* node = Node::Create(name, parent);
    RectValues values;
    values.anchorMin = values.anchorMax = values.pivot = {0, 0};
    values.anchoredPosition = {rect.x, rect.y};
    values.sizeDelta = {rect.width, rect.height};
    node->Transform().SetValues(values);
    node->AddComponent<Image>()->color = color;
    return node;
}

// A story screen's layers: a background, a portrait, the translucent dialogue box, a name and the line.
Engine::Text* BuildScreen() {
    Node* root = Node::Create("Canvas");
    root->AddComponent<Canvas>();
    Box("Background", root, {0, 0, 1920, 1080}, {0.3f, 0.35f, 0.5f, 1});
    Box("Portrait", root, {1300, 0, 560, 900}, {0.8f, 0.7f, 0.6f, 1});
    Node* box = Box("DialogueBox", root, {80, 40, 1760, 300}, {0, 0, 0, 0.72f});
    Node* body = Node::Create("Body", box);
    body->Transform().Stretch();
    body->Transform().SetOffsets({40, 30}, {-40, -90});
    auto* text = body->AddComponent<Engine::Text>();
    text->fontSize = 44;
    text->color = {1, 1, 1, 1};
    return text;
}

void TypingFrame(benchmark::State& state, bool typing) {
    Sdl::SdlBackend backend;
    Sdl::OffscreenRenderer target(backend.Fonts(), 1920, 1080);
    World world;
    Engine::Text* text = BuildScreen();
    const std::string line = Line;
    const std::size_t units = Utf16Length(line);
    DrawList frame;
    std::size_t shown = units;
    text->text = line;
    for (auto _ : state) {
        if (typing) {
            shown = shown % units + 1;
            text->text = line.substr(0, Utf8PrefixForUtf16Units(line, shown));
        }
        world.Step(1.0 / 60);
        frame.Clear();
        DrawListBuilder::Build(world, frame);
        target.Render(frame);
    }
    state.counters["atlasTextures"] = target.Drawing()->Atlas().Stats().texturesCreated;
}

void BM_TypingFrame(benchmark::State& state) {
    TypingFrame(state, true);
}
void BM_StillFrame(benchmark::State& state) {
    TypingFrame(state, false);
}

}  // namespace

BENCHMARK(BM_TypingFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMillisecond);
