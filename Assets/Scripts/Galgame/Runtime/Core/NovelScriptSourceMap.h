#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"

namespace GalgameFramework {

// Where each line of an include-expanded script came from: the file (the script's name for the text itself,
// the include path for an included file) and the line in it. Kept as runs of consecutive lines of one file,
// so a long script costs a few entries.
class NovelScriptSourceMap {
public:
    // A file lines can come from; the returned number names it in AddLine.
    std::size_t AddFile(std::string name);
    // The next expanded line is line `line` of file `file`.
    void AddLine(std::size_t file, int line);

    // The file and line of a 1-based expanded line; nullopt outside the text.
    std::optional<Engine::SourceLocation> Locate(int expandedLine) const;
    int LineCount() const { return lineCount; }

private:
    struct Run {
        int firstExpandedLine;
        int firstLine;
        std::size_t file;
    };

    std::vector<std::string> files;
    std::vector<Run> runs;
    int lineCount = 0;
};

}  // namespace GalgameFramework
