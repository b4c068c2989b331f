/*
 * Stands in for real sound with a table of sources and a list of plays. Whether something sounds
 * is worked out from `time` when asked, so a sound that runs out changes no state and its entry
 * stays until a later call removes it.
 */
#include "Engine/Audio/HeadlessAudioDevice.h"

namespace Engine {

AudioDevice::SourceId HeadlessAudioDevice::CreateSource() {
    // Ids rise and are not reused, so a destroyed source's id stays unknown and the map's order is
    // the order of creation.
    SourceId id = nextSource++;
    sources.emplace(id, SourceState{});
    return id;
}

void HeadlessAudioDevice::DestroySource(SourceId source) {
    sources.erase(source);
}

HeadlessAudioDevice::SourceState* HeadlessAudioDevice::Find(SourceId source) {
    auto found = sources.find(source);
    return found == sources.end() ? nullptr : &found->second;
}

const HeadlessAudioDevice::SourceState* HeadlessAudioDevice::Source(SourceId source) const {
    auto found = sources.find(source);
    return found == sources.end() ? nullptr : &found->second;
}

void HeadlessAudioDevice::Play(SourceId source, const AudioClipPtr& clip, bool loop, float volume) {
    SourceState* state = Find(source);
    if (state == nullptr) return;
    state->clip = clip;
    state->loop = loop;
    state->volume = volume;
    state->startTime = time;
    // A null clip silences the source's own clip but is not recorded as a play.
    if (clip) plays.push_back({source, clip, loop, false, volume, time});
}

void HeadlessAudioDevice::PlayOneShot(SourceId source, const AudioClipPtr& clip, float volumeScale) {
    SourceState* state = Find(source);
    if (state == nullptr || !clip) return;
    // Ended one-shots are dropped here, so the list does not grow with each effect played.
    std::erase_if(state->oneShots,
                  [&](const Sound& sound) { return !IsSounding(sound.clip, false, sound.startTime); });
    state->oneShots.push_back({clip, volumeScale, time});
    // The record fixes the volume of this moment: scale 0.5 at source volume 0.8 gives 0.4. The
    // state above keeps the bare scale, so later volume changes still apply.
    plays.push_back({source, clip, false, true, volumeScale * state->volume, time});
}

void HeadlessAudioDevice::Stop(SourceId source) {
    SourceState* state = Find(source);
    if (state == nullptr) return;
    state->clip = nullptr;
    state->oneShots.clear();
}

void HeadlessAudioDevice::SetVolume(SourceId source, float volume) {
    if (SourceState* state = Find(source)) state->volume = volume;
}

bool HeadlessAudioDevice::IsSounding(const AudioClipPtr& clip, bool loop, double startTime) const {
    if (!clip) return false;
    if (loop || clip->lengthSeconds <= 0) return true;
    // The end is exclusive: a 2 s clip started at 1 sounds at 2.9 and is over at 3.
    return time < startTime + clip->lengthSeconds;
}

bool HeadlessAudioDevice::IsPlaying(SourceId source) const {
    const SourceState* state = Source(source);
    return state != nullptr && IsSounding(state->clip, state->loop, state->startTime);
}

std::vector<HeadlessAudioDevice::Sounding> HeadlessAudioDevice::SoundingNow() const {
    std::vector<Sounding> result;
    for (const auto& [id, state] : sources) {
        if (IsSounding(state.clip, state.loop, state.startTime))
            result.push_back({id, state.clip, state.loop, state.volume});
        for (const Sound& sound : state.oneShots) {
            if (IsSounding(sound.clip, false, sound.startTime))
                result.push_back({id, sound.clip, false, sound.volumeScale * state.volume});
        }
    }
    return result;
}

}  // namespace Engine
