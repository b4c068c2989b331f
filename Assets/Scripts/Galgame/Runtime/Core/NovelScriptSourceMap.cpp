/*
 * Maps expanded script lines back to their files by storing a new run only where the file changes
 * or the line numbers stop being consecutive.
 */
#include "Galgame/Runtime/Core/NovelScriptSourceMap.h"

#include <algorithm>

namespace GalgameFramework {

std::size_t NovelScriptSourceMap::AddFile(std::string name) {
    files.push_back(std::move(name));
    return files.size() - 1;
}

void NovelScriptSourceMap::AddLine(std::size_t file, int line) {
    ++lineCount;
    if (!runs.empty()) {
        const Run& last = runs.back();
        if (last.file == file && last.firstLine + (lineCount - last.firstExpandedLine) == line) return;
    }
    runs.push_back({lineCount, line, file});
}

std::optional<Engine::SourceLocation> NovelScriptSourceMap::Locate(int expandedLine) const {
    if (expandedLine < 1 || expandedLine > lineCount) return std::nullopt;
    // The last run that starts at or before the line.
    auto after = std::upper_bound(runs.begin(), runs.end(), expandedLine,
                                  [](int line, const Run& run) { return line < run.firstExpandedLine; });
    const Run& run = *std::prev(after);
    return Engine::SourceLocation{files[run.file], run.firstLine + (expandedLine - run.firstExpandedLine)};
}

}  // namespace GalgameFramework
