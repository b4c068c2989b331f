#pragma once

#include <string>
#include <tuple>

#include "Engine/Core/RecordJson.h"

namespace GalgameFramework {

// One story variable as a save holds it.
struct GalgameVariableEntry {
    std::string key;
    std::string value;

    bool operator==(const GalgameVariableEntry&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Engine::Field("key", &GalgameVariableEntry::key),
            Engine::Field("value", &GalgameVariableEntry::value),
        };
    }
};

}  // namespace GalgameFramework
