// `sample-window [--game DIR] [--data-dir DIR] [--window WxH] [--frames N]`: the window command of `galgame`
// on the sample scene built in code, for a game folder without scenes. The backend's whole-process figures
// (Bench/backend.sh) are taken on it; the product binary does not carry it.
#include <string>
#include <vector>

#include "Tools/SampleWindow/SampleScene.h"
#include "Tools/galgame/WindowCommand.h"

int main(int argc, char** argv) {
    return GalgameTool::RunWindowCommand(std::vector<std::string>(argv + 1, argv + argc),
                                         [] { GalgameTool::BuildSampleScene(); });
}
