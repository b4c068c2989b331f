#include "Tools/galgame/HeadlessCommand.h"

#include <optional>

#include "Engine/App/HeadlessDriver.h"
#include "Engine/Backend/Sdl/SdlScreenshotWriter.h"

namespace GalgameTool {
namespace {

constexpr const char* Usage =
    "usage: galgame run --headless --events FILE [--game DIR] [--scene NAME] [--data-dir DIR]\n";

int Refuse(std::ostream& err, const std::string& why) {
    err << "galgame: " << why << '\n' << Usage;
    return 2;
}

}  // namespace

int RunHeadlessCommand(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                       std::ostream& err) {
    Engine::GameSessionOptions options;
    options.gameFolder = GALGAME_DEFAULT_GAME_DIR;
    bool headless = false;
    std::optional<std::string> events;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--headless") {
            headless = true;
            continue;
        }
        bool takesValue = argument == "--events" || argument == "--game" || argument == "--scene" ||
                          argument == "--data-dir";
        if (!takesValue) return Refuse(err, "unknown argument " + argument);
        if (i + 1 >= arguments.size()) return Refuse(err, argument + " needs a value");
        const std::string& value = arguments[++i];
        if (argument == "--events") events = value;
        if (argument == "--game") options.gameFolder = value;
        if (argument == "--scene") options.startScene = value;
        if (argument == "--data-dir") options.dataFolder = std::filesystem::path(value);
    }
    if (!headless) return Refuse(err, "run needs --headless (the window front is started without \"run\")");
    if (!events) return Refuse(err, "run --headless needs --events FILE");
    Engine::Sdl::ScopedScreenshotWriter screenshots;
    return Engine::RunHeadless(options, *events, in, out, err);
}

}  // namespace GalgameTool
