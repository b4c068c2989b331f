#pragma once

#include "Engine/Core/ScopedCurrent.h"
#include "Engine/Resources/AudioClip.h"

namespace Engine {

// Where audio sources play. Each source is one channel: a clip that may loop, a volume, and one-shots
// layered on top. The backend mixes real sound; headless runs record what plays.
class AudioDevice {
public:
    using SourceId = int;

    virtual ~AudioDevice() = default;
    virtual SourceId CreateSource() = 0;
    virtual void DestroySource(SourceId source) = 0;
    virtual void Play(SourceId source, const AudioClipPtr& clip, bool loop, float volume) = 0;
    // Plays `clip` once over whatever the source plays, at `volumeScale` times the source's volume (which
    // keeps applying to it while it sounds).
    virtual void PlayOneShot(SourceId source, const AudioClipPtr& clip, float volumeScale) = 0;
    // Ends the source's clip and its one-shots.
    virtual void Stop(SourceId source) = 0;
    virtual void SetVolume(SourceId source, float volume) = 0;
    // Whether the source's own clip sounds (one-shots do not count).
    virtual bool IsPlaying(SourceId source) const = 0;

    // The device sources play on now: the one installed with ScopedCurrent, or else a headless recording
    // device.
    static AudioDevice& Current();
};

}  // namespace Engine
