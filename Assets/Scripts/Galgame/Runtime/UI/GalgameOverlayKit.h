#pragma once

#include <string>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Text/Font.h"
#include "Engine/UI/TextOptions.h"

namespace Engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace Engine

namespace GalgameFramework {

// The pieces the runtime builds its pages from when a scene brings none: texts in the toolkit's built-in
// font, light buttons with a centred label, and full-screen panels that swallow the clicks below them.
namespace GalgameOverlayKit {

// White, wrapping, not hit-testable; placed by the caller.
Engine::Text* CreateText(std::string name, Engine::Node* parent, float fontSize, Engine::FontStyle style,
                         Engine::TextAnchor alignment);
// A light button with a dark centred "Label" stretched over it.
Engine::Button* CreateButton(std::string name, Engine::Node* parent, std::string label, float fontSize);
// A button of `size` at `position` from its parent's centre.
Engine::Button* CreatePlacedButton(std::string name, Engine::Node* parent, std::string label,
                                   Engine::Vector2 size, Engine::Vector2 position);
// A stretched node with an image of `color` that takes every click on it.
Engine::Image* CreateBlockingPanel(std::string name, Engine::Node* parent, Engine::Color color);

}  // namespace GalgameOverlayKit

}  // namespace GalgameFramework
