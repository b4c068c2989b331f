/*
 * Builds widgets on top of one another: a placed button is a plain button given a placement, and a
 * plain button is an image, a button component and a text child from CreateText. Each function
 * creates its node under `parent` and returns the component, through which the caller reaches the
 * node to place or restyle it. Nothing is kept here between calls.
 */
#include "Galgame/Runtime/UI/GalgameOverlayKit.h"

#include <utility>

#include "Engine/Scene/Node.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace GalgameFramework::GalgameOverlayKit {

Engine::Text* CreateText(std::string name, Engine::Node* parent, float fontSize, Engine::FontStyle style,
                         Engine::TextAnchor alignment) {
    Engine::Node* node = Engine::Node::Create(std::move(name), parent);
    auto* text = node->AddComponent<Engine::Text>();
    text->font = Engine::BuiltinDefaultFont();
    text->fontSize = fontSize;
    text->fontStyle = style;
    text->alignment = alignment;
    text->color = Engine::Color::White;
    text->horizontalOverflow = Engine::HorizontalWrapMode::Wrap;
    text->verticalOverflow = Engine::VerticalWrapMode::Truncate;
    // Keeps texts out of hit tests, so a label stretched over a button leaves the pointer to the
    // button's image.
    text->raycastTarget = false;
    return text;
}

Engine::Button* CreateButton(std::string name, Engine::Node* parent, std::string label, float fontSize) {
    Engine::Node* node = Engine::Node::Create(std::move(name), parent);
    auto* image = node->AddComponent<Engine::Image>();
    image->color = Engine::Color(1, 1, 1, 0.88f);
    auto* button = node->AddComponent<Engine::Button>();

    // The runtime UI factory looks this child up by the name "Label" to restyle it, so a new name
    // here must be changed there too.
    Engine::Text* text =
        CreateText("Label", node, fontSize, Engine::FontStyle::Normal, Engine::TextAnchor::MiddleCenter);
    text->GetNode().Transform().Stretch();
    text->text = std::move(label);
    text->color = Engine::Color(0.08f, 0.08f, 0.1f, 1);
    return button;
}

Engine::Button* CreatePlacedButton(std::string name, Engine::Node* parent, std::string label,
                                   Engine::Vector2 size, Engine::Vector2 position) {
    Engine::Button* button = CreateButton(std::move(name), parent, std::move(label), 26);
    button->GetNode().Transform().SetPlacement({.sizeDelta = size, .anchoredPosition = position});
    return button;
}

Engine::Image* CreateBlockingPanel(std::string name, Engine::Node* parent, Engine::Color color) {
    Engine::Node* node = Engine::Node::Create(std::move(name), parent);
    node->Transform().Stretch();
    auto* image = node->AddComponent<Engine::Image>();
    image->color = color;
    image->raycastTarget = true;
    return image;
}

}  // namespace GalgameFramework::GalgameOverlayKit
