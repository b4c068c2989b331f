#include "Galgame/Runtime/Core/NovelScript.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

namespace GalgameFramework {

NovelScript::NovelScript(std::string name, std::vector<NovelCommand> commands, NovelScriptSourceMap sources)
    : name(std::move(name)),
      commands(std::move(commands)),
      labelIndices(BuildLabelIndex(this->commands, sources)),  // the parameter: the member comes later
      sources(std::move(sources)) {}

std::shared_ptr<NovelScript> NovelScript::CreateEmpty() {
    return std::make_shared<NovelScript>("Empty", std::vector<NovelCommand>{});
}

bool NovelScript::TryGetLabelIndex(std::string_view label, std::int32_t& index) const {
    index = -1;
    if (Engine::IsNullOrWhiteSpace(label)) return false;
    auto found = labelIndices.find(std::string(Engine::TrimView(label)));
    if (found == labelIndices.end()) return false;
    index = found->second;
    return true;
}

NovelScript::LabelIndex NovelScript::BuildLabelIndex(const std::vector<NovelCommand>& commands,
                                                     const NovelScriptSourceMap& sources) {
    LabelIndex index;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const NovelCommand& command = commands[i];
        if (command.type != NovelCommandType::Label || Engine::IsNullOrWhiteSpace(command.label)) continue;
        if (!index.emplace(command.label, static_cast<std::int32_t>(i)).second) {
            Engine::Log::Warning(Engine::Format("Duplicate galgame label ignored: {0}", command.label),
                                 sources.Locate(command.lineNumber));
        }
    }
    return index;
}

}  // namespace GalgameFramework
