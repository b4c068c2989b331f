#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace GalgameFramework {

// Where the next story starts when an author asks for it on the command line: a label and variables set
// before the first command runs. The story controller consumes it when it starts, once.
struct GalgameStartRequest {
    std::string label;  // blank: the configured start
    std::vector<std::pair<std::string, std::string>> variables;

    static void Request(GalgameStartRequest request) { Pending() = std::move(request); }
    static std::optional<GalgameStartRequest> TryConsume() { return std::exchange(Pending(), std::nullopt); }

private:
    static std::optional<GalgameStartRequest>& Pending() {
        static std::optional<GalgameStartRequest> pending;
        return pending;
    }
};

}  // namespace GalgameFramework
