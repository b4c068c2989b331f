#pragma once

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

// Expands "@include" lines before a script is parsed: each one is replaced by the included script file
// (a text resource, recursively expanded) between "// begin include: PATH" and "// end include: PATH"
// comment lines. Bad include lines, missing files and include cycles are logged, with their place, and
// dropped.
class NovelScriptIncludeResolver {
public:
    // The expanded text of `content`; `sourceName` names it in messages.
    static std::string ExpandIncludes(std::string_view content, std::string_view sourceName);
    // The same with the place of every expanded line; the text itself is named `sourceName` there.
    static ExpandedScript Expand(std::string_view content, std::string_view sourceName);

private:
    // Expands into `output`. Nesting is walked with an explicit stack, so any depth of includes is safe.
    static void ExpandIncludes(std::string_view content, std::string_view sourceName,
                               std::unordered_set<std::string>& includeStack, ExpandedScript& output);

    // The line begins with "@include" or "@Include".
    static bool IsIncludeLine(std::string_view line);
};

}  // namespace GalgameFramework
