#pragma once

#include <tuple>

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/RecordJson.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/ComponentOperations.h"

namespace Engine {

// Plays sound on the node's own channel of the current audio device: an assigned clip, looping or not, at
// a volume in 0..1, with one-shots layered on top. Plain stereo: sources have no position.
// The channel is made when the component wakes and closed when it is destroyed; disabling the component
// stops what it plays.
class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);  // the copy gets its own channel

    const AudioClipPtr& Clip() const { return clip; }
    // Assigning a clip neither plays it nor stops what sounds.
    void SetClip(AudioClipPtr newClip);
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    float Volume() const { return volume; }
    // Clamped to 0..1; applies at once, also to what is sounding.
    void SetVolume(float value);
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

    // Plays the assigned clip from its start (nothing without a clip, or while not active and enabled).
    void Play();
    void Stop();
    // Plays `oneShot` once over whatever sounds, at `volumeScale` times the source's volume.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    // Whether the assigned clip sounds (one-shots do not count).
    bool IsPlaying() const;

    static constexpr auto Fields() {
        return std::tuple{Field("clip", &AudioSource::clip), Field("loop", &AudioSource::loop),
                          Field("volume", &AudioSource::volume),
                          Field("playOnAwake", &AudioSource::playOnAwake)};
    }
    static constexpr auto Operations() {
        return std::tuple{Operation("Play", &AudioSource::Play), Operation("Stop", &AudioSource::Stop)};
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool HasChannel() const { return device != nullptr; }

    AudioClipPtr clip;
    bool loop = false;
    float volume = 1;
    bool playOnAwake = false;
    AudioDevice* device = nullptr;
    AudioDevice::SourceId channel = 0;
};

}  // namespace Engine
