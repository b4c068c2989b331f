/*
 * Parses scene text into a SceneDescription, the plain data that a scene is later built from, so
 * no world, registry or resources are needed here. The text is passed in directly, and the second
 * argument supplies the file name used in messages. The tests cover a well-formed scene, one exact
 * message for each kind of malformed input, and the limit on nesting depth.
 */
#include <gtest/gtest.h>

#include "Engine/Scene/SceneDescription.h"

using namespace Engine;

TEST(SceneDescriptionTest, ReadsNodesRectsAndComponentsInFileOrder) {
    const char* text = R"({"nodes": [
        {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [120, 0],
                                    "rotation": 15},
         "components": [{"type": "Image", "enabled": false, "color": [1, 0, 0, 1], "sprite": "Galgame/UI/box"}],
         "children": [{"name": "Title", "active": false}, {"name": "Start"}]},
        {"name": "Keeper"}
    ]})";
    auto result = ParseSceneDescription(text, "Cover.json");
    ASSERT_TRUE(result) << result.error();
    const SceneDescription& scene = *result;
    ASSERT_EQ(scene.roots.size(), 2u);
    const SceneNodeDescription& canvas = scene.roots[0];
    EXPECT_EQ(canvas.rect.anchorMax, (Vector2{1, 1}));
    EXPECT_EQ(canvas.rect.offsetMin, (Vector2{120, 0}));
    EXPECT_EQ(canvas.rect.rotation, 15.0f);
    // A rect key that the file leaves out stays unset, so it can be told apart from one written as
    // zero.
    EXPECT_FALSE(canvas.rect.pivot.has_value());
    ASSERT_EQ(canvas.components.size(), 1u);
    EXPECT_EQ(canvas.components[0].type, "Image");
    EXPECT_FALSE(canvas.components[0].enabled);
    // "type" and "enabled" are taken out of the component's object and the rest is kept as raw
    // JSON. The comparison is on compact text, so key order and number format count.
    EXPECT_EQ(canvas.components[0].fields.dump(), R"({"color":[1,0,0,1],"sprite":"Galgame/UI/box"})");
    ASSERT_EQ(canvas.children.size(), 2u);
    EXPECT_FALSE(canvas.children[0].active);
    EXPECT_EQ(canvas.children[1].path, "Canvas/Start");
    // The result points into the description itself and is not a copy, so it is valid only while
    // the scene lives.
    EXPECT_EQ(scene.FindNode("Canvas/Start"), &canvas.children[1]);
    EXPECT_EQ(scene.FindNode("Keeper"), &scene.roots[1]);
    EXPECT_EQ(scene.FindNode("Canvas/Missing"), nullptr);
    EXPECT_EQ(scene.FindNode(""), nullptr);
}

TEST(SceneDescriptionTest, ABadShapeIsOneMessageNamingTheFileAndTheNode) {
    // Messages locate a node by its path. One without a name is shown by its index among its
    // siblings, as in "A/#0".
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{\"nodes\": [{\"name\": \"A\",}]}",
         "Scene file \"s.json\": parse error at line 1, column 25: syntax error while parsing object key"},
        {"[]", "Scene file \"s.json\": the file must hold an object, not an array."},
        {R"({"nodes": [], "extra": 1})", "Scene file \"s.json\": unknown key \"extra\"."},
        {R"({"nodes": [{"name": "A", "children": [{"active": true}]}]})",
         "Scene file \"s.json\", node \"A/#0\": a node needs a \"name\"."},
        {R"({"nodes": [{"name": "A", "children": [{"name": "B", "rect": {"pivot": [1]}}]}]})",
         "Scene file \"s.json\", node \"A/B\": \"rect.pivot\" must be [x, y], not an array."},
        {R"({"nodes": [{"name": "A", "rect": {"size": [1, 1]}}]})",
         "Scene file \"s.json\", node \"A\": unknown key \"rect.size\"."},
        {R"({"nodes": [{"name": "A", "active": "yes"}]})",
         "Scene file \"s.json\", node \"A\": \"active\" must be true or false."},
        {R"({"nodes": [{"name": "A", "components": [{"enabled": true}]}]})",
         "Scene file \"s.json\", node \"A\": component 0 has no \"type\"."},
        {R"({"nodes": [{"name": "A/B"}]})",
         "Scene file \"s.json\", node \"A/B\": a node name cannot hold \"/\"."},
        {R"({"nodes": [{"name": "A", "colour": 1}]})",
         "Scene file \"s.json\", node \"A\": unknown key \"colour\"."},
    };
    for (const Case& c : cases) {
        auto result = ParseSceneDescription(c.text, "s.json");
        EXPECT_FALSE(static_cast<bool>(result)) << c.text;
        // Only the beginning is compared, because the JSON parser may add more detail after the
        // part given here.
        EXPECT_EQ(result.error().substr(0, std::string(c.message).size()), c.message) << c.text;
    }
}

// Nesting deep enough to overflow a recursive reader is refused by level; the limit itself still reads.
TEST(SceneDescriptionTest, NestingPastTheLimitIsRefusedWithoutOverflowingTheStack) {
    // Builds a chain of single children, using loops so that the helper itself does not recurse.
    // Two levels give {"nodes": [{"name": "n", "children": [{"name": "n"}]}]}: the innermost node
    // closes with "}" and each outer one with "]}".
    auto nested = [](int levels) {
        std::string text = "{\"nodes\": [";
        for (int i = 0; i < levels; ++i)
            text += i + 1 < levels ? "{\"name\": \"n\", \"children\": [" : "{\"name\": \"n\"";
        for (int i = 0; i < levels; ++i) text += i == 0 ? "}" : "]}";
        return text + "]}";
    };
    auto limit = ParseSceneDescription(nested(SceneNestingLimit), "deep.json");
    ASSERT_TRUE(static_cast<bool>(limit)) << limit.error();
    const SceneNodeDescription* node = &limit->roots.at(0);
    // The root counts as level one, and each step down to an only child adds one more.
    int levels = 1;
    for (; !node->children.empty(); node = &node->children[0]) ++levels;
    EXPECT_EQ(levels, SceneNestingLimit);

    // The first value is one past the limit and pins the boundary.
    for (int levels : {SceneNestingLimit + 1, 100'000}) {
        auto result = ParseSceneDescription(nested(levels), "deep.json");
        ASSERT_FALSE(static_cast<bool>(result)) << levels;
        // The path in the message is very long at this depth, so only its start and the closing
        // reason are checked.
        EXPECT_TRUE(result.error().starts_with("Scene file \"deep.json\", node \"n/n/n/")) << result.error();
        EXPECT_TRUE(result.error().ends_with(": nodes are nested deeper than 256 levels.")) << result.error();
    }
}
