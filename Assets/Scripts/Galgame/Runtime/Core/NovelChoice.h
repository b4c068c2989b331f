#pragma once

#include <string>
#include <tuple>

#include "Engine/Core/RecordJson.h"

namespace GalgameFramework {

class GalgameRuntimeState;

// One choice button of a Choice command.
struct NovelChoice {
    std::string text;
    std::string targetLabel;
    std::string conditionVariable;  // empty: always available
    std::string conditionOperator = "==";
    std::string conditionValue;

    // Whether the option is offered in `state` (its condition holds, or it has none).
    bool IsAvailable(const GalgameRuntimeState* state) const;

    static constexpr auto Fields() {
        return std::tuple{
            Engine::Field("text", &NovelChoice::text),
            Engine::Field("targetLabel", &NovelChoice::targetLabel),
            Engine::Field("conditionVariable", &NovelChoice::conditionVariable),
            Engine::Field("conditionOperator", &NovelChoice::conditionOperator),
            Engine::Field("conditionValue", &NovelChoice::conditionValue),
        };
    }
};

}  // namespace GalgameFramework
