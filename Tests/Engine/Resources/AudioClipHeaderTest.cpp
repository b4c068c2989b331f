/*
 * Checks that the length of a sound is worked out from its WAV or Ogg Vorbis data, and that
 * content without a usable length gives zero.
 */
#include <gtest/gtest.h>

#include "Engine/Resources/AudioClipHeader.h"
#include "Support/MediaFiles.h"
#include "Support/TempFolder.h"

using namespace Engine;

TEST(AudioClipHeaderTest, LengthFromWavAndOggHeadersElseZero) {
    struct Case {
        const char* name;
        std::string bytes;
        float seconds;
    };
    std::string wav = TestSupport::WavBytes(8000, 2, 16, 12000);
    std::string ogg = TestSupport::OggVorbisBytes(44100, 44100 * 3 / 2);
    std::string oggWithGarbageTail = ogg + std::string(100, '\x07');
    // 12000 frames at 8000 a second are 1.5 seconds. A frame takes 4 bytes, so cutting 16000 bytes
    // removes 4000 frames and leaves 1.0: the bytes present count, not the declared size.
    const Case cases[] = {
        {"wav", wav, 1.5f},
        {"wav whose data is cut short", wav.substr(0, wav.size() - 8000 * 4 / 2), 1.0f},
        {"wav without a format chunk", "RIFF\x04\x00\x00\x00WAVEdata\x10\x00\x00\x00", 0},
        {"ogg vorbis", ogg, 1.5f},
        {"ogg with bytes after the last page", oggWithGarbageTail, 1.5f},
        {"ogg with only its first page", ogg.substr(0, 58), 0},
        {"neither", "ID3\x03\x00\x00\x00\x00\x00\x00\x00\x00", 0},
        {"empty", "", 0},
    };
    TestSupport::TempFolder folder;
    for (const Case& c : cases) {
        EXPECT_NEAR(ReadAudioLengthSeconds(folder.Write("clip", c.bytes)), c.seconds, 1e-4) << c.name;
    }
}
