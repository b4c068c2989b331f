/*
 * Runs the audio service against a headless device that records what it is asked to play, so
 * looping music, overlapping one-shots and the time-limited page turn can be checked without sound
 * hardware. The fixture installs a resource store, a settings store and the device before it
 * creates the service's node in a world. The world's clock drives everything: Step advances it
 * frame by frame and copies its time to the device, whose sounding clips are then compared with
 * the service's two sources. Initialize is left to the tests, since one of them checks the service
 * without it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataManager/DataManager.h"
#include "Engine/Audio/HeadlessAudioDevice.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/SettingsStore.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/World.h"
#include "Galgame/Runtime/Audio/GalgameAudioService.h"
#include "Support/MediaFiles.h"
#include "Support/TempFolder.h"

using namespace GalgameFramework;

namespace {

// The timing tests step to one frame before a limit and then one frame more, so they rely on this
// length.
constexpr double Frame = 1.0 / 60.0;

class GalgameAudioServiceTest : public ::testing::Test {
protected:
    GalgameAudioServiceTest() {
        // Two-second clips, so a one-shot still sounds within the few seconds a test covers.
        for (const char* file :
             {"Galgame/Audio/BGM/theme.wav", "Galgame/Audio/BGM/rain.wav", "Galgame/Audio/SFX/page_turn.wav",
              "Galgame/Audio/SFX/impact.wav", "Galgame/Audio/SFX/brake.wav"}) {
            // 16000 samples at 8000 a second give the two seconds.
            resources.Write(file, TestSupport::WavBytes(8000, 1, 8, 16000));
        }
        service = Engine::Node::Create("Audio")->AddComponent<GalgameAudioService>();
        world.Step(Frame);
    }

    void Initialize() { service->Initialize(GalgameConfig::CreateRuntimeDefault()); }

    // Steps whole frames for at least `seconds`, keeping the device's time with the world's.
    void Step(double seconds) {
        // The small allowance absorbs rounding: many additions of 1/60 can leave the clock a hair
        // below the target, and the loop would then run one frame too many. Step(0.5) is 30
        // frames.
        const double end = world.GetClock().Time() + seconds - 1e-9;
        while (world.GetClock().Time() < end) {
            world.Step(Frame);
            device.SetTime(world.GetClock().Time());
        }
    }

    // Gives the resource paths of the sounds the device counts as playing at its present time, in
    // the device's order, so that tests can compare whole lists.
    std::vector<std::string> Sounding() const {
        std::vector<std::string> names;
        for (const auto& sound : device.SoundingNow()) names.push_back(sound.clip->resourcePath);
        return names;
    }

    // The order of these members matters. Each scope installs the object declared above it, and
    // the world comes after them all so that it is destroyed first, while the stores and the
    // device are still installed.
    TestSupport::TempFolder folder;
    TestSupport::TempFolder resources;
    Engine::ResourceStore store{{resources.Path()}};
    Engine::ScopedCurrent<Engine::ResourceStore> scope{store};
    Engine::SettingsStore settings{folder.Path() / "settings.json"};
    Engine::ScopedCurrent<Engine::SettingsStore> installedSettings{settings};
    Engine::HeadlessAudioDevice device;
    Engine::ScopedCurrent<Engine::AudioDevice> installedDevice{device};
    Engine::LogCapture log;
    Engine::World world;
    // Belongs to its node in the world; once that node is destroyed and flushed, this pointer must
    // not be used.
    GalgameAudioService* service = nullptr;
};

}  // namespace

TEST_F(GalgameAudioServiceTest, MusicLoopsAndTheSameKeyNeverRestartsIt) {
    Initialize();
    service->PlayBgm("theme");
    Step(0.5);
    service->PlayBgm("theme");
    // Two requests but one recorded play: the key was already the current one.
    ASSERT_EQ(device.Plays().size(), 1u);
    EXPECT_EQ(device.Plays()[0].clip->resourcePath, "Galgame/Audio/BGM/theme");
    EXPECT_TRUE(device.Plays()[0].loop);
    EXPECT_EQ(service->CurrentBgmKey(), "theme");
    Step(5);  // longer than the clip: it loops
    EXPECT_EQ(Sounding(), std::vector<std::string>{"Galgame/Audio/BGM/theme"});

    // Stopping also lets go of the key and the clip, which is why the next request for the same
    // key starts a second play instead of being ignored.
    service->StopBgm();
    EXPECT_EQ(service->CurrentBgmKey(), "");
    EXPECT_EQ(service->bgmSource->Clip(), nullptr);
    EXPECT_TRUE(Sounding().empty());
    service->PlayBgm("theme");
    EXPECT_EQ(device.Plays().size(), 2u);

    service->PlayBgm("rain");
    EXPECT_EQ(Sounding(), std::vector<std::string>{"Galgame/Audio/BGM/rain"});
    // A blank key neither stops the music nor counts as a missing clip, as the empty log shows.
    service->PlayBgm("  ");
    service->PlayBgm("");
    EXPECT_EQ(service->CurrentBgmKey(), "rain");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GalgameAudioServiceTest, AMissingMusicClipWarnsOnceAndLeavesTheMusicAsItWas) {
    Initialize();
    service->PlayBgm("theme");
    service->PlayBgm("nocturne");
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              std::vector<std::string>{"Missing galgame audio Resources/Galgame/Audio/BGM/nocturne."});
    // The failed request must not become the current key, otherwise asking for "theme" again would
    // restart music that is still playing.
    EXPECT_EQ(service->CurrentBgmKey(), "theme");
    EXPECT_EQ(Sounding(), std::vector<std::string>{"Galgame/Audio/BGM/theme"});
    service->PlayBgm("theme");
    EXPECT_EQ(device.Plays().size(), 1u);
}

TEST_F(GalgameAudioServiceTest, StopBgmWorksBeforeInitialize) {
    service->StopBgm();
    // Both sources have to exist without Initialize, and as two components, since music and
    // effects are stopped and set apart from each other.
    ASSERT_TRUE(service->bgmSource);
    ASSERT_TRUE(service->sfxSource);
    EXPECT_NE(service->bgmSource.Get(), service->sfxSource.Get());
    EXPECT_FALSE(service->sfxSource->Loop());
    EXPECT_EQ(service->bgmSource->Volume(), 0.8f);
}

TEST_F(GalgameAudioServiceTest, EffectsOverlapAsOneShots) {
    Initialize();
    service->PlaySfx("impact");
    Step(0.5);
    service->PlaySfx("brake");
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"Galgame/Audio/SFX/impact", "Galgame/Audio/SFX/brake"}));
    ASSERT_EQ(device.Plays().size(), 2u);
    EXPECT_TRUE(device.Plays()[0].oneShot);
    EXPECT_TRUE(device.Plays()[1].oneShot);
    // A one-shot does not become the source's clip, so a second can overlap it: impact lasts from
    // 0 to 2 seconds and still sounds when brake starts at 0.5.
    EXPECT_EQ(service->sfxSource->Clip(), nullptr);

    service->PlaySfx("missing_sfx");
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              std::vector<std::string>{"Missing galgame audio Resources/Galgame/Audio/SFX/missing_sfx."});
    EXPECT_EQ(Sounding().size(), 2u);
}

TEST_F(GalgameAudioServiceTest, APageTurnIsCutAfterItsLongestTime) {
    Initialize();
    service->PlaySfx("page_turn");
    Step(0.5);
    service->PlaySfx("page_turn");  // cuts the first and starts the clock again
    ASSERT_EQ(device.Plays().size(), 2u);
    // The page turn is no one-shot but the source's own clip, which lets the service stop it.
    EXPECT_FALSE(device.Plays()[1].oneShot);
    EXPECT_EQ(Sounding(), std::vector<std::string>{"Galgame/Audio/SFX/page_turn"});

    // The limit runs for 1.1 seconds from the second start. One frame short of it the clip is
    // still set, and the next frame clears it, well before the two seconds of the clip are over.
    Step(1.1 - Frame);
    EXPECT_EQ(service->sfxSource->Clip()->resourcePath, "Galgame/Audio/SFX/page_turn");
    EXPECT_TRUE(service->IsManagedSfxPending());
    Step(Frame);
    EXPECT_EQ(service->sfxSource->Clip(), nullptr);
    EXPECT_TRUE(Sounding().empty());
    EXPECT_FALSE(service->IsManagedSfxPending());
}

TEST_F(GalgameAudioServiceTest, AnyOtherEffectCutsAPageTurnAtOnce) {
    Initialize();
    service->PlaySfx("page_turn");
    Step(0.2);
    service->PlaySfx("impact");
    EXPECT_EQ(Sounding(), std::vector<std::string>{"Galgame/Audio/SFX/impact"});
    EXPECT_FALSE(service->IsManagedSfxPending());
    // Passes the page turn's limit of 1.1 seconds, so a stop left over from it would have come
    // due.
    Step(2);
    EXPECT_EQ(device.Plays().size(), 2u);  // the cancelled stop never fires into a later sound
}

TEST_F(GalgameAudioServiceTest, ThePageTurnIsRecognisedByItsTrimmedKeyIgnoringCase) {
    struct Case {
        const char* key;
        bool managed;
    };
    // U+3000 is the ideographic space, so trimming covers more than ASCII blanks. A blank inside
    // the key is kept and makes it another key.
    for (Case c : {Case{"page_turn", true}, Case{"PAGE_Turn", true}, Case{" page_turn\u3000", true},
                   Case{"", false}, Case{"page_turn2", false}, Case{"page turn", false}}) {
        EXPECT_EQ(GalgameAudioService::IsManagedShortSfx(c.key), c.managed) << c.key;
    }

    // Written in capitals the key is still the managed page turn (the clip is looked up as written).
    resources.Write("Galgame/Audio/SFX/PAGE_TURN.wav", TestSupport::WavBytes(8000, 1, 8, 16000));
    Initialize();
    service->PlaySfx("PAGE_TURN");
    EXPECT_TRUE(service->IsManagedSfxPending());
    EXPECT_EQ(service->sfxSource->Clip()->resourcePath, "Galgame/Audio/SFX/PAGE_TURN");
}

// Recognising the page turn trims the key, but looking up the clip does not: the padded key counts
// as a page turn and still names no file, so nothing plays and no stop is scheduled.
TEST_F(GalgameAudioServiceTest, APageTurnWithBlanksIsLookedUpWithThem) {
    Initialize();
    service->PlaySfx(" page_turn ");
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              std::vector<std::string>{"Missing galgame audio Resources/Galgame/Audio/SFX/ page_turn ."});
    EXPECT_TRUE(device.Plays().empty());
    EXPECT_FALSE(service->IsManagedSfxPending());
}

TEST_F(GalgameAudioServiceTest, APageTurnSoundsAtLeastATenthOfASecond) {
    Initialize();
    // A limit of 0 is raised to 0.1 seconds, which is 6 frames: the clip is still set after 5 and
    // gone after the sixth.
    service->pageTurnMaxSeconds = 0;
    service->PlaySfx("page_turn");
    Step(0.1 - Frame);
    EXPECT_NE(service->sfxSource->Clip(), nullptr);
    Step(Frame);
    EXPECT_EQ(service->sfxSource->Clip(), nullptr);
}

TEST_F(GalgameAudioServiceTest, VolumesFollowTheSettingsWhileSounding) {
    // Set before Initialize, so the first checks show the stored values being read and the later
    // ones show the change handlers at work.
    DataManager::Instance().SetSoundVolume(0.5f);
    DataManager::Instance().SetSfxVolume(0.4f);
    Initialize();
    EXPECT_EQ(service->bgmSource->Volume(), 0.5f);
    EXPECT_EQ(service->sfxSource->Volume(), 0.4f);

    service->PlayBgm("theme");
    service->PlaySfx("page_turn");
    DataManager::Instance().SetSfxVolume(0.9f);
    DataManager::Instance().SetSoundVolume(0);
    const auto sounding = device.SoundingNow();
    ASSERT_EQ(sounding.size(), 2u);
    EXPECT_EQ(sounding[0].volume, 0);  // silenced, still playing
    EXPECT_EQ(sounding[1].volume, 0.9f);
    EXPECT_TRUE(service->bgmSource->IsPlaying());

    Initialize();  // binding twice does not double the handlers
    EXPECT_EQ(DataManager::Instance().SoundVolumeChanged.ListenerCount(), 1u);
    Engine::Destroy(&service->GetNode());
    // Destroy takes effect at the flush. The settings object outlives the service, so a handler
    // left on it would call into a destroyed component at the next volume change.
    world.FlushDestroyed();
    EXPECT_EQ(DataManager::Instance().SoundVolumeChanged.ListenerCount(), 0u);
    EXPECT_EQ(DataManager::Instance().SfxVolumeChanged.ListenerCount(), 0u);
}
