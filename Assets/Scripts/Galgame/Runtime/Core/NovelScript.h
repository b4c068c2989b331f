#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Galgame/Runtime/Core/NovelCommand.h"
#include "Galgame/Runtime/Core/NovelCommandList.h"
#include "Galgame/Runtime/Core/NovelScriptSourceMap.h"

namespace GalgameFramework {

// A parsed script: the commands in order and the index from label names to their Label commands. The
// commands are kept compactly (NovelCommandList); reading one builds its NovelCommand.
class NovelScript {
public:
    using LabelIndex = std::unordered_map<std::string, std::int32_t>;

    // `sources` places the commands' line numbers in the files the author wrote.
    NovelScript(std::string name, const std::vector<NovelCommand>& commands,
                NovelScriptSourceMap sources = {});
    NovelScript(std::string name, NovelCommandList commands, NovelScriptSourceMap sources = {});

    // The script "Empty" with no commands, returned when there is no script text.
    static std::shared_ptr<NovelScript> CreateEmpty();

    const std::string& Name() const { return name; }
    const NovelCommandList& Commands() const { return commands; }
    std::int32_t Count() const { return static_cast<std::int32_t>(commands.size()); }
    // Callers check 0 <= index < Count() first.
    NovelCommand Item(std::int32_t index) const { return commands.At(static_cast<std::size_t>(index)); }
    const LabelIndex& LabelIndices() const { return labelIndices; }
    // The file and line a command's line number stands for; nullopt for a script not parsed from text.
    std::optional<Engine::SourceLocation> Locate(std::int32_t lineNumber) const {
        return sources.Locate(lineNumber);
    }

    // The position of `label` (trimmed, exact, case-sensitive). A blank label gives false and index -1.
    bool TryGetLabelIndex(std::string_view label, std::int32_t& index) const;

    // Label name to position of its first Label command; a later duplicate logs a warning and is ignored.
    static LabelIndex BuildLabelIndex(const std::vector<NovelCommand>& commands,
                                      const NovelScriptSourceMap& sources);
    static LabelIndex BuildLabelIndex(const NovelCommandList& commands, const NovelScriptSourceMap& sources);

private:
    std::string name;
    NovelCommandList commands;
    LabelIndex labelIndices;
    NovelScriptSourceMap sources;
};

}  // namespace GalgameFramework
