#pragma once

#include <string>
#include <tuple>

#include "Engine/Core/RecordJson.h"

namespace GalgameFramework {

// A dialogue line that was shown: the speaker as written in the script (empty for narration) and the text.
struct GalgameHistoryLine {
    std::string speaker;
    std::string text;

    bool operator==(const GalgameHistoryLine&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Engine::Field("speaker", &GalgameHistoryLine::speaker),
            Engine::Field("text", &GalgameHistoryLine::text),
        };
    }
};

}  // namespace GalgameFramework
