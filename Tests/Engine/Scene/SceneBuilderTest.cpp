/*
 * Turns JSON text into live nodes through ParseSceneDescription and then BuildScene, and checks
 * the nodes, component fields, references and event bindings that come out. The tests share a
 * fixture holding the world, the component registry and a resource store over a temporary folder,
 * so a resource has to be written there before the build that names it. The fixture components
 * report their Awake and OnDestroy calls to a shared journal, which shows whether a build woke
 * anything. Two outcomes are kept apart: a scene with a mistake in it is refused whole, while a
 * missing resource only logs a warning.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneBuilder.h"
#include "Engine/Scene/World.h"
#include "Support/MediaFiles.h"
#include "Support/SceneFixtures.h"
#include "Support/TempFolder.h"

using namespace Engine;
using TestSupport::Clicker;
using TestSupport::Controller;
using TestSupport::Label;

namespace {

// BuildScene is not handed a world, yet its nodes turn up in the one held here, so the world
// member has to exist before Build is called. Each test gets a fresh fixture, and with it a fresh
// world and resource folder.
class SceneBuilderTest : public ::testing::Test {
protected:
    // The journal lives outside the fixture, so entries left by an earlier test have to be dropped
    // first.
    SceneBuilderTest() { TestSupport::SceneJournal().clear(); }

    // A parse error counts as a test failure here, since these tests are about building. A build
    // error is only returned, so that a test can expect it.
    Result<std::vector<Node*>> Build(const std::string& text) {
        auto parsed = ParseSceneDescription(text, "Test.json");
        EXPECT_TRUE(parsed) << parsed.error();
        // EXPECT_TRUE records a failure but carries on, so this check keeps an empty result from
        // being dereferenced below.
        if (!parsed) return Failure(parsed.error());
        return BuildScene(*parsed, registry, store);
    }

    World world;
    ComponentRegistry registry = TestSupport::FixtureRegistry();
    // Declared before the store, which takes this folder's path while it is being constructed;
    // members are initialised in declaration order.
    TestSupport::TempFolder resources;
    ResourceStore store{{resources.Path()}};
};

}  // namespace

TEST_F(SceneBuilderTest, BuildsNodesWithFieldsAndReferencesInPlaceBeforeAnyComponentWakes) {
    // The scene names this picture without its extension. The width of 64 is checked further down
    // to show that this very file was loaded.
    resources.Write("Galgame/UI/box.png", TestSupport::PngBytes(64, 32));
    auto result = Build(R"({"nodes": [
        {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [120, 0],
                                    "offsetMax": [-120, 0]},
         "components": [{"type": "Controller", "label": "Canvas/Box/Title", "target": "Canvas/Box",
                         "labels": ["Canvas/Box/Title", "Canvas/Hidden"]}],
         "children": [
            {"name": "Box", "rect": {"pivot": [0, 1], "sizeDelta": [300, 40], "anchoredPosition": [5, -5],
                                     "rotation": 90},
             "children": [{"name": "Title", "components": [
                {"type": "Label", "text": "若溪！", "color": [1, 0, 0], "count": 3, "style": "Bold",
                 "tags": ["a", "b"], "note": null, "margin": {"right": 2}, "sprite": "Galgame/UI/box"}]}]},
            {"name": "Hidden", "active": false, "components": [{"type": "Label", "enabled": false, "text": "h"}]}
         ]}
    ]})");
    ASSERT_TRUE(result) << result.error();
    ASSERT_EQ(result->size(), 1u);
    Node* canvas = (*result)[0];
    EXPECT_EQ(world.SceneRoots(), std::vector<Node*>{canvas});
    EXPECT_EQ(canvas->Transform().OffsetMin(), (Vector2{120, 0}));
    EXPECT_EQ(canvas->Transform().OffsetMax(), (Vector2{-120, 0}));
    // The canvas stretches over the root rectangle, so its width is 1920 - 120 - 120 = 1680, and
    // its height stays 1080.
    EXPECT_EQ(canvas->Transform().Size(), (Vector2{1680, 1080}));

    Node* box = canvas->Find("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Transform().Pivot(), (Vector2{0, 1}));
    EXPECT_EQ(box->Transform().SizeDelta(), (Vector2{300, 40}));
    EXPECT_EQ(box->Transform().AnchoredPosition(), (Vector2{5, -5}));
    EXPECT_EQ(box->Transform().Rotation(), 90);

    Label* title = canvas->Find("Box/Title")->GetComponent<Label>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "若溪！");
    // The file gives three numbers; the alpha left out becomes 1.
    EXPECT_EQ(title->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(title->count, 3);
    EXPECT_EQ(title->style, TestSupport::LabelStyle::Bold);
    EXPECT_EQ(title->tags, (std::vector<std::string>{"a", "b"}));
    // A JSON null leaves the optional field without a value.
    EXPECT_FALSE(title->note.has_value());
    EXPECT_EQ(title->margin.right, 2);
    ASSERT_NE(title->sprite, nullptr);
    EXPECT_EQ(title->sprite->Width(), 64);

    Node* hidden = canvas->Find("Hidden");
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_FALSE(hidden->GetComponent<Label>()->IsEnabled());

    auto* controller = canvas->GetComponent<Controller>();
    // The controller sits on the parent and refers to nodes further down the file. Its Awake could
    // read the title's text and the box's name only because the whole tree, with fields and
    // references, was complete before the first Awake.
    EXPECT_EQ(controller->seenInAwake, "若溪！ Box");
    EXPECT_EQ(controller->label.Get(), title);
    ASSERT_EQ(controller->labels.size(), 2u);
    // A reference resolves even when its node is inactive and its component disabled.
    EXPECT_EQ(controller->labels[1].Get(), hidden->GetComponent<Label>());
    EXPECT_TRUE(controller->IsActiveAndEnabled());
}

TEST_F(SceneBuilderTest, EventsBindToTheNamedOperationsOfComponents) {
    auto result = Build(R"({"nodes": [
        {"name": "Screen", "components": [{"type": "Controller", "clicks": 10}], "children": [
            {"name": "Start", "components": [{"type": "Clicker",
                "onClick": [{"node": "Screen", "component": "Controller", "operation": "Count"},
                            {"node": "Screen", "operation": "Count"}],
                "onValue": [{"node": "Screen", "operation": "Count"}]}]}]}
    ]})");
    ASSERT_TRUE(result) << result.error();
    Node* screen = (*result)[0];
    auto* controller = screen->GetComponent<Controller>();
    auto* clicker = screen->Find("Start")->GetComponent<Clicker>();
    // The count starts from the value in the file, so the checks below build on 10.
    EXPECT_EQ(controller->clicks, 10);
    // Two bindings are attached, one naming the component and one leaving it to be found by its
    // operation. Each counts once: 10 + 1 + 1 = 12.
    clicker->onClick.Invoke();
    EXPECT_EQ(controller->clicks, 12);
    // Count can also be bound to an event that carries a value. The 7 is not added; the call
    // counts as one, giving 13.
    clicker->onValue.Invoke(7);
    EXPECT_EQ(controller->clicks, 13);

    Destroy(controller);
    // Carries out the destruction asked for above, so that the event is invoked with its target
    // really gone.
    world.FlushDestroyed();
    clicker->onClick.Invoke();  // the target is gone: nothing is called
}

TEST_F(SceneBuilderTest, ABrokenSceneIsRefusedWholeWithOneMessageAndNothingWakes) {
    // The components text becomes the component array of Root/Child, and the message is what must
    // follow the file name in the error.
    struct Case {
        const char* components;
        const char* message;
    };
    const Case cases[] = {
        {R"([{"type": "Sprite"}])", "node \"Root/Child\": unknown component type \"Sprite\"."},
        {R"([{"type": "Controller", "label": "Root/Nobody"}])",
         "node \"Root/Child\": Controller: label: no node \"Root/Nobody\" in the scene."},
        {R"([{"type": "Controller", "label": "Root/Child"}])",
         "node \"Root/Child\": Controller: label: node \"Root/Child\" has no component of the field's type."},
        {R"([{"type": "Label", "count": "three"}])",
         "node \"Root/Child\": Label: count: expected an integer, found a string."},
        {R"([{"type": "Label", "color": [1, "red"]}])",
         "node \"Root/Child\": Label: color.g: expected a number, found a string."},
        {R"([{"type": "Label", "colour": [1, 0, 0]}])", "node \"Root/Child\": Label: colour: no such field."},
        {R"([{"type": "Label", "style": "Italic"}])",
         "node \"Root/Child\": Label: style: unknown name \"Italic\"."},
        {R"([{"type": "Label", "sprite": 4}])",
         "node \"Root/Child\": Label: sprite: expected a resource path, found an integer."},
        {R"([{"type": "Clicker", "onClick": [{"node": "Root", "operation": "Explode"}]}])",
         "node \"Root/Child\": Clicker: onClick[0]: node \"Root\" has no component with an operation "
         "\"Explode\"."},
        {R"([{"type": "Clicker", "onClick": [{"node": "Root", "component": "Controller", "operation": "Explode"}]}])",
         "node \"Root/Child\": Clicker: onClick[0]: Controller has no operation \"Explode\"."},
        {R"([{"type": "Clicker", "onClick": [{"node": "Root", "component": "Clicker", "operation": "Count"}]}])",
         "node \"Root/Child\": Clicker: onClick[0]: node \"Root\" has no Clicker."},
        {R"([{"type": "Clicker", "onClick": [{"node": "Root", "component": "Label", "operation": "Count"}]}])",
         "node \"Root/Child\": Clicker: onClick[0]: Label has no operation \"Count\"."},
        {R"([{"type": "Clicker", "onClick": [{"operation": "Count"}]}])",
         "node \"Root/Child\": Clicker: onClick[0]: a binding needs \"node\" as text."},
    };
    for (const Case& c : cases) {
        // The world is shared by all the cases. The journal is cleared last because destroying
        // components can itself write OnDestroy entries.
        world.DestroySceneRoots();
        world.FlushDestroyed();
        TestSupport::SceneJournal().clear();
        // Root is valid and comes before the faulty child, so a builder that woke nodes as it went
        // would leave Root's Awake in the journal. Its Controller and Label also let the binding
        // cases fail in different ways: no such component on the node, or a component without that
        // operation.
        std::string text =
            std::string(R"({"nodes": [{"name": "Root", "components": [{"type": "Controller"}, )") +
            R"({"type": "Label"}], "children": [{"name": "Child", "components": )" + c.components + "}]}]}";
        auto result = Build(text);
        EXPECT_FALSE(result) << c.components;
        EXPECT_EQ(result.error(), std::string("Scene file \"Test.json\", ") + c.message) << c.components;
        EXPECT_TRUE(world.SceneRoots().empty()) << c.components;
        EXPECT_TRUE(TestSupport::SceneJournal().empty()) << c.components;  // no Awake, no OnDestroy
    }
}

TEST_F(SceneBuilderTest, AMissingResourceIsAWarningAndLeavesTheFieldEmpty) {
    // Has to exist before the build, or the warning would not be captured.
    LogCapture log;
    auto result =
        Build(R"({"nodes": [{"name": "Bg", "components": [{"type": "Label", "sprite": "Galgame/None"}]}]})");
    // Compare the sprite given as 4 in the test above: a value of the wrong kind refuses the
    // scene, a well-formed path that finds nothing does not.
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ((*result)[0]->GetComponent<Label>()->sprite, nullptr);
    // Comparing the whole list also proves that there was just one warning.
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{
                  "Scene file \"Test.json\", node \"Bg\": sprite: no resource \"Galgame/None\"."});
}
