// The events reader of the headless driver on the demo game: the input as an events file, run from the
// title scene. Waits are cut to a tenth of a second so that an input cannot stall the run for hours of
// frames (the bound itself is tested elsewhere).
#include <sstream>
#include <string>

#include "Engine/App/EngineComponents.h"
#include "Engine/App/HeadlessDriver.h"
#include "FuzzGame.h"
#include "Galgame/Runtime/GalgameComponents.h"

namespace {

std::string WithShortWaits(std::string_view input) {
    std::string events = "scene Cover\n";
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(start, end - start);
        events.append(line.starts_with("wait") ? std::string_view("wait 0.1") : line).push_back('\n');
        start = end + 1;
    }
    return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::ostringstream out;
    static std::ostringstream errors;
    static Engine::HeadlessDriver* driver = [] {
        Engine::RegisterEngineComponents();
        GalgameFramework::RegisterGalgameComponents();
        auto* made = new Engine::HeadlessDriver(out, errors);
        Engine::GameSessionOptions options;
        options.gameFolder = std::filesystem::path(GALGAME_SOURCE_DIR) / "Assets";
        options.dataFolder =
            std::filesystem::temp_directory_path() / ("galgame-fuzz-events-" + std::to_string(::getpid()));
        if (!made->Start(options)) std::abort();
        return made;
    }();
    std::istringstream events(WithShortWaits(FuzzSupport::Bytes(data, size)));
    driver->Run(events, "fuzz");
    out.str({});
    errors.str({});
    return 0;
}
