#pragma once

#include <string>
#include <vector>

namespace TestSupport {

// What a run of the built `galgame` tool (beside the test binary) gave.
struct ToolRun {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs the built tool with `arguments`, each passed as one word, and collects both its outputs.
ToolRun RunGalgameTool(const std::vector<std::string>& arguments);

}  // namespace TestSupport
