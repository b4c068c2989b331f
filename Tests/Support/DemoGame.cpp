/*
 * Loads the configuration and the story once, then scans the story's commands to collect the
 * variable names it writes and those its conditions read. Both queries return sets, so a name used
 * many times appears once and the two results can be compared directly.
 */
#include "Support/DemoGame.h"

#include "Galgame/Runtime/Core/GalgameScriptLoader.h"

namespace TestSupport {

using namespace GalgameFramework;

// `store` and `scope` are declared before `config`, so the resource folder is already current when
// the configuration loads here; reordering those members would break that.
DemoGame::DemoGame() : config(GalgameConfig::LoadOrDefault()) {
    std::optional<Engine::TextResource> text;
    std::string path;
    story = GalgameScriptLoader::Load(std::nullopt, "", config.get(), text, path);
}

std::set<std::string> DemoGame::WrittenVariables(const GalgameCollectionConfig& collection) const {
    std::set<std::string> written;
    for (const NovelCommand& command : story->Commands()) {
        if (command.type == NovelCommandType::SetVariable) written.insert(command.variableName);
    }
    for (const GalgameCollectionItem& item : collection.items) {
        if (!item.clickSetVariableName.empty()) written.insert(item.clickSetVariableName);
        // A consumed variable counts as written, not as read.
        if (!item.clickConsumeVariableName.empty()) written.insert(item.clickConsumeVariableName);
    }
    return written;
}

std::set<std::string> DemoGame::ReadVariables() const {
    std::set<std::string> read;
    for (const NovelCommand& command : story->Commands()) {
        if (command.type == NovelCommandType::IfJump) read.insert(command.variableName);
        for (const NovelChoice& choice : command.choices) {
            if (!choice.conditionVariable.empty()) read.insert(choice.conditionVariable);
        }
        for (const NovelHotspot& hotspot : command.hotspots) {
            if (!hotspot.conditionVariable.empty()) read.insert(hotspot.conditionVariable);
        }
    }
    return read;
}

}  // namespace TestSupport
