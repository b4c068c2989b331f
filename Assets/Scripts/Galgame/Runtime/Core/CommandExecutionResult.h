#pragma once

#include <cstdint>

namespace GalgameFramework {

// What one executed command asks of the run: go on with the next command, or stop and wait.
enum class CommandExecutionResult : std::int32_t {
    Continue = 0,
    Pause = 1,
};

}  // namespace GalgameFramework
