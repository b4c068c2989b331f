/*
 * Builds a script from its commands and answers label lookups. Construction from a plain vector
 * first packs it into a NovelCommandList, so both ways index labels through the same constructor.
 * The index holds command positions, not line numbers; lines serve only to place the duplicate
 * warnings in the source map.
 */
#include "Galgame/Runtime/Core/NovelScript.h"

#include <optional>
#include <string_view>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

namespace GalgameFramework {

NovelScript::NovelScript(std::string name, const std::vector<NovelCommand>& commands,
                         NovelScriptSourceMap sources)
    : NovelScript(std::move(name), NovelCommandList(commands), std::move(sources)) {}

// Members initialise in the order the header declares them: commands must be filled before the
// index is built from it, and sources is moved from only after that.
NovelScript::NovelScript(std::string name, NovelCommandList commands, NovelScriptSourceMap sources)
    : name(std::move(name)),
      commands(std::move(commands)),
      labelIndices(BuildLabelIndex(this->commands, sources)),  // the parameter: the member comes later
      sources(std::move(sources)) {}

std::shared_ptr<NovelScript> NovelScript::CreateEmpty() {
    return std::make_shared<NovelScript>("Empty", std::vector<NovelCommand>{});
}

// An unknown label also leaves index at -1, so a position from an earlier lookup never survives a
// failed one.
bool NovelScript::TryGetLabelIndex(std::string_view label, std::int32_t& index) const {
    index = -1;
    if (Engine::IsNullOrWhiteSpace(label)) return false;
    // The index is keyed by std::string with the default hash, so the trimmed view is copied into
    // a string for the lookup.
    auto found = labelIndices.find(std::string(Engine::TrimView(label)));
    if (found == labelIndices.end()) return false;
    index = found->second;
    return true;
}

namespace {

// Label name to position of its first Label command; `labelAt(i)` is the label of command i, or nothing
// when it is not a Label command, and `lineAt(i)` its line.
template <class LabelAt, class LineAt>
NovelScript::LabelIndex IndexLabels(std::size_t count, LabelAt labelAt, LineAt lineAt,
                                    const NovelScriptSourceMap& sources) {
    NovelScript::LabelIndex index;
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<std::string_view> label = labelAt(i);
        // A blank name is skipped without a warning, which matches TryGetLabelIndex refusing blank
        // labels.
        if (!label || Engine::IsNullOrWhiteSpace(*label)) continue;
        // emplace leaves an existing entry alone: for the same label at positions 0 and 5, the
        // index keeps 0 and the warning points at the line of command 5.
        if (!index.emplace(std::string(*label), static_cast<std::int32_t>(i)).second) {
            Engine::Log::Warning(Engine::Format("Duplicate galgame label ignored: {0}", *label),
                                 sources.Locate(lineAt(i)));
        }
    }
    return index;
}

}  // namespace

NovelScript::LabelIndex NovelScript::BuildLabelIndex(const std::vector<NovelCommand>& commands,
                                                     const NovelScriptSourceMap& sources) {
    return IndexLabels(
        commands.size(),
        [&](std::size_t i) -> std::optional<std::string_view> {
            if (commands[i].type != NovelCommandType::Label) return std::nullopt;
            return commands[i].label;
        },
        [&](std::size_t i) { return commands[i].lineNumber; }, sources);
}

// Reads type, label and line straight from the compact tables, so indexing builds no NovelCommand
// per step.
NovelScript::LabelIndex NovelScript::BuildLabelIndex(const NovelCommandList& commands,
                                                     const NovelScriptSourceMap& sources) {
    return IndexLabels(
        commands.size(),
        [&](std::size_t i) -> std::optional<std::string_view> {
            if (commands.TypeAt(i) != NovelCommandType::Label) return std::nullopt;
            return commands.LabelAt(i);
        },
        [&](std::size_t i) { return commands.LineNumberAt(i); }, sources);
}

}  // namespace GalgameFramework
