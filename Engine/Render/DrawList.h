#pragma once

#include <array>
#include <optional>
#include <vector>

#include "Engine/Math/Affine2D.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"
#include "Engine/Render/Texture.h"
#include "Engine/Text/Font.h"

namespace Engine {

// One frame's drawing, back to front, in canvas units (1920 × 1080 reference, y upwards, origin at the
// bottom-left). The engine builds it from the UI tree; a backend only rasterises it, so drawing is the
// same headless and on screen.

// A textured or plain quad. Corners go bottom-left, bottom-right, top-right, top-left of the rectangle
// after the node's full transform, so rotated nodes draw rotated.
struct DrawQuad {
    TexturePtr texture;  // null: a plain colour
    std::array<Vector2, 4> corners{};
    std::array<Vector2, 4> uvs{};  // texture coordinates 0..1 from the texture's top-left, per corner
    Color color;                   // multiplied with the texture; canvas group alpha applied
    std::optional<Rect> clip;      // canvas-space clip rectangle, when a mask applies
};

// One glyph of a text run: the code point and its pen position on the baseline, in the run's space.
struct DrawGlyph {
    char32_t codePoint = 0;
    Vector2 origin;
};

// A run of glyphs in one font, size, style and colour, placed by `transform` (run space to canvas).
struct DrawText {
    FontPtr font;     // null: the built-in default font
    float size = 14;  // em size in canvas units
    FontStyle style = FontStyle::Normal;
    Color color;
    Affine2D transform;
    std::vector<DrawGlyph> glyphs;
    std::optional<Rect> clip;
};

struct DrawItem {
    enum class Kind { Quad, Text } kind = Kind::Quad;
    DrawQuad quad;
    DrawText text;
};

struct DrawList {
    Color clearColor{0, 0, 0, 1};
    std::vector<DrawItem> items;

    void Clear() { items.clear(); }
};

}  // namespace Engine
