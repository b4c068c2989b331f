#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Backend/Sdl/SdlLibraries.h"

struct Mix_Chunk;

namespace Engine::Sdl {

// Sound through SDL2_mixer. A source's clip and each of its one-shots sound on mixer channels of their
// own, all at the source's volume (times the one-shot's scale), so a volume change reaches whatever the
// source is sounding. Clips (OGG, WAV) are decoded once per file. Without a sound device the game plays
// silently: one warning, and the sources keep their state.
class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // True when no sound device could be opened.
    bool Silent() const { return !open; }

    SourceId CreateSource() override;
    void DestroySource(SourceId source) override;
    void Play(SourceId source, const AudioClipPtr& clip, bool loop, float volume) override;
    void PlayOneShot(SourceId source, const AudioClipPtr& clip, float volumeScale) override;
    void Stop(SourceId source) override;
    void SetVolume(SourceId source, float volume) override;
    bool IsPlaying(SourceId source) const override;

    // The mixer volumes (0..1) of the source's sounding channels, its clip first. For tests and tools.
    std::vector<float> SoundingVolumes(SourceId source) const;

private:
    struct Source {
        float volume = 1;
        bool loop = false;
        // What a silent device reports: the clip played, when, and for how long it would sound.
        bool playing = false;
        unsigned startTicks = 0;
        float lengthSeconds = 0;
    };
    struct Channel {
        SourceId owner = 0;  // the source that last played on it
        bool main = false;   // the source's own clip, not a one-shot
        float scale = 1;     // a one-shot's volume scale
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* Chunk(const AudioClipPtr& clip);
    int FreeChannel();
    int StartOnChannel(SourceId source, Mix_Chunk* chunk, bool main, bool loop, float scale);
    bool Sounding(int channel) const;
    void HaltChannels(SourceId source, bool mainOnly);

    SdlLibraries libraries;
    bool open = false;
    std::unordered_map<SourceId, Source> sources;
    std::vector<Channel> channels;
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    std::set<std::string> failedClips;
    SourceId nextSource = 1;
};

}  // namespace Engine::Sdl
