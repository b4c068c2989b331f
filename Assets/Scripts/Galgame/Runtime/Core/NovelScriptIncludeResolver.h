#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace GalgameFramework {

// Expands "@include" lines before a script is parsed: each one is replaced by the included script file
// (a text resource, recursively expanded) between "// begin include: PATH" and "// end include: PATH"
// comment lines. Bad include lines, missing files and include cycles are logged and dropped.
class NovelScriptIncludeResolver {
public:
    // The expanded text of `content`; `sourceName` names it in messages.
    static std::string ExpandIncludes(std::string_view content, std::string_view sourceName);

private:
    // Expands into `output`. Nesting is walked with an explicit stack, so any depth of includes is safe.
    static void ExpandIncludes(std::string_view content, std::string_view sourceName,
                               std::unordered_set<std::string>& includeStack, std::string& output);

    // The line begins with "@include" or "@Include".
    static bool IsIncludeLine(std::string_view line);
};

}  // namespace GalgameFramework
