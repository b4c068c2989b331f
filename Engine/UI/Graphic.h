#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Scene/Component.h"

namespace Engine {

// Something drawn on a UI node: an image or a text. A graphic that is a raycast target (hit-testable) takes
// pointer hits on its node's rectangle, whatever its colour's alpha, so nearly invisible click areas work.
class Graphic : public Component {
public:
    enum class Kind { Image, Text, Other };
    virtual Kind GraphicKind() const { return Kind::Other; }

    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // The colour a button's transition multiplies in (not authored; white when there is none).
    Color tint{1, 1, 1, 1};

    // The colour drawn before canvas groups: `color` times `tint`.
    Color TintedColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }

    ~Graphic() override;

    // The size the graphic would like when a layout group asks (a picture's size, a text's extent).
    virtual float PreferredWidth() const { return 0; }
    virtual float PreferredHeight() const { return 0; }

protected:
    void Awake() override;
};

}  // namespace Engine
