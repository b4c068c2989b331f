// The demo game ships each presentation config with its built-in defaults written out, so an author sees
// every field with its value. Running the tests with GALGAME_WRITE_SHIPPED_CONFIGS=1 rewrites the files
// from the code's defaults.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"
#include "Galgame/Runtime/Data/GalgameCharacterPresentationConfig.h"
#include "Galgame/Runtime/Data/GalgameCollectionConfig.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"
#include "Galgame/Runtime/Data/GalgameDialogueUiConfig.h"
#include "Galgame/Runtime/Data/GalgameHotspotPresentationConfig.h"

using namespace GalgameFramework;

namespace {

const std::filesystem::path ResourceRoot = std::filesystem::path(GALGAME_SOURCE_DIR) / "Assets/Resources";

// Checks that the shipped file at `resourcePath` holds exactly the defaults, every field in order, and that
// loading it gives them without a message.
template <class Config>
void ExpectShippedDefaults(const std::string& resourcePath) {
    const Config defaults = Config::CreateDefault();
    const std::filesystem::path file = ResourceRoot / (resourcePath + ".json");
    if (const char* write = std::getenv("GALGAME_WRITE_SHIPPED_CONFIGS"); write != nullptr && *write == '1') {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << Engine::WriteRecord(defaults) << '\n';
    }

    std::optional<std::string> text = Engine::ReadWholeFile(file);
    ASSERT_TRUE(text.has_value()) << file;
    EXPECT_EQ(Engine::Json::parse(*text), Engine::ToJson(defaults)) << file;

    Engine::ResourceStore store({ResourceRoot});
    Engine::ScopedResourceStore scope(store);
    Engine::LogCapture log;
    EXPECT_EQ(Config::Load(resourcePath), defaults) << file;
    EXPECT_TRUE(log.Entries().empty()) << file;
}

}  // namespace

TEST(ShippedPresentationConfigsTest, EachFileAtItsConfiguredPathHoldsTheBuiltInDefaults) {
    auto paths = GalgameConfig::CreateRuntimeDefault();
    ExpectShippedDefaults<GalgameCharacterPresentationConfig>(paths->characterPresentationConfigPath);
    ExpectShippedDefaults<GalgameHotspotPresentationConfig>(paths->hotspotPresentationConfigPath);
    ExpectShippedDefaults<GalgameCollectionConfig>(paths->collectionConfigPath);
    ExpectShippedDefaults<GalgameDialogueUiConfig>(paths->dialogueUiConfigPath);
}
