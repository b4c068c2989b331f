#pragma once

#include <tuple>

#include "Engine/Scene/Component.h"

namespace Engine {

// Clips everything under the node to the node's rectangle, for drawing and for hits. Drawing clips to the
// rectangle's axis-aligned bounds on the canvas; hits test the exact (possibly rotated) rectangle.
class RectMask : public Component {
public:
    ~RectMask() override;

    static constexpr auto Fields() { return std::tuple{}; }

protected:
    void Awake() override;
};

}  // namespace Engine
