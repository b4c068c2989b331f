#pragma once

#include <tuple>

#include "Engine/Core/RecordJson.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Scene/Component.h"

namespace Engine {

// Draws a copy of the node's graphic beneath it, moved by `effectDistance` (in the node's own space, so it
// turns with the node) in `effectColor`. With `useGraphicAlpha` the copy's alpha is also multiplied by the
// graphic's.
class Shadow : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;

    ~Shadow() override;

    // The offsets of the copies this effect draws.
    virtual int CopyCount() const { return 1; }
    virtual Vector2 CopyOffset(int) const { return effectDistance; }

    static constexpr auto Fields() {
        return std::tuple{Field("effectColor", &Shadow::effectColor),
                          Field("effectDistance", &Shadow::effectDistance),
                          Field("useGraphicAlpha", &Shadow::useGraphicAlpha)};
    }

protected:
    void Awake() override;
};

// Four copies at (±x, ±y) of `effectDistance`: an outline around the graphic.
class Outline : public Shadow {
public:
    int CopyCount() const override { return 4; }
    Vector2 CopyOffset(int index) const override {
        const Vector2 d = effectDistance;
        switch (index) {
            case 0:
                return {d.x, d.y};
            case 1:
                return {d.x, -d.y};
            case 2:
                return {-d.x, d.y};
            default:
                return {-d.x, -d.y};
        }
    }
};

}  // namespace Engine
