#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

#include "Galgame/Runtime/Core/NovelScriptSourceMap.h"

namespace GalgameFramework {

// A script with its includes expanded, and where each of its lines came from.
struct ExpandedScript {
    std::string text;
    NovelScriptSourceMap sources;
};

// Bounds on one expansion, so a hostile or mistaken game folder cannot make it grow without end. Ten
// times the largest plausible story; tests pass smaller ones.
struct IncludeLimits {
    static constexpr int MaxExpandedLines = 2'000'000;
    static constexpr std::size_t MaxExpandedBytes = 64u << 20;
    static constexpr int MaxIncludeDepth = 10'000;

    int expandedLines = MaxExpandedLines;
    std::size_t expandedBytes = MaxExpandedBytes;
    int includeDepth = MaxIncludeDepth;
};

// Expands "@include" lines before a script is parsed: each one is replaced by the included script file
// (a text resource, recursively expanded) between "// begin include: PATH" and "// end include: PATH"
// comment lines. Bad include lines, missing files and include cycles are logged, with their place, and
// dropped. A cycle is seen by the file an include resolves to, however its path is spelled. An include past
// the depth limit is dropped; at the size limit the expansion stops there. Both are logged with their place.
class NovelScriptIncludeResolver {
public:
    // The expanded text of `content`; `sourceName` names it in messages.
    static std::string ExpandIncludes(std::string_view content, std::string_view sourceName);
    // The same with the place of every expanded line; the text itself is named `sourceName` there.
    static ExpandedScript Expand(std::string_view content, std::string_view sourceName,
                                 const IncludeLimits& limits = {});

private:
    // Expands into `output`. Nesting is walked with an explicit stack, not the machine's.
    static void ExpandIncludes(std::string_view content, std::string_view sourceName,
                               const IncludeLimits& limits, ExpandedScript& output);

    // The line begins with "@include" or "@Include".
    static bool IsIncludeLine(std::string_view line);
};

}  // namespace GalgameFramework
