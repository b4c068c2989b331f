/*
 * Checks how the SDL audio device mixes a source's clip with its one-shots, and how it behaves
 * when a clip or the sound device itself fails. The fixture selects SDL's dummy driver before a
 * test body runs, so no sound hardware is needed. Tests create sources, start clips written to a
 * temporary folder, and read back the volumes of what is sounding at that moment. Failures are
 * observed through captured log messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include "Engine/Backend/Sdl/SdlAudioDevice.h"
#include "Engine/Core/Log.h"
#include "Support/MediaFiles.h"
#include "Support/TempFolder.h"

using namespace Engine;
using namespace Engine::Sdl;

namespace {

// Sets the SDL audio driver for the test's lifetime.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        // The value is copied because the pointer from getenv may not survive the setenv below. An
        // empty optional records that the variable was not set.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    // Guards nest: the inner one ends first and puts back the outer one's value, then the outer
    // one restores what was there before the test.
    ~ScopedAudioDriver() {
        if (previous) {
            setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    std::optional<std::string> previous;
};

// A device created in a test body is destroyed before these members, so it is gone before the
// driver variable is restored and the folder with its clips goes away.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    // Two seconds of silence: long enough to be sounding throughout a test.
    AudioClipPtr Clip(const std::string& name) {
        auto clip = std::make_shared<AudioClip>();
        clip->resourcePath = "Galgame/Audio/SFX/" + name;
        clip->name = name;
        // 44100 samples at 22050 per second make the 2 seconds given as the length below.
        clip->file = folder.Write(name + ".wav", TestSupport::WavBytes(22050, 1, 16, 44100));
        clip->lengthSeconds = 2;
        return clip;
    }

    // Allows exact comparison of volumes that come back slightly off: 0.398 and 0.4 both become
    // 0.4.
    static std::vector<float> Rounded(std::vector<float> volumes) {
        for (float& v : volumes) v = std::round(v * 100) / 100;
        return volumes;
    }

    ScopedAudioDriver driver{"dummy"};
    TestSupport::TempFolder folder;
};

}  // namespace

TEST_F(SdlAudioDeviceTest, ASourcesClipAndOneShotsSoundTogetherAtItsVolume) {
    SdlAudioDevice device;
    ASSERT_FALSE(device.Silent());
    const auto music = device.CreateSource();
    const auto effects = device.CreateSource();
    device.Play(music, Clip("bgm"), true, 0.8f);
    device.PlayOneShot(music, Clip("brake"), 0.5f);
    device.PlayOneShot(music, Clip("impact"), 0.5f);
    device.PlayOneShot(effects, Clip("brake"), 1);
    EXPECT_TRUE(device.IsPlaying(music));
    EXPECT_FALSE(device.IsPlaying(effects));  // one-shots are not the source's clip
    // The clip comes first at the source's volume, then each one-shot at volume times scale: 0.8 ×
    // 0.5 = 0.4.
    EXPECT_EQ(Rounded(device.SoundingVolumes(music)), (std::vector<float>{0.8f, 0.4f, 0.4f}));

    // A volume change reaches what sounds, the one-shots keeping their scale.
    device.SetVolume(music, 0.5f);
    EXPECT_EQ(Rounded(device.SoundingVolumes(music)), (std::vector<float>{0.5f, 0.25f, 0.25f}));
    EXPECT_EQ(Rounded(device.SoundingVolumes(effects)), (std::vector<float>{1}));

    // Playing another clip replaces the source's clip and leaves its one-shots.
    device.Play(music, Clip("bgm_night"), true, 0.5f);
    // One clip and two one-shots make 3; a clip added instead of replaced would give 4.
    EXPECT_EQ(device.SoundingVolumes(music).size(), 3u);

    // Stop ends the clip and the one-shots of that source only.
    device.Stop(music);
    EXPECT_FALSE(device.IsPlaying(music));
    EXPECT_TRUE(device.SoundingVolumes(music).empty());
    EXPECT_EQ(device.SoundingVolumes(effects).size(), 1u);
    device.DestroySource(effects);
    EXPECT_TRUE(device.SoundingVolumes(effects).empty());
}

TEST_F(SdlAudioDeviceTest, ManyOneShotsAtOnceAllSound) {
    SdlAudioDevice device;
    const auto effects = device.CreateSource();
    const AudioClipPtr clip = Clip("page_turn");
    for (int i = 0; i < 70; ++i) device.PlayOneShot(effects, clip, 1);
    EXPECT_EQ(device.SoundingVolumes(effects).size(), 70u);
}

TEST_F(SdlAudioDeviceTest, AClipThatDoesNotDecodeWarnsOnceAndStaysSilent) {
    SdlAudioDevice device;
    const auto effects = device.CreateSource();
    auto broken = std::make_shared<AudioClip>();
    broken->resourcePath = "Galgame/Audio/SFX/broken";
    // The file exists and begins with the Ogg marker, so it is the decoding that fails, not the
    // opening of a missing file.
    broken->file = folder.Write("broken.ogg", "OggS but not really");
    LogCapture log;
    device.Play(effects, broken, false, 1);
    // The second attempt takes the other way of playing, yet the total stays at one warning for
    // the clip.
    device.PlayOneShot(effects, broken, 1);
    EXPECT_FALSE(device.IsPlaying(effects));
    EXPECT_TRUE(device.SoundingVolumes(effects).empty());
    const auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("broken.ogg"), std::string::npos) << warnings[0];
}

TEST_F(SdlAudioDeviceTest, WithoutASoundDeviceTheGamePlaysSilently) {
    // Overrides the fixture's dummy driver and has to come before the device, which opens its
    // output on construction.
    ScopedAudioDriver none("no-such-driver");
    LogCapture log;
    SdlAudioDevice device;
    EXPECT_TRUE(device.Silent());
    ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    const auto music = device.CreateSource();
    device.Play(music, Clip("bgm"), true, 1);
    device.PlayOneShot(music, Clip("brake"), 1);
    device.SetVolume(music, 0.3f);
    // The playing state is kept even without output: a looping clip counts as playing until it is
    // stopped.
    EXPECT_TRUE(device.IsPlaying(music));
    device.Stop(music);
    EXPECT_FALSE(device.IsPlaying(music));
    EXPECT_EQ(log.Entries().size(), 1u);  // no further messages for each sound
}
