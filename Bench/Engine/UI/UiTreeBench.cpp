// Layout, hit-testing and drawing of UI trees of 2,000 nodes under one canvas:
// - "grouped": 20 columns (vertical layout groups) of 10 rows (horizontal layout groups) of images, some
//   rows turned, so that 220 layout groups place every node;
// - "panels": 10 panels each with a vertical layout group of 10 rows, each row holding 19 anchored cells
//   (images, some buttons with a label), so that 10 layout groups place the rows and anchors the rest.

#include <benchmark/benchmark.h>

#include <vector>

#include "Engine/Render/DrawList.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/DrawListBuilder.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/LayoutPass.h"
#include "Engine/UI/Text.h"

using namespace Engine;

namespace {

constexpr int NodeCount = 2000;

std::vector<Node*> BuildTree() {
    std::vector<Node*> nodes;
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    nodes.push_back(canvas);
    for (int c = 0; c < 20 && static_cast<int>(nodes.size()) < NodeCount; ++c) {
        Node* column = Node::Create("Column", canvas);
        column->Transform().SetAnchors({c / 20.0f, 0}, {(c + 1) / 20.0f, 1});
        column->Transform().SetOffsets({2, 2}, {-2, -2});
        auto* vertical = column->AddComponent<VerticalLayoutGroup>();
        vertical->spacing = 4;
        vertical->padding = {2, 2, 2, 2};
        nodes.push_back(column);
        for (int r = 0; r < 10 && static_cast<int>(nodes.size()) < NodeCount; ++r) {
            Node* row = Node::Create("Row", column);
            row->Transform().SetRotation(r % 4 == 0 ? 3.0f : 0.0f);
            auto* horizontal = row->AddComponent<HorizontalLayoutGroup>();
            horizontal->spacing = 1;
            horizontal->childAlignment = TextAnchor::MiddleCenter;
            nodes.push_back(row);
            for (int k = 0; k < 9 && static_cast<int>(nodes.size()) < NodeCount; ++k) {
                Node* cell = Node::Create("Cell", row);
                cell->AddComponent<Image>()->color = Color(1, 1, 1, 0.5f);
                if (k == 4) cell->AddComponent<Button>();
                nodes.push_back(cell);
            }
        }
    }
    return nodes;
}

std::vector<Node*> BuildPanels() {
    std::vector<Node*> nodes;
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    nodes.push_back(canvas);
    for (int p = 0; p < 10; ++p) {
        Node* panel = Node::Create("Panel", canvas);
        panel->Transform().SetAnchors({0.1f * p, 0}, {0.1f * p + 0.1f, 1});
        panel->Transform().SetOffsets({4, 4}, {-4, -4});
        auto* list = panel->AddComponent<VerticalLayoutGroup>();
        list->spacing = 6;
        list->childForceExpandHeight = false;
        nodes.push_back(panel);
        for (int r = 0; r < 10; ++r) {
            Node* row = Node::Create("Row", panel);
            row->Transform().SetSizeDelta({0, 44});
            row->Transform().SetRotation(r % 3 == 0 ? 5.0f : 0.0f);
            auto* element = row->AddComponent<LayoutElement>();
            element->preferredHeight = 44;
            nodes.push_back(row);
            for (int c = 0; c < 19 && static_cast<int>(nodes.size()) < NodeCount; ++c) {
                Node* cell = Node::Create("Cell", row);
                cell->Transform().SetAnchors({c / 19.0f, 0}, {(c + 1) / 19.0f, 1});
                cell->Transform().SetOffsets({1, 1}, {-1, -1});
                cell->AddComponent<Image>();
                nodes.push_back(cell);
                if (c % 6 == 0 && static_cast<int>(nodes.size()) < NodeCount) {
                    cell->AddComponent<Button>();
                    Node* label = Node::Create("Label", cell);
                    label->Transform().Stretch();
                    label->AddComponent<Text>()->text = "开始";
                    nodes.push_back(label);
                }
            }
        }
    }
    return nodes;
}

// Everything laid out again after the canvas changed size: the layout groups run and every node's canvas
// transform is resolved.
void LayOutAgainAfterResizing(benchmark::State& state, const std::vector<Node*>& nodes, World& world) {
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        world.SetRootRect({0, 0, wide ? 1920.0f : 1280.0f, wide ? 1080.0f : 720.0f});
        LayoutPass::Run(world);
        float sum = 0;
        for (Node* node : nodes) sum += node->Transform().LocalToWorld().tx;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["nodes"] = static_cast<double>(nodes.size());
}

void FullLayoutOf2000NodesInPanels(benchmark::State& state) {
    World world;
    LayOutAgainAfterResizing(state, BuildPanels(), world);
}

void FullLayoutOf2000GroupedNodes(benchmark::State& state) {
    World world;
    LayOutAgainAfterResizing(state, BuildTree(), world);
}

// The layout pass of a frame in which nothing moved.
void UnchangedLayoutOf2000GroupedNodes(benchmark::State& state) {
    World world;
    const std::vector<Node*> nodes = BuildTree();
    LayoutPass::Run(world);
    for (auto _ : state) {
        LayoutPass::Run(world);
        benchmark::ClobberMemory();
    }
    state.counters["nodes"] = static_cast<double>(nodes.size());
}

// One hit test at points spread over the canvas (most land on a cell near the end of the walk).
void HitTestOf2000GroupedNodes(benchmark::State& state) {
    World world;
    const std::vector<Node*> nodes = BuildTree();
    LayoutPass::Run(world);
    EventSystem events(&world);
    std::vector<Vector2> points;
    for (int i = 0; i < 64; ++i) points.push_back({30.0f * i + 7, 1070.0f - 16.5f * i});
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        hits += events.Raycast(points[next]) != nullptr;
        next = (next + 1) % points.size();
    }
    benchmark::DoNotOptimize(hits);
    state.counters["nodes"] = static_cast<double>(nodes.size());
}

// A whole click (press and release with their layout passes and hit tests).
void ClickOf2000GroupedNodes(benchmark::State& state) {
    World world;
    const std::vector<Node*> nodes = BuildTree();
    EventSystem events(&world);
    for (auto _ : state) {
        events.PointerDown({500, 500});
        events.PointerUp({500, 500});
    }
    state.counters["nodes"] = static_cast<double>(nodes.size());
}

// The draw list of the whole tree.
void DrawListOf2000GroupedNodes(benchmark::State& state) {
    World world;
    const std::vector<Node*> nodes = BuildTree();
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        DrawListBuilder::Build(world, list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = static_cast<double>(list.items.size());
}

}  // namespace

BENCHMARK(FullLayoutOf2000NodesInPanels)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullLayoutOf2000GroupedNodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(UnchangedLayoutOf2000GroupedNodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(HitTestOf2000GroupedNodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClickOf2000GroupedNodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawListOf2000GroupedNodes)->Unit(benchmark::kMicrosecond);
