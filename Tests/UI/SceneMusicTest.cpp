// The title screen and the map play the music the runtime configuration names for them, through the story's
// audio service (its folders, looping, the player's volume); with no name they play nothing, as before.

#include <gtest/gtest.h>

#include "Engine/Audio/HeadlessAudioDevice.h"
#include "Engine/Core/ScopedCurrent.h"
#include "Galgame/Runtime/Audio/GalgameAudioService.h"
#include "Support/MediaFiles.h"
#include "UI/CoverScene.h"
#include "UI/SceneMapController.h"

namespace {

class SceneMusicTest : public ::testing::Test {
protected:
    // The device outlives the scene, whose sound sources close their channels as they go.
    Engine::HeadlessAudioDevice device;
    Engine::ScopedCurrent<Engine::AudioDevice> installedDevice{device};
    TestSupport::CoverScene cover;

    void WriteConfig(const char* json) {
        cover.View().WriteFile("Galgame/Config/DefaultGalgameConfig.asset", json);
        cover.View().WriteFile("Galgame/Audio/BGM/title_theme.wav",
                               TestSupport::WavBytes(22050, 1, 16, 22050));
    }
};

TEST_F(SceneMusicTest, TheTitleScreenAndTheMapLoopTheirConfiguredMusic) {
    WriteConfig(R"({"titleMusicKey": "title_theme", "mapMusicKey": "title_theme"})");
    cover.AddCover();
    Engine::Node::Create("Map")->AddComponent<UI::SceneMapController>();
    ASSERT_EQ(device.Plays().size(), 2u);
    for (const auto& play : device.Plays()) {
        EXPECT_EQ(play.clip->resourcePath, "Galgame/Audio/BGM/title_theme");
        EXPECT_TRUE(play.loop);
    }
    for (const std::string& warning : cover.View().Warnings())
        EXPECT_EQ(warning.find("audio"), std::string::npos);
}

TEST_F(SceneMusicTest, WithoutAMusicKeyNothingPlaysAndNoServiceIsAdded) {
    WriteConfig("{}");
    UI::CoverController& title = cover.AddCover();
    EXPECT_TRUE(device.Plays().empty());
    EXPECT_EQ(title.GetNode().GetComponent<GalgameFramework::GalgameAudioService>(), nullptr);
}

}  // namespace
