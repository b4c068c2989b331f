#pragma once

#include <optional>

#include "Engine/UI/Selectable.h"

namespace Engine {
class Button;
}

namespace GalgameFramework {

struct GalgameConfig;

// Hover and press feedback for the buttons the story screen builds with no visual transition: with the
// runtime configuration's `tintPlainButtons` they get the colour-tint transition with its tints. Buttons
// built with a tint keep their own.
class GalgamePlainButtonTint {
public:
    GalgamePlainButtonTint() = delete;

    // The tints `config` asks for, or none (no configuration, or the switch off).
    static std::optional<Engine::ColorBlock> FromConfig(const GalgameConfig* config);

    // Gives `button` the tint when it has no transition and `tints` holds one.
    static void Apply(Engine::Button& button, const std::optional<Engine::ColorBlock>& tints);
};

}  // namespace GalgameFramework
