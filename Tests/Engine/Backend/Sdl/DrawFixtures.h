#pragma once

#include <memory>
#include <string_view>

#include "Engine/Core/Text.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Text/Font.h"

namespace TestSupport {

// A plain or textured axis-aligned quad covering `rect` (canvas units), the whole texture on it.
inline Engine::DrawItem QuadItem(const Engine::Rect& rect, Engine::Color color,
                                 Engine::TexturePtr texture = nullptr) {
    Engine::DrawItem item;
    item.kind = Engine::DrawItem::Kind::Quad;
    item.quad.texture = std::move(texture);
    item.quad.corners = {Engine::Vector2{rect.x, rect.y}, Engine::Vector2{rect.XMax(), rect.y},
                         Engine::Vector2{rect.XMax(), rect.YMax()}, Engine::Vector2{rect.x, rect.YMax()}};
    item.quad.uvs = {Engine::Vector2{0, 1}, Engine::Vector2{1, 1}, Engine::Vector2{1, 0},
                     Engine::Vector2{0, 0}};
    item.quad.color = color;
    return item;
}

// A quad of `width` × `height` centred on `centre`, turned `degrees` counter-clockwise.
inline Engine::DrawItem RotatedQuadItem(Engine::Vector2 centre, float width, float height, float degrees,
                                        Engine::Color color) {
    Engine::DrawItem item = QuadItem({-width / 2, -height / 2, width, height}, color);
    const Engine::Affine2D transform =
        Engine::Affine2D::Translation(centre) * Engine::Affine2D::Rotation(degrees);
    for (Engine::Vector2& corner : item.quad.corners) corner = transform.Apply(corner);
    return item;
}

// A run of `text` with its pen starting at `pen` (on the baseline), advanced by the current font metrics.
inline Engine::DrawItem TextItem(std::string_view text, Engine::Vector2 pen, float size, Engine::Color color,
                                 Engine::FontPtr font = nullptr) {
    Engine::DrawItem item;
    item.kind = Engine::DrawItem::Kind::Text;
    item.text.font = std::move(font);
    item.text.size = size;
    item.text.color = color;
    item.text.transform = Engine::Affine2D::Translation(pen);
    float x = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        const char32_t c = Engine::DecodeUtf8(text, position);
        item.text.glyphs.push_back({c, {x, 0}});
        x += Engine::FontMetrics::Current().Advance(item.text.font.get(), size, item.text.style, c);
    }
    return item;
}

}  // namespace TestSupport
