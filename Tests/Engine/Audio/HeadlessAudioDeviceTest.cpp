/*
 * Tests the headless device directly, without components, by moving its clock with SetTime and
 * asking what still sounds. Sources are handles from CreateSource, each with one main clip and any
 * one-shots layered over it. Plays keeps the history of accepted starts, while SoundingNow and
 * IsPlaying depend on the current time.
 */
#include <gtest/gtest.h>

#include "Engine/Audio/HeadlessAudioDevice.h"

using namespace Engine;

namespace {

AudioClipPtr Clip(const char* name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->resourcePath = name;
    clip->name = name;
    clip->lengthSeconds = seconds;
    return clip;
}

}  // namespace

TEST(HeadlessAudioDeviceTest, ClipsSoundUntilTheirEndUnlessLoopedOrStopped) {
    HeadlessAudioDevice device;
    auto music = device.CreateSource();
    auto effects = device.CreateSource();
    auto theme = Clip("theme", 2);
    auto page = Clip("page_turn", 0.5f);
    auto unknown = Clip("unknown", 0);

    device.Play(music, theme, true, 0.8f);
    device.Play(effects, page, false, 1);
    // The end is exclusive: a 0.5 second clip started at 0 sounds at 0.49 and is over at exactly
    // 0.5.
    device.SetTime(0.49);
    EXPECT_TRUE(device.IsPlaying(effects));
    device.SetTime(0.5);
    EXPECT_FALSE(device.IsPlaying(effects));
    device.SetTime(100);
    EXPECT_TRUE(device.IsPlaying(music));
    device.Play(effects, unknown, false, 1);
    device.SetTime(1000);
    EXPECT_TRUE(device.IsPlaying(effects));  // length unknown: until stopped
    device.Stop(effects);
    EXPECT_FALSE(device.IsPlaying(effects));
    EXPECT_EQ(device.Source(effects)->clip, nullptr);

    // Zero volume silences a source without stopping it.
    device.SetVolume(music, 0);
    EXPECT_TRUE(device.IsPlaying(music));
    EXPECT_EQ(device.Source(music)->volume, 0);

    device.DestroySource(music);
    EXPECT_FALSE(device.IsPlaying(music));
    EXPECT_EQ(device.Source(music), nullptr);
    device.Play(music, theme, true, 1);  // a destroyed source takes nothing
    // The three are theme, page_turn and unknown; the refused call leaves no record.
    EXPECT_EQ(device.Plays().size(), 3u);
}

TEST(HeadlessAudioDeviceTest, OneShotsLayerOverTheClipAndAreRecordedWithTheirTime) {
    HeadlessAudioDevice device;
    auto effects = device.CreateSource();
    auto hum = Clip("hum", 0);
    auto brake = Clip("brake", 1);
    auto impact = Clip("impact", 3);

    device.Play(effects, hum, true, 0.5f);
    device.SetTime(2);
    device.PlayOneShot(effects, brake, 1);
    device.SetTime(2.5);
    device.PlayOneShot(effects, impact, 0.5f);
    // Playing is tracked per source, so a new one is idle while another sounds.
    EXPECT_FALSE(device.IsPlaying(device.CreateSource()));

    auto sounding = device.SoundingNow();
    ASSERT_EQ(sounding.size(), 3u);
    EXPECT_EQ(sounding[0].clip, hum);
    EXPECT_TRUE(sounding[0].loop);
    EXPECT_EQ(sounding[1].clip, brake);
    EXPECT_EQ(sounding[2].clip, impact);
    EXPECT_FLOAT_EQ(sounding[2].volume, 0.25f);

    device.SetVolume(effects, 1);  // the source's volume applies to one-shots that sound
    // The impact, started at 2.5 and 3 seconds long, lasts until 5.5.
    device.SetTime(3.1);
    sounding = device.SoundingNow();
    ASSERT_EQ(sounding.size(), 2u);  // brake ended at 3
    EXPECT_EQ(sounding[1].clip, impact);
    EXPECT_FLOAT_EQ(sounding[1].volume, 0.5f);

    const auto& plays = device.Plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_DOUBLE_EQ(plays[1].time, 2);
    EXPECT_DOUBLE_EQ(plays[2].time, 2.5);
    // History keeps the volume at the start, 0.5 × 0.5, although the same one-shot now sounds at
    // 0.5.
    EXPECT_FLOAT_EQ(plays[2].volume, 0.25f);

    // Stop ends the one-shots along with the looping clip.
    device.Stop(effects);
    EXPECT_TRUE(device.SoundingNow().empty());
}
