/*
 * Checks the helpers that put the dialogue box together by taking up what is there and making only
 * what is missing. A component passed in wins and is moved under the parent if it sits elsewhere;
 * otherwise a direct child of the given name is used, and failing that a new one is made. The
 * first tests call the helpers on bare nodes, while the last runs a whole GalgameDialogueView over
 * a partly built scene. Child counts and pointer comparisons show that repeated calls add no
 * duplicates.
 */
#include <gtest/gtest.h>

#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/UI/DialogueBoxScene.h"
#include "Galgame/Runtime/UI/GalgameDialogueUiBuilder.h"

using namespace GalgameFramework;
using Builder = GalgameDialogueUiBuilder;

namespace {

// Two sibling nodes, so that a component made under the second visibly changes its parent when a
// helper moves it under the first.
class GalgameDialogueUiBuilderTest : public ::testing::Test {
protected:
    TestSupport::ViewTestScene scene;
    Engine::Node* parent = Engine::Node::Create("Box", scene.Canvas());
    Engine::Node* elsewhere = Engine::Node::Create("Elsewhere", scene.Canvas());
};

TEST_F(GalgameDialogueUiBuilderTest, ImageChildRules) {
    auto* own = parent->AddComponent<Engine::Image>();
    // The parent's own image is refused unless allowed; then the named child is made.
    Engine::Image* made = Builder::EnsureImageChild(parent, "Plate", own, false);
    ASSERT_NE(made, own);
    EXPECT_EQ(made->GetNode().Parent(), parent);
    EXPECT_EQ(made->GetNode().Name(), "Plate");
    // With the parent's own image allowed, it is returned even though a child named Plate exists
    // by now.
    EXPECT_EQ(Builder::EnsureImageChild(parent, "Plate", own, true), own);
    // Found again by name, never twice.
    EXPECT_EQ(Builder::EnsureImageChild(parent, "Plate", nullptr, false), made);
    // Of the four calls so far only the first made a node.
    EXPECT_EQ(parent->ChildCount(), 1u);

    // A given image elsewhere is moved under the parent, keeping its local placement.
    auto* stray = Engine::Node::Create("Stray", elsewhere)->AddComponent<Engine::Image>();
    stray->GetNode().Transform().SetAnchoredPosition({7, 9});
    // The parent already has a Plate child, yet the image passed in is preferred to it.
    EXPECT_EQ(Builder::EnsureImageChild(parent, "Plate", stray, false), stray);
    EXPECT_EQ(stray->GetNode().Parent(), parent);
    EXPECT_EQ(stray->GetNode().Transform().AnchoredPosition(), (Engine::Vector2{7, 9}));

    // A child of that name without an image gets one; a grandchild of that name is not looked at.
    Engine::Node* bare = Engine::Node::Create("Bare", parent);
    // Placed one level too deep on purpose: the lookup for Deep must miss it and make a new child
    // directly under the parent.
    Engine::Node* deep = Engine::Node::Create("Deep", bare);
    deep->AddComponent<Engine::Image>();
    Engine::Image* added = Builder::EnsureImageChild(parent, "Bare", nullptr, false);
    EXPECT_EQ(&added->GetNode(), bare);
    Engine::Image* madeDeep = Builder::EnsureImageChild(parent, "Deep", nullptr, false);
    EXPECT_EQ(madeDeep->GetNode().Parent(), parent);

    // Without a parent there is nothing to search or to attach to, so the given image is simply
    // handed back.
    EXPECT_EQ(Builder::EnsureImageChild(nullptr, "Plate", stray, false), stray);
}

TEST_F(GalgameDialogueUiBuilderTest, TextMaskAndRowParts) {
    auto* text = Builder::EnsureTextChild(parent, "Speaker", nullptr);
    EXPECT_EQ(text->GetNode().Name(), "Speaker");
    EXPECT_EQ(Builder::EnsureTextChild(parent, "Speaker", nullptr), text);
    auto* strayText = Engine::Node::Create("Name", elsewhere)->AddComponent<Engine::Text>();
    // Same rule as for images: the text passed in wins over the existing Speaker child and changes
    // its parent.
    EXPECT_EQ(Builder::EnsureTextChild(parent, "Speaker", strayText), strayText);
    EXPECT_EQ(strayText->GetNode().Parent(), parent);

    // A window node of the scene without clipping gets it; one is made with it otherwise.
    Engine::Node* window = Engine::Node::Create("SpeakerPortrait", parent);
    // The bare node is adopted as the window and not replaced, and the clipping component is added
    // to it.
    EXPECT_EQ(Builder::EnsureMaskRoot(parent, "SpeakerPortrait", nullptr), window);
    EXPECT_NE(window->GetComponent<Engine::RectMask>(), nullptr);
    Engine::Node* other = Builder::EnsureMaskRoot(parent, "Other", nullptr);
    EXPECT_NE(other->GetComponent<Engine::RectMask>(), nullptr);

    Engine::Node* row = Builder::EnsureActionRoot(parent, nullptr);
    EXPECT_EQ(row->Name(), "DialogueActions");
    EXPECT_NE(row->GetComponent<Engine::HorizontalLayoutGroup>(), nullptr);
    // Passing null again finds the row by its name instead of making a second one.
    EXPECT_EQ(Builder::EnsureActionRoot(parent, nullptr), row);

    // A scene button without an image gets one.
    Engine::Node* sceneButton = Engine::Node::Create("SaveButton", row);
    sceneButton->AddComponent<Engine::Button>();
    Engine::Button* found = Builder::EnsureActionButton(row, "SaveButton");
    EXPECT_EQ(&found->GetNode(), sceneButton);
    EXPECT_NE(sceneButton->GetComponent<Engine::Image>(), nullptr);
    Engine::Button* made = Builder::EnsureActionButton(row, "LoadButton");
    EXPECT_NE(made->GetComponent<Engine::Image>(), nullptr);
    EXPECT_EQ(made->GetNode().Parent(), row);
    // A null row hands back the button it was given, as the image helper does for a null parent.
    EXPECT_EQ(Builder::EnsureActionButton(nullptr, "LoadButton", made), made);
}

TEST(GalgameDialogueUiBuilderSceneTest, TheViewUsesWhatTheSceneAlreadyHasAndMakesNoDuplicates) {
    TestSupport::ViewTestScene scene;
    Engine::Node* box = nullptr;
    Engine::Text* speaker = nullptr;
    Engine::Text* skipLabel = nullptr;
    GalgameDialogueView* view = nullptr;
    {
        // The nodes are put together within the batch's scope and the view is added last, so
        // Initialize, called after the scope ends, meets the finished scene.
        Engine::LifecycleBatch batch(scene.World());
        box = Engine::Node::Create("DialoguePanel", scene.Canvas());
        Engine::Node* plate = Engine::Node::Create("SpeakerNamePlate", box);
        plate->AddComponent<Engine::Image>();
        speaker = Engine::Node::Create("Speaker", plate)->AddComponent<Engine::Text>();
        Engine::Node* row = Engine::Node::Create("DialogueActions", box);
        // The skip button is only a named node with a label; its Button component has to come from
        // the set-up.
        skipLabel = Engine::Node::Create("Label", Engine::Node::Create("SkipButton", row))
                        ->AddComponent<Engine::Text>();
        skipLabel->text = "跳";
        view = box->AddComponent<GalgameDialogueView>();
    }
    view->Initialize(std::nullopt);
    view->ShowLine("同学", "你好", 0);

    // The scene's nodes are taken up; only the missing ones are made, once.
    EXPECT_EQ(view->speakerText.Get(), speaker);
    EXPECT_EQ(view->skipButtonText.Get(), skipLabel);
    EXPECT_EQ(speaker->text, "同学");
    EXPECT_EQ(skipLabel->text, "跳");  // a label with text keeps it
    Engine::Node* row = box->Find("DialogueActions");
    EXPECT_NE(row->GetComponent<Engine::HorizontalLayoutGroup>(), nullptr);
    EXPECT_NE(row->Find("SkipButton")->GetComponent<Engine::Button>(), nullptr);
    // The row started with SkipButton alone, so three children were added next to it.
    EXPECT_EQ(row->ChildCount(), 4u);
    EXPECT_EQ(box->ChildCount(), 3u);  // portrait window, name plate, action row
    // Still one child: the scene's Speaker was used and no second text was made beside it.
    EXPECT_EQ(box->Find("SpeakerNamePlate")->ChildCount(), 1u);
}

}  // namespace
