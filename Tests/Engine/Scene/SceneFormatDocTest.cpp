/*
 * Cuts the first JSON block after the "A complete example" heading out of docs/scene-format.md and
 * runs it through the parser and the builder with the engine's own components registered.
 */
#include <gtest/gtest.h>

#include "Engine/App/EngineComponents.h"
#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/SceneBuilder.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Button.h"

using namespace Engine;

// The authors' guide ends with a complete scene; it must load as written.
TEST(SceneFormatDocTest, TheGuidesCompleteExampleLoads) {
    auto guide = ReadWholeFile(std::filesystem::path(GALGAME_SOURCE_DIR) / "docs/scene-format.md");
    ASSERT_TRUE(guide.has_value());
    std::size_t section = guide->find("## A complete example");
    ASSERT_NE(section, std::string::npos);
    std::size_t start = guide->find("```json\n", section);
    ASSERT_NE(start, std::string::npos);
    // Steps over the opening fence: three backticks, "json" and the line break make 8 characters.
    start += 8;
    std::size_t end = guide->find("```", start);
    ASSERT_NE(end, std::string::npos);

    ComponentRegistry registry;
    // Must come before the build, which refuses component types it does not know.
    RegisterEngineComponents(registry);
    ResourceStore store;
    World world;
    LogCapture log;  // its pictures and sounds are not here: warnings only
    auto parsed = ParseSceneDescription(guide->substr(start, end - start), "scene-format.md");
    ASSERT_TRUE(parsed) << parsed.error();
    auto built = BuildScene(*parsed, registry, store);
    ASSERT_TRUE(built) << built.error();
    EXPECT_EQ(built->size(), 3u);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    auto* button = (*built)[0]->Find("StartButton")->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    // One listener shows that the example's click binding found its target.
    EXPECT_EQ(button->onClick.ListenerCount(), 1u);
}
