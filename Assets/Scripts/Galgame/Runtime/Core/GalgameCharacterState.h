#pragma once

#include <string>
#include <tuple>

#include "Engine/Core/RecordJson.h"

namespace GalgameFramework {

// A character on stage: which actor, which picture and at which stage position. Also the element of a save's
// character list.
struct GalgameCharacterState {
    std::string actor;
    std::string resourceKey;
    std::string position;

    bool operator==(const GalgameCharacterState&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Engine::Field("actor", &GalgameCharacterState::actor),
            Engine::Field("resourceKey", &GalgameCharacterState::resourceKey),
            Engine::Field("position", &GalgameCharacterState::position),
        };
    }
};

}  // namespace GalgameFramework
