#pragma once

#include <tuple>

#include "Engine/Core/RecordJson.h"
#include "Engine/Scene/Component.h"

namespace Engine {

// Opacity and input for a whole subtree. Nested groups multiply their alphas and AND their flags: a
// subtree under a group that does not block raycasts takes no pointer hits (they fall through to what lies
// below), and selectables under a group that is not interactable ignore input. A disabled group has no
// effect.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    ~CanvasGroup() override;

    static constexpr auto Fields() {
        return std::tuple{Field("alpha", &CanvasGroup::alpha),
                          Field("interactable", &CanvasGroup::interactable),
                          Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)};
    }

protected:
    void Awake() override;
};

}  // namespace Engine
