/*
 * Ties a component to one channel of a device: Awake opens it and OnDestroy closes it. Outside
 * that span `device` is null and playback calls do nothing.
 */
#include "Engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// NaN needs its own case because std::clamp would let it through.
float ClampVolume(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// `device` and `channel` keep their defaults, so destroying the copy cannot close the original's
// channel.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      volume(other.volume),
      playOnAwake(other.playOnAwake) {}

void AudioSource::Awake() {
    volume = ClampVolume(volume);
    // Kept for the channel's whole life, since the id means nothing to a device installed later.
    device = &AudioDevice::Current();
    channel = device->CreateSource();
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (!HasChannel()) return;
    device->DestroySource(channel);
    device = nullptr;
}

void AudioSource::SetClip(AudioClipPtr newClip) {
    clip = std::move(newClip);
}

void AudioSource::SetVolume(float value) {
    volume = ClampVolume(value);
    if (HasChannel()) device->SetVolume(channel, volume);
}

void AudioSource::Play() {
    if (!HasChannel() || clip == nullptr || !IsActiveAndEnabled()) return;
    device->Play(channel, clip, loop, volume);
}

void AudioSource::Stop() {
    if (HasChannel()) device->Stop(channel);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!HasChannel() || oneShot == nullptr || !IsActiveAndEnabled()) return;
    // The channel may not know the volume yet if Play has never run.
    device->SetVolume(channel, volume);
    device->PlayOneShot(channel, oneShot, ClampVolume(volumeScale));
}

bool AudioSource::IsPlaying() const {
    return HasChannel() && device->IsPlaying(channel);
}

}  // namespace Engine
