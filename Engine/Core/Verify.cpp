/*
 * Reports a broken invariant under the bare file name, then ends the process.
 */
#include "Engine/Core/Verify.h"

#include <cstdlib>
#include <string_view>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"

namespace Engine {

void VerifyFailed(const char* condition, const char* file, int line) {
    std::string_view path(file);
    // Without a separator, npos + 1 wraps to 0, keeping everything.
    std::string_view name = path.substr(path.find_last_of("/\\") + 1);
    Log::Error(Format("Invariant failed: {0} ({1}:{2})", condition, name, line));
    std::abort();
}

}  // namespace Engine
