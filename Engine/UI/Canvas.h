#pragma once

#include <tuple>

#include "Engine/Core/RecordJson.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Scene/Component.h"

namespace Engine {

// The root of a UI tree. A canvas on a root node covers the world's root rectangle, the 1920 × 1080
// reference canvas that the backend scales to the window. Canvases draw in order of `sortingOrder`, then in
// tree order; a later canvas draws over and takes hits before an earlier one.
class Canvas : public Component {
public:
    static constexpr Vector2 ReferenceSize{1920, 1080};

    int sortingOrder = 0;

    // Stretches a root canvas's node over the root rectangle. The layout pass calls it before each frame.
    void FitToRoot();

    static constexpr auto Fields() { return std::tuple{Field("sortingOrder", &Canvas::sortingOrder)}; }

    ~Canvas() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
