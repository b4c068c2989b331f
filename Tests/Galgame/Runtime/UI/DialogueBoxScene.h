#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Engine/Math/Rect.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/UI/GalgameDialogueView.h"
#include "Galgame/Runtime/UI/ViewTestScene.h"

namespace TestSupport {

// A story screen whose scene gives the dialogue box only what the view never makes itself: the box's node
// with its image, the body text and a near-invisible advance button filling the box under it. Everything else
// the view builds.
struct DialogueBoxScene {
    struct Parts {
        bool bodyText = true;
        bool advanceButton = true;
        std::string configJson;  // written to the view's config path before it wakes, when not empty
    };

    ViewTestScene scene;
    Engine::Node* box = nullptr;
    Engine::Text* body = nullptr;
    Engine::Button* advance = nullptr;
    GalgameFramework::GalgameDialogueView* view = nullptr;

    DialogueBoxScene() : DialogueBoxScene(Parts{}) {}
    explicit DialogueBoxScene(Parts parts) {
        if (!parts.configJson.empty())
            scene.WriteFile("Galgame/Config/DialogueUiConfig.json", parts.configJson);
        // The scene's references are in place before the view wakes, as when a scene file is loaded.
        Engine::LifecycleBatch batch(scene.World());
        box = Engine::Node::Create("DialoguePanel", scene.Canvas());
        box->AddComponent<Engine::Image>();
        if (parts.advanceButton) {
            Engine::Node* node = Engine::Node::Create("AdvanceButton", box);
            node->Transform().Stretch();
            node->AddComponent<Engine::Image>()->color = Engine::Color(1, 1, 1, 0.001f);
            advance = node->AddComponent<Engine::Button>();
        }
        if (parts.bodyText) {
            body = Engine::Node::Create("Body", box)->AddComponent<Engine::Text>();
            body->fontSize = 34;
            body->raycastTarget = false;  // taps on the line go through to the advance button
        }
        view = box->AddComponent<GalgameFramework::GalgameDialogueView>();
        view->bodyText = body;
        view->advanceButton = advance;
    }

    Engine::Node* Child(std::string_view path) const { return box->Find(path); }
};

inline void ExpectRect(const Engine::Node* node, Engine::Rect expected) {
    ASSERT_NE(node, nullptr);
    const Engine::Rect actual = ViewTestScene::WorldRect(*node);
    SCOPED_TRACE(node->Path());
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

}  // namespace TestSupport
