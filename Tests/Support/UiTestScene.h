#pragma once

#include <string>

#include "Engine/Math/Rect.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"

namespace TestSupport {

// A world with one 1920 × 1080 canvas, and short ways to put nodes on it.
struct UiTestScene {
    Engine::World world;
    Engine::Node* canvas = nullptr;

    UiTestScene() {
        canvas = Engine::Node::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }

    // A node whose rectangle is `rect` in its parent's space, measured from the parent's bottom-left corner.
    static Engine::Node* Box(const std::string& name, Engine::Node* parent, Engine::Rect rect) {
        Engine::Node* node = Engine::Node::Create(name, parent);
        auto& transform = node->Transform();
        transform.SetAnchors({0, 0}, {0, 0});
        transform.SetPivot({0, 0});
        transform.SetSizeDelta({rect.width, rect.height});
        transform.SetAnchoredPosition({rect.x, rect.y});
        return node;
    }

    // A box with a plain white image.
    static Engine::Image* ImageBox(const std::string& name, Engine::Node* parent, Engine::Rect rect) {
        return Box(name, parent, rect)->AddComponent<Engine::Image>();
    }
};

}  // namespace TestSupport
