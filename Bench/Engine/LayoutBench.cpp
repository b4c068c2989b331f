// A full layout of a 2,000-node tree: every node's rectangle and canvas transform resolved after the root
// rectangle changed (as on a window resize).

#include <benchmark/benchmark.h>

#include <vector>

#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {

// 10 panels of 10 rows of 19 cells: 2,000 nodes with a canvas on top, some stretched, some rotated.
std::vector<Node*> BuildTree() {
    std::vector<Node*> nodes;
    Node* canvas = Node::Create("Canvas");
    canvas->Transform().Stretch();
    nodes.push_back(canvas);
    for (int p = 0; p < 10; ++p) {
        Node* panel = Node::Create("Panel", canvas);
        // Panels split the canvas width into tenths: p = 3 spans 0.3 to 0.4, then 4 units are
        // taken off each side.
        panel->Transform().SetAnchors({0.1f * p, 0}, {0.1f * p + 0.1f, 1});
        panel->Transform().SetOffsets({4, 4}, {-4, -4});
        nodes.push_back(panel);
        for (int r = 0; r < 10; ++r) {
            Node* row = Node::Create("Row", panel);
            // A 50-unit pitch with 44-unit rows leaves gaps of 6; row 9 starts 460 below the
            // panel's top.
            row->Transform().SetInsetAndSizeFromParentEdge(RectEdge::Top, 10 + 50.0f * r, 44);
            // Rows 0, 3, 6 and 9 are turned by 5, so their cells resolve through a rotated parent.
            row->Transform().SetRotation(r % 3 == 0 ? 5.0f : 0.0f);
            nodes.push_back(row);
            for (int c = 0; c < 19; ++c) {
                Node* cell = Node::Create("Cell", row);
                cell->Transform().SetAnchors({c / 19.0f, 0}, {(c + 1) / 19.0f, 1});
                cell->Transform().SetOffsets({1, 1}, {-1, -1});
                nodes.push_back(cell);
            }
        }
    }
    // The loops create 1 + 10 + 100 + 1,900 = 2,011 nodes. This drops the last 11 pointers, all
    // cells of the last row; those nodes stay in the tree but are not queried.
    nodes.resize(2000);
    return nodes;
}

void FullLayoutOf2000Nodes(benchmark::State& state) {
    World world;
    const std::vector<Node*> nodes = BuildTree();
    bool wide = false;
    for (auto _ : state) {
        // Flipping the size gives each iteration a root rectangle different from the previous one;
        // repeating one size would leave no change to lay out.
        wide = !wide;
        world.SetRootRect({0, 0, wide ? 1920.0f : 1280.0f, wide ? 1080.0f : 720.0f});
        float sum = 0;
        for (Node* node : nodes) sum += node->Transform().LocalToWorld().tx;
        // Keeps the compiler from discarding the sum and, with it, the queries being timed.
        benchmark::DoNotOptimize(sum);
    }
    state.counters["nodes"] = static_cast<double>(nodes.size());
}

void UnchangedLayoutQueriesOf2000Nodes(benchmark::State& state) {
    World world;
    const std::vector<Node*> nodes = BuildTree();
    // Nothing in the tree changes between passes, so this gives the baseline cost of the same
    // queries without a resize.
    for (auto _ : state) {
        float sum = 0;
        for (Node* node : nodes) sum += node->Transform().LocalToWorld().tx;
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

BENCHMARK(FullLayoutOf2000Nodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(UnchangedLayoutQueriesOf2000Nodes)->Unit(benchmark::kMicrosecond);
