/*
 * Turns command-line words into a story start request, and finds which scene of a game runs the
 * story. Option parsing collects the words it doesn't know in a second list and swaps that in only
 * on success, so a refused command line leaves the caller's arguments as they were.
 */
#include "Tools/galgame/StartOptions.h"

#include <fstream>
#include <sstream>

#include "Engine/Core/Format.h"
#include "Engine/Core/RecordJson.h"

namespace GalgameTool {
namespace {

// A file that can't be opened yields empty text, which the callers treat as holding nothing.
std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

Engine::Result<std::optional<GalgameFramework::GalgameStartRequest>> TakeStartOptions(
    std::vector<std::string>& arguments) {
    std::optional<GalgameFramework::GalgameStartRequest> request;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word != "--label" && word != "--set") {
            rest.push_back(word);
            continue;
        }
        if (i + 1 == arguments.size()) return Engine::Failure(word + " needs a value");
        const std::string& value = arguments[++i];
        // Created at the first option, so no options gives an empty optional, not an empty
        // request.
        if (!request) request.emplace();
        if (word == "--label") {
            request->label = value;
            continue;
        }
        std::size_t equals = value.find('=');
        // Splits at the first equals sign: "a=b=c" sets a to "b=c", "a=" sets it to empty, and
        // "=b" is refused.
        if (equals == 0 || equals == std::string::npos)
            return Engine::Failure(Engine::Format("--set wants NAME=VALUE, not \"{0}\"", value));
        request->variables.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    }
    arguments = std::move(rest);
    return request;
}

std::string StorySceneName(const std::filesystem::path& gameFolder) {
    const std::filesystem::path scenes = gameFolder / "Scenes";
    // Parsing without exceptions makes bad text a non-object, which the next check turns into an
    // empty name.
    Engine::Json list = Engine::Json::parse(ReadWhole(scenes / "scenes.json"), nullptr, false);
    if (!list.is_object() || !list["scenes"].is_array()) return {};
    for (const Engine::Json& entry : list["scenes"]) {
        if (!entry.is_string()) continue;
        std::filesystem::path file = entry.get<std::string>();
        if (ReadWhole(scenes / file).find("\"GalgameController\"") != std::string::npos)
            return file.stem().string();
    }
    return {};
}

}  // namespace GalgameTool
