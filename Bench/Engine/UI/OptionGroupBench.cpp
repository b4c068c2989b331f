// A group of 100,000 options built and cleared: each option a button with an image and a label under one
// vertical layout group, laid out once, then the group destroyed. Enabling and disabling components must cost
// the same however many are enabled, so this stays linear in the number of options.

#include <benchmark/benchmark.h>

#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/LayoutPass.h"
#include "Engine/UI/Text.h"

using namespace Engine;

namespace {

void BuildAndClearOptions(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (auto _ : state) {
        Node* group = Node::Create("Options", canvas);
        group->AddComponent<VerticalLayoutGroup>();
        for (int i = 0; i < count; ++i) {
            Node* option = Node::Create("Option", group);
            option->AddComponent<Image>();
            option->AddComponent<Button>();
            Node* label = Node::Create("Label", option);
            label->AddComponent<Text>()->text = "选项";
        }
        LayoutPass::Run(world);
        Destroy(group);
        world.FlushDestroyed();
        LayoutPass::Run(world);
    }
    state.counters["options"] = count;
}

}  // namespace

BENCHMARK(BuildAndClearOptions)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
