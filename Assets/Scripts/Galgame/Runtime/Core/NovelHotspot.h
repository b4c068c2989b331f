#pragma once

#include <string>
#include <tuple>

#include "Engine/Core/RecordJson.h"

namespace GalgameFramework {

class GalgameRuntimeState;

// One clickable region of a Hotspot command. Rectangles are fractions of the hotspot layer from its
// bottom-left corner. The script fills the text, rectangle, target and condition; the picture, opacity,
// aspect and rotation keep their defaults until the hotspot config makes resolved copies.
struct NovelHotspot {
    std::string text;
    std::string targetLabel;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    std::string spriteResourcePath;
    float buttonAlpha = -1;  // negative: no opacity set, the default applies
    bool preserveSpriteAspect = true;
    float rotationZ = 0;
    std::string conditionVariable;
    std::string conditionOperator = "==";
    std::string conditionValue;

    // Whether the region is offered in `state` (its condition holds, or it has none).
    bool IsAvailable(const GalgameRuntimeState* state) const;

    static constexpr auto Fields() {
        return std::tuple{
            Engine::Field("text", &NovelHotspot::text),
            Engine::Field("targetLabel", &NovelHotspot::targetLabel),
            Engine::Field("x", &NovelHotspot::x),
            Engine::Field("y", &NovelHotspot::y),
            Engine::Field("width", &NovelHotspot::width),
            Engine::Field("height", &NovelHotspot::height),
            Engine::Field("spriteResourcePath", &NovelHotspot::spriteResourcePath),
            Engine::Field("buttonAlpha", &NovelHotspot::buttonAlpha),
            Engine::Field("preserveSpriteAspect", &NovelHotspot::preserveSpriteAspect),
            Engine::Field("rotationZ", &NovelHotspot::rotationZ),
            Engine::Field("conditionVariable", &NovelHotspot::conditionVariable),
            Engine::Field("conditionOperator", &NovelHotspot::conditionOperator),
            Engine::Field("conditionValue", &NovelHotspot::conditionValue),
        };
    }
};

}  // namespace GalgameFramework
