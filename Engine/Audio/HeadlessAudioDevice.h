#pragma once

#include <map>
#include <vector>

#include "Engine/Audio/AudioDevice.h"

namespace Engine {

// An audio device that plays nothing and records everything: what each source holds, and every play and
// one-shot with the simulated time it started at. Tests and the headless driver read it.
//
// Time is whatever SetTime last said. A sound that does not loop ends when the time passes its length;
// one of unknown length (0) sounds until its source stops. Stop ends a source's clip and its one-shots.
class HeadlessAudioDevice : public AudioDevice {
public:
    struct Sound {
        AudioClipPtr clip;
        float volumeScale = 1;
        double startTime = 0;
    };

    struct SourceState {
        AudioClipPtr clip;  // the clip last played, nullptr after Stop
        bool loop = false;
        float volume = 1;
        double startTime = 0;
        std::vector<Sound> oneShots;  // started and not stopped; some may have ended by now
    };

    struct PlayRecord {
        SourceId source = 0;
        AudioClipPtr clip;
        bool loop = false;
        bool oneShot = false;
        float volume = 1;  // a one-shot's: its scale times the source's volume then
        double time = 0;
    };

    // A sound that is sounding now, as the headless snapshot lists it.
    struct Sounding {
        SourceId source = 0;
        AudioClipPtr clip;
        bool loop = false;
        float volume = 1;
    };

    SourceId CreateSource() override;
    void DestroySource(SourceId source) override;
    void Play(SourceId source, const AudioClipPtr& clip, bool loop, float volume) override;
    void PlayOneShot(SourceId source, const AudioClipPtr& clip, float volumeScale) override;
    void Stop(SourceId source) override;
    void SetVolume(SourceId source, float volume) override;
    bool IsPlaying(SourceId source) const override;

    void SetTime(double seconds) { time = seconds; }
    double Time() const { return time; }

    // nullptr for a source that was never made or is destroyed.
    const SourceState* Source(SourceId source) const;

    // Every Play and PlayOneShot so far, in call order.
    const std::vector<PlayRecord>& Plays() const { return plays; }

    // The sounds sounding now, by source in creation order, each source's clip before its one-shots.
    std::vector<Sounding> SoundingNow() const;

    // Forgets the recorded plays (sources stay).
    void ClearPlays() { plays.clear(); }

private:
    bool IsSounding(const AudioClipPtr& clip, bool loop, double startTime) const;
    SourceState* Find(SourceId source);

    std::map<SourceId, SourceState> sources;
    std::vector<PlayRecord> plays;
    SourceId nextSource = 1;
    double time = 0;
};

}  // namespace Engine
