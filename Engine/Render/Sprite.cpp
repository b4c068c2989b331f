/*
 * Derives a texture's name and a whole-texture sprite; a null texture still gives a sprite, its
 * rectangle and name left at their defaults.
 */
#include "Engine/Render/Sprite.h"

#include "Engine/Core/Text.h"

namespace Engine {

std::string Texture::Name() const {
    return ResourceNameOf(resourcePath);
}

std::shared_ptr<const Sprite> Sprite::FromTexture(TexturePtr texture) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) {
        sprite->pixelRect =
            Rect{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
        sprite->name = texture->Name();
    }
    // Moved last, as the size and name are read through this pointer.
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace Engine
