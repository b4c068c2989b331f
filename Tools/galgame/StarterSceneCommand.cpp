#include "Tools/galgame/StarterSceneCommand.h"

#include "Galgame/Runtime/Core/GalgameStarterScene.h"

namespace GalgameTool {

int RunStarterSceneCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.size() != 1 || arguments[0].empty() || arguments[0].starts_with("--")) {
        err << "usage: galgame create-starter-scene FILE\n";
        return 2;
    }
    std::string error;
    if (!GalgameFramework::GalgameStarterScene::Write(arguments[0], error)) {
        err << "galgame create-starter-scene: cannot write " << arguments[0] << ": " << error << "\n";
        return 1;
    }
    out << "Wrote the starter story scene to " << arguments[0] << "\n";
    return 0;
}

}  // namespace GalgameTool
