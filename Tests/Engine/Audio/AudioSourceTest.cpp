/*
 * Checks AudioSource components through a HeadlessAudioDevice that the fixture installs as the
 * current AudioDevice. Calls on a component reach that device, and the tests read back its channel
 * state, its list of plays and what is sounding. The cases cover direct calls, enabling and
 * copying of nodes, and a scene built from JSON with a WAV file on disk. The device's clock is not
 * moved here, so a sound ends only through a stop, a disable or a destroy.
 */
#include <gtest/gtest.h>

#include "Engine/App/EngineComponents.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/HeadlessAudioDevice.h"
#include "Engine/Scene/SceneBuilder.h"
#include "Engine/Scene/World.h"
#include "Support/MediaFiles.h"
#include "Support/TempFolder.h"

using namespace Engine;

namespace {

AudioClipPtr Clip(const char* name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->resourcePath = name;
    clip->lengthSeconds = seconds;
    return clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The channel of the first source made in the test.
    const HeadlessAudioDevice::SourceState& Channel() { return *device.Source(1); }

    // Order matters: members are destroyed in reverse, so the world goes first, while the device
    // its sources use is still installed.
    HeadlessAudioDevice device;
    ScopedCurrent<AudioDevice> installed{device};
    World world;
};

}  // namespace

TEST_F(AudioSourceTest, PlaysItsClipOnItsOwnChannelWithVolumeAndOneShots) {
    auto* music = Node::Create("Audio")->AddComponent<AudioSource>();
    auto theme = Clip("BGM/theme", 10);
    auto page = Clip("SFX/page_turn", 0.4f);
    music->Play();  // no clip: nothing
    EXPECT_TRUE(device.Plays().empty());

    music->SetClip(theme);
    music->SetLoop(true);
    music->SetVolume(1.5f);
    EXPECT_EQ(music->Volume(), 1);
    music->Play();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(Channel().clip, theme);
    EXPECT_TRUE(Channel().loop);
    music->SetVolume(-1);
    EXPECT_EQ(Channel().volume, 0);  // at once, while it sounds
    EXPECT_TRUE(music->IsPlaying());

    music->SetVolume(0.5f);
    // The one-shot's scale multiplies the source's volume: 0.5 × 0.5 = 0.25. It becomes the second
    // recorded play, since the call without a clip recorded nothing.
    music->PlayOneShot(page, 0.5f);
    ASSERT_EQ(device.Plays().size(), 2u);
    EXPECT_TRUE(device.Plays()[1].oneShot);
    EXPECT_FLOAT_EQ(device.Plays()[1].volume, 0.25f);
    EXPECT_EQ(device.SoundingNow().size(), 2u);

    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(device.SoundingNow().empty());
    EXPECT_EQ(music->Clip(), theme);  // stopping keeps the assignment
}

TEST_F(AudioSourceTest, DisablingStopsItAndDestroyingClosesItsChannel) {
    Node* node = Node::Create("Audio");
    auto* source = node->AddComponent<AudioSource>();
    source->SetClip(Clip("BGM/theme", 0));
    source->Play();
    node->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();  // not while inactive
    EXPECT_FALSE(source->IsPlaying());
    node->SetActive(true);

    // Setting the flag on an enabled source comes too late to start it, so it is switched off and
    // on again.
    source->SetPlayOnAwake(true);
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_TRUE(source->IsPlaying());

    Node* copy = Instantiate(node);
    auto* copied = copy->GetComponent<AudioSource>();
    EXPECT_TRUE(copied->IsPlaying());  // plays on its own channel
    copied->Stop();
    EXPECT_TRUE(source->IsPlaying());

    Destroy(node);
    world.FlushDestroyed();
    EXPECT_EQ(device.Source(1), nullptr);
    EXPECT_NE(device.Source(2), nullptr);
}

TEST_F(AudioSourceTest, ASceneFileGivesItsClipByResourcePath) {
    TestSupport::TempFolder resources;
    // 16000 samples at 8000 a second give the 2 seconds expected below. The scene names the clip
    // without its extension.
    resources.Write("Galgame/Audio/BGM/theme.wav", TestSupport::WavBytes(8000, 1, 8, 16000));
    ResourceStore store({resources.Path()});
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    auto parsed = ParseSceneDescription(R"({"nodes": [{"name": "Music", "components": [{"type": "AudioSource",
        "clip": "Galgame/Audio/BGM/theme", "loop": true, "volume": 0.25, "playOnAwake": true}]}]})",
                                        "Audio.json");
    ASSERT_TRUE(parsed) << parsed.error();
    auto built = BuildScene(*parsed, registry, store);
    ASSERT_TRUE(built) << built.error();
    // Nothing calls Play here; playOnAwake starts the clip while the scene is built.
    auto sounding = device.SoundingNow();
    ASSERT_EQ(sounding.size(), 1u);
    EXPECT_EQ(sounding[0].clip->resourcePath, "Galgame/Audio/BGM/theme");
    EXPECT_FLOAT_EQ(sounding[0].clip->lengthSeconds, 2.0f);
    EXPECT_TRUE(sounding[0].loop);
    EXPECT_EQ(sounding[0].volume, 0.25f);
}
