/*
 * Builds scenes from JSON and checks that the UI views in them come out usable. Each test
 * registers the engine's components and then the game's UI components, parses the text, builds the
 * nodes, looks up a view by type or path and works it through clicks, key events or direct calls.
 * References are written as full node paths from the scene's root, and they may name nodes that
 * appear later in the text. Parsing and building are asserted one after the other, because each
 * step uses the result of the one before.
 */
#include <gtest/gtest.h>

#include "Engine/App/EngineComponents.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneBuilder.h"
#include "Engine/Scene/SceneDescription.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Keyboard.h"
#include "Engine/UI/Text.h"
#include "Galgame/Runtime/UI/GalgameChoiceView.h"
#include "Galgame/Runtime/UI/GalgameCollectionView.h"
#include "Galgame/Runtime/UI/GalgameDialogueView.h"
#include "Galgame/Runtime/UI/GalgameFontUtility.h"
#include "Galgame/Runtime/UI/GalgameHotspotView.h"
#include "Galgame/Runtime/UI/GalgameInputView.h"
#include "Galgame/Runtime/UI/GalgameOpeningAnimationView.h"
#include "Galgame/Runtime/UI/GalgameQuickMenuView.h"
#include "Galgame/Runtime/UI/GalgameSaveLoadView.h"
#include "Galgame/Runtime/UI/GalgameStatusView.h"
#include "Galgame/Runtime/UI/GalgameUiComponents.h"
#include "Galgame/Runtime/UI/ViewTestScene.h"
#include "Support/TempFolder.h"

using namespace GalgameFramework;

namespace {

// Covers the dialogue and choice views, including what the dialogue view does by itself when it
// wakes.
TEST(GalgameUiComponentsTest, SceneFilesBuildTheViewsWithTheirReferences) {
    TestSupport::ViewTestScene scene;
    Engine::ComponentRegistry registry;
    // Component types are looked up by the names used in the JSON, so both sets have to be
    // registered before BuildScene runs.
    Engine::RegisterEngineComponents(registry);
    RegisterGalgameUiComponents(registry);

    // The dialogue view names "Body" and "Advance" before the text reaches those children, so its
    // references can only be resolved once the nodes exist.
    auto parsed = Engine::ParseSceneDescription(R"({"nodes": [
        {"name": "Screen", "children": [
            {"name": "DialoguePanel",
             "components": [{"type": "Image"},
                            {"type": "GalgameDialogueView", "bodyText": "Screen/DialoguePanel/Body",
                             "advanceButton": "Screen/DialoguePanel/Advance",
                             "dialogueUiConfigResourcePath": "Story/Box"}],
             "children": [{"name": "Advance", "components": [{"type": "Image"}, {"type": "Button"}]},
                          {"name": "Body", "components": [{"type": "Text"}]}]},
            {"name": "Choices",
             "components": [{"type": "GalgameChoiceView", "buttonRoot": "Screen/Choices/Column",
                             "choiceButtonTemplate": "Screen/Choices/Column/Template"}],
             "children": [{"name": "Column", "children": [
                 {"name": "Template", "active": false, "components": [{"type": "Image"}, {"type": "Button"}]}]}]}
        ]}]})",
                                                "Story.json");
    // Must be fatal: the parsed value is dereferenced next and is only there on success. The
    // streamed error tells what was wrong with the JSON.
    ASSERT_TRUE(parsed) << parsed.error();
    auto built = Engine::BuildScene(*parsed, registry);
    ASSERT_TRUE(built) << built.error();

    auto* dialogue = scene.World().FindFirstObjectOfType<GalgameDialogueView>();
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->dialogueUiConfigResourcePath, "Story/Box");
    ASSERT_NE(dialogue->bodyText.Get(), nullptr);
    EXPECT_EQ(dialogue->bodyText->GetNode().Name(), "Body");
    // It woke with its references in place: the box is built and the advance button is bound.
    EXPECT_TRUE(scene.Log().Contains(
        Engine::LogLevel::Warning,
        "Missing dialogue UI config at Resources/Story/Box.json. Runtime defaults will be used."));
    // The JSON has no such node; the view adds it while waking. Together with the warning, which
    // names the configured "Story/Box", this shows that the fields were filled in before the wake.
    EXPECT_NE(dialogue->GetNode().Find("DialogueActions"), nullptr);
    int advances = 0;
    dialogue->AdvanceRequested.AddListener([&] { ++advances; });
    dialogue->advanceButton->Click();
    // Exactly one: a button bound twice would raise the event twice for a single click.
    EXPECT_EQ(advances, 1);

    auto* choices = scene.World().FindFirstObjectOfType<GalgameChoiceView>();
    ASSERT_NE(choices, nullptr);
    EXPECT_EQ(choices->buttonRoot->Name(), "Column");
    EXPECT_EQ(choices->choiceButtonTemplate->GetNode().Name(), "Template");
}

// Covers references to nodes of the scene that must be used instead of built-in replacements, and
// a button whose click is described in the JSON as an operation on another node.
TEST(GalgameUiComponentsTest, SceneFilesBuildTheViewsWithTheirReferencesAndOperations) {
    using namespace Engine;
    World world;
    TestSupport::TempFolder resources;
    // Backed by an empty folder and made current for the test. The folder is declared first, so it
    // outlives the store that reads from it.
    ResourceStore store{{resources.Path()}};
    ScopedCurrent<ResourceStore> scopedStore(store);
    LogCapture log;  // the opening has no pictures here
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    RegisterGalgameUiComponents(registry);

    auto parsed = ParseSceneDescription(R"({"nodes": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Shelf", "components": [
                {"type": "Image"},
                {"type": "GalgameCollectionView", "toggleButton": "Canvas/Shelf/Tab"}],
             "children": [{"name": "Tab", "components": [{"type": "Image"}, {"type": "Button"}]}]},
            {"name": "OpenShelf", "components": [
                {"type": "Image"},
                {"type": "Button", "onClick": [{"node": "Canvas/Shelf", "operation": "ToggleOpen"}]}]},
            {"name": "Intro", "active": false, "components": [
                {"type": "GalgameOpeningAnimationView", "subtitleText": "Canvas/Intro/Caption"}],
             "children": [{"name": "Caption", "components": [{"type": "Text", "fontSize": 20}]}]}
        ]}]})",
                                        "Story.scene.json");
    ASSERT_TRUE(parsed) << parsed.error();
    Result<std::vector<Node*>> built = BuildScene(*parsed, registry, store);
    ASSERT_TRUE(built) << built.error();
    // The scene has a single root, the canvas, so it is the first node returned.
    Node* canvas = built->at(0);

    auto* collection = canvas->Find("Shelf")->GetComponent<GalgameCollectionView>();
    ASSERT_NE(collection, nullptr);
    collection->Initialize(nullptr);
    // The tab from the scene must be kept. The next check confirms that no "ToggleButton" child
    // was created beside it.
    EXPECT_EQ(collection->toggleButton.Get(), canvas->Find("Shelf/Tab")->GetComponent<Button>());
    EXPECT_EQ(canvas->Find("Shelf/ToggleButton"), nullptr);
    // The click goes through the "onClick" entry, which names the shelf by path and the operation
    // "ToggleOpen". The collection starts closed, so one toggle opens it.
    canvas->Find("OpenShelf")->GetComponent<Button>()->Click();
    EXPECT_TRUE(collection->IsOpen());

    // The intro node is inactive, so the search has to include inactive objects.
    auto* opening = world.FindFirstObjectOfType<GalgameOpeningAnimationView>(true);
    ASSERT_NE(opening, nullptr);
    opening->Play("", nullptr, nullptr);
    // The JSON gave the caption size 20; 46 shows that Play styled the scene's own text, and the
    // next check that no "OpeningSubtitle" was made in its place.
    EXPECT_EQ(canvas->Find("Intro/Caption")->GetComponent<Text>()->fontSize, 46);
    EXPECT_EQ(canvas->Find("Intro/OpeningSubtitle"), nullptr);
    // Both caches are reached through static functions and outlast this test's store. Clearing
    // them keeps pictures and fonts found here from turning up in a later test with another
    // folder.
    GalgameOpeningAnimationView::ForgetCachedPictures();
    GalgameFontUtility::ForgetCachedFontsForTests();
}

// Stands in for the story behind the quick menu and counts each request separately, so a button
// wired to the wrong action shows up in the wrong counter.
class CountingStory : public GalgameQuickMenuActions {
public:
    int saves = 0, loads = 0, restarts = 0;
    void OpenSaveMenu() override { ++saves; }
    void OpenLoadMenu() override { ++loads; }
    void RestartStory() override { ++restarts; }
};

// Covers the hotspot, input, status and quick menu views in one scene. Two of them start on
// inactive nodes, so their references are checked or used after a lookup that includes inactive
// objects.
TEST(GalgameUiComponentsTest, SceneFilesBuildTheOverlayAndStatusViews) {
    TestSupport::ViewTestScene scene;
    Engine::ComponentRegistry registry;
    Engine::RegisterEngineComponents(registry);
    RegisterGalgameUiComponents(registry);

    auto parsed = Engine::ParseSceneDescription(R"({"nodes": [
        {"name": "Screen", "components": [{"type": "Canvas"}], "children": [
            {"name": "Hotspots", "active": false,
             "components": [{"type": "GalgameHotspotView", "hotspotRoot": "Screen/Hotspots"}]},
            {"name": "Input", "active": false,
             "components": [{"type": "Image"}, {"type": "VerticalLayoutGroup"},
                            {"type": "GalgameInputView", "promptText": "Screen/Input/Prompt",
                             "inputField": "Screen/Input/Field", "submitButton": "Screen/Input/Submit"}],
             "children": [
                 {"name": "Prompt", "components": [{"type": "Text"}]},
                 {"name": "Field",
                  "components": [{"type": "Image"},
                                 {"type": "InputField", "textComponent": "Screen/Input/Field/Text"}],
                  "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
                 {"name": "Submit", "components": [{"type": "Image"}, {"type": "Button"}],
                  "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]},
            {"name": "Status",
             "components": [{"type": "GalgameStatusView", "objectiveText": "Screen/Status/Objective",
                             "progressText": "Screen/Status/Progress"}],
             "children": [{"name": "Objective", "components": [{"type": "Text"}]},
                          {"name": "Progress", "components": [{"type": "Text"}]}]},
            {"name": "QuickMenu",
             "components": [{"type": "GalgameQuickMenuView", "showQuickMenu": true,
                             "restartButton": "Screen/QuickMenu/Restart"}],
             "children": [{"name": "Restart", "components": [{"type": "Image"}, {"type": "Button"}]}]}
        ]}]})",
                                                "Overlays.json");
    ASSERT_TRUE(parsed) << parsed.error();
    auto built = Engine::BuildScene(*parsed, registry);
    ASSERT_TRUE(built) << built.error();

    auto* hotspots = scene.World().FindFirstObjectOfType<GalgameHotspotView>(true);
    ASSERT_NE(hotspots, nullptr);
    // The JSON gives the view's own node as its root: a reference may point back to the node that
    // carries it.
    EXPECT_EQ(hotspots->hotspotRoot.Get(), &hotspots->GetNode());

    // The input view woke bound to its parts: the answer typed after showing it is sent by Return.
    auto* input = scene.World().FindFirstObjectOfType<GalgameInputView>(true);
    ASSERT_NE(input, nullptr);
    // Filled by the callback below, which holds it by reference, so it has to outlive the input.
    std::vector<std::string> answers;
    input->ShowInput(
        "", [&](const std::string& answer) { answers.push_back(answer); }, true);
    // Sent as events rather than by setting the field's text, so the whole path is tested: the
    // field has to take the typing by itself and Return has to submit it.
    scene.Events().TextInput("0451");
    scene.Events().KeyDown(Engine::Key::Return);
    // Return was pressed but never released here, and the keyboard state is shared, so it is
    // cleared before anything else can see the key as held.
    Engine::Keyboard::Clear();
    // Comparing the whole vector also checks that the answer arrived only once, with its leading
    // zero kept.
    EXPECT_EQ(answers, std::vector<std::string>{"0451"});
    // One text for each of the four characters of "0451".
    EXPECT_EQ(input->InlineDigitTexts().size(), 4u);

    auto* status = scene.World().FindFirstObjectOfType<GalgameStatusView>();
    ASSERT_NE(status, nullptr);
    // The text node can only change if the path in "objectiveText" was resolved; the prefix is
    // added by the view.
    status->SetObjective("开门");
    EXPECT_EQ(status->objectiveText->text, "目标：开门");

    // Switched on by the scene, the quick menu stays and binds.
    auto* menu = scene.World().FindFirstObjectOfType<GalgameQuickMenuView>();
    ASSERT_NE(menu, nullptr);
    // Bound by pointer, so it has to stay alive until the click below has been handled.
    CountingStory story;
    menu->Bind(&story);
    menu->restartButton->Click();
    EXPECT_EQ(story.restarts, 1);
}

// A page kept as an inactive template is copied onto the canvas. The references inside the copy
// must lead to the copy's nodes, and using it must leave the template as it was.
TEST(GalgameUiComponentsTest, SceneFilesBuildASavePageWhoseCopiesKeepTheirOwnCards) {
    TestSupport::ViewTestScene scene;
    Engine::ComponentRegistry registry;
    Engine::RegisterEngineComponents(registry);
    RegisterGalgameUiComponents(registry);

    // The cards are listed with "Second" before "First", the reverse of their order as children,
    // so the checks can tell the listed order from the tree order. Their names lack the "SaveSlot"
    // prefix, so they can only come from the lists.
    auto parsed = Engine::ParseSceneDescription(R"({"nodes": [
        {"name": "Templates", "active": false, "children": [
            {"name": "LoadPage", "components": [
                {"type": "Image"},
                {"type": "GalgameSaveLoadView", "backgroundResourcePath": "",
                 "titleText": "Templates/LoadPage/Heading",
                 "slotButtons": ["Templates/LoadPage/Second", "Templates/LoadPage/First"],
                 "slotTexts": ["Templates/LoadPage/Second/Caption", "Templates/LoadPage/First/Caption"]}],
             "children": [
                 {"name": "Heading", "components": [{"type": "Text"}]},
                 {"name": "First", "components": [{"type": "Image"}, {"type": "Button"}],
                  "children": [{"name": "Caption", "components": [{"type": "Text"}]}]},
                 {"name": "Second", "components": [{"type": "Image"}, {"type": "Button"}],
                  "children": [{"name": "Caption", "components": [{"type": "Text"}]}]}]}]}]})",
                                                "Cover.json");
    ASSERT_TRUE(parsed) << parsed.error();
    auto built = Engine::BuildScene(*parsed, registry);
    ASSERT_TRUE(built) << built.error();
    auto* page = scene.World().FindFirstObjectOfType<GalgameSaveLoadView>(true);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->backgroundResourcePath.empty());

    // The title screen copies such a template onto its canvas; the copy's cards are the copy's own nodes,
    // in the order the scene listed them.
    auto* copy = Engine::Instantiate(page, scene.Canvas());
    ASSERT_NE(copy, nullptr);
    copy->Bind(nullptr);
    copy->OpenLoad();
    // Two cards are listed, so two are expected; the page does not need the five that the
    // factory's page has. Fatal because the entries are indexed next.
    ASSERT_EQ(copy->slotButtons.size(), 2u);
    // The path starts at "Canvas". A reference still tied to the template would give
    // "Templates/LoadPage/Second".
    EXPECT_EQ(copy->slotButtons[0]->GetNode().Path(), "Canvas/LoadPage/Second");
    EXPECT_EQ(copy->titleText->GetNode().Path(), "Canvas/LoadPage/Heading");
    EXPECT_EQ(copy->titleText->text, "读取进度");
    // Number 1 goes to the first listed card, which is "Second", and its caption must sit under
    // that same card. With no story bound it reads as empty.
    EXPECT_EQ(copy->slotTexts[0]->text, "存档 1\n空存档\n不可读取");
    EXPECT_EQ(copy->slotTexts[0]->GetNode().Parent()->Name(), "Second");
    // The template's heading is still blank, so opening the copy wrote to the copy alone.
    EXPECT_EQ(page->titleText->text, "");
}

}  // namespace
