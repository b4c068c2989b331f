/*
 * Maps sources, known by number, onto mixer channels. Starting a sound looks up its decoded chunk,
 * takes a free channel and records there who owns it, so later stops, volume changes and queries
 * find a source's sounds by scanning the channel records. The records run parallel to the mixer's
 * channels, index for index, and must grow together with them. When the device did not open, no
 * chunk is handed out and no channel starts; playing state then comes from the clock and the
 * clip's length.
 */
#include "Engine/Backend/Sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Utf8Path.h"

namespace Engine::Sdl {
namespace {

constexpr int InitialChannels = 32;

// Scales 0..1 to the mixer's 0..128, so 0.5 becomes 64; values outside the range are clamped.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// Each failure undoes what was started before it, so the destructor has nothing to close unless
// open is true.
SdlAudioDevice::SdlAudioDevice() {
    std::string error;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
    } else if (SDL_GetNumAudioDevices(0) == 0) {
        // The driver knows there is nothing to play on; opening would only fail noisily.
        error = Format("{0} finds no output device", SDL_GetCurrentAudioDriver());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
            open = true;
            Mix_AllocateChannels(InitialChannels);
            channels.resize(InitialChannels);
        } else {
            error = Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!open) Log::Warning(Format("No sound device ({0}); the game plays without sound.", error));
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open) return;
    // Silences every channel before the chunks they play from are freed.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks) {
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDevice::SourceId SdlAudioDevice::CreateSource() {
    // Ids count up from 1 and are not reused, which leaves 0 to mean a channel without an owner.
    const SourceId id = nextSource++;
    sources.emplace(id, Source{});
    return id;
}

void SdlAudioDevice::DestroySource(SourceId source) {
    // Clears the channel records before the source goes, so none still names it as owner.
    HaltChannels(source, false);
    sources.erase(source);
}

Mix_Chunk* SdlAudioDevice::Chunk(const AudioClipPtr& clip) {
    if (!clip || !open) return nullptr;
    const std::string file = Utf8FromPath(clip->file);
    if (auto found = chunks.find(file); found != chunks.end()) return found->second;
    Mix_Chunk* chunk = file.empty() ? nullptr : Mix_LoadWAV(file.c_str());
    if (chunk == nullptr && failedClips.insert(file.empty() ? clip->resourcePath : file).second) {
        Log::Warning(Format("Could not decode sound {0}: {1}. It stays silent.",
                            file.empty() ? clip->resourcePath : file,
                            file.empty() ? "no file" : Mix_GetError()));
    }
    // A null is stored as well, so a file that failed to decode is not tried again at each play.
    chunks.emplace(file, chunk);
    return chunk;
}

bool SdlAudioDevice::Sounding(int channel) const {
    return open && Mix_Playing(channel) != 0;
}

// Takes the first silent channel. When all are busy it doubles the count and returns the first new
// one: with 32 busy there are 64, and the result is 32. Growing may move the records, so
// references to them must be taken after this call.
int SdlAudioDevice::FreeChannel() {
    for (int channel = 0; channel < static_cast<int>(channels.size()); ++channel) {
        if (!Sounding(channel)) return channel;
    }
    const int first = static_cast<int>(channels.size());
    channels.resize(channels.size() * 2);
    Mix_AllocateChannels(static_cast<int>(channels.size()));
    return first;
}

int SdlAudioDevice::StartOnChannel(SourceId source, Mix_Chunk* chunk, bool main, bool loop, float scale) {
    const int channel = FreeChannel();
    Channel& state = channels[channel];
    state = Channel{source, main, scale, chunk};
    // The volume is set before the sound starts, so it never begins at a channel's old volume.
    Mix_Volume(channel, MixerVolume(sources[source].volume * scale));
    // A loop count of -1 repeats until halted and 0 plays once. If the start fails, the record is
    // cleared so the channel does not appear owned.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        state = Channel{};
        return -1;
    }
    return channel;
}

// Also clears records of sounds that have already ended, since those keep their owner until the
// channel is reused or halted here.
void SdlAudioDevice::HaltChannels(SourceId source, bool mainOnly) {
    for (int channel = 0; channel < static_cast<int>(channels.size()); ++channel) {
        Channel& state = channels[channel];
        if (state.owner != source || (mainOnly && !state.main)) continue;
        if (Sounding(channel)) Mix_HaltChannel(channel);
        state = Channel{};
    }
}

void SdlAudioDevice::Play(SourceId source, const AudioClipPtr& clip, bool loop, float volume) {
    auto found = sources.find(source);
    if (found == sources.end()) return;
    // Ends only the source's previous main clip; its one-shots play on.
    HaltChannels(source, true);
    found->second.volume = std::clamp(volume, 0.0f, 1.0f);
    found->second.loop = loop;
    found->second.playing = clip != nullptr;
    // Start time and length are noted even if no channel starts, because a silent device answers
    // IsPlaying from them.
    found->second.startTicks = SDL_GetTicks();
    found->second.lengthSeconds = clip != nullptr ? clip->lengthSeconds : 0;
    if (Mix_Chunk* chunk = Chunk(clip)) StartOnChannel(source, chunk, true, loop, 1);
}

void SdlAudioDevice::PlayOneShot(SourceId source, const AudioClipPtr& clip, float volumeScale) {
    if (!sources.contains(source)) return;
    // The scale may exceed 1, as only the product with the source's volume is capped: 0.5 times
    // 1.5 plays at 0.75, mixer volume 96.
    if (Mix_Chunk* chunk = Chunk(clip))
        StartOnChannel(source, chunk, false, false, std::max(volumeScale, 0.0f));
}

void SdlAudioDevice::Stop(SourceId source) {
    auto found = sources.find(source);
    if (found == sources.end()) return;
    found->second.playing = false;
    HaltChannels(source, false);
}

void SdlAudioDevice::SetVolume(SourceId source, float volume) {
    auto found = sources.find(source);
    if (found == sources.end()) return;
    found->second.volume = std::clamp(volume, 0.0f, 1.0f);
    for (int channel = 0; channel < static_cast<int>(channels.size()); ++channel) {
        const Channel& state = channels[channel];
        if (state.owner == source && Sounding(channel))
            Mix_Volume(channel, MixerVolume(found->second.volume * state.scale));
    }
}

bool SdlAudioDevice::IsPlaying(SourceId source) const {
    auto found = sources.find(source);
    if (found == sources.end()) return false;
    if (!open) {
        // Silent: a clip of unknown length sounds until stopped, like one that loops.
        const Source& state = found->second;
        // Unsigned subtraction stays right when the tick counter wraps. For a 2.5 second clip,
        // 2400 ticks give 2.4 and it still plays; 2500 end it.
        const float elapsed = static_cast<float>(SDL_GetTicks() - state.startTicks) / 1000.0f;
        return state.playing && (state.loop || state.lengthSeconds <= 0 || elapsed < state.lengthSeconds);
    }
    for (int channel = 0; channel < static_cast<int>(channels.size()); ++channel) {
        const Channel& state = channels[channel];
        // One-shots do not count as the source playing; only its main clip does.
        if (state.owner == source && state.main && Sounding(channel) && Mix_GetChunk(channel) == state.chunk)
            return true;
    }
    return false;
}

std::vector<float> SdlAudioDevice::SoundingVolumes(SourceId source) const {
    std::vector<float> volumes;
    // Two passes over the channels put the main clip ahead of the one-shots, whatever channels
    // they got.
    for (bool main : {true, false}) {
        for (int channel = 0; channel < static_cast<int>(channels.size()); ++channel) {
            const Channel& state = channels[channel];
            if (state.owner != source || state.main != main || !Sounding(channel)) continue;
            // A volume of -1 asks the mixer for the current value without changing it.
            volumes.push_back(static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME);
        }
    }
    return volumes;
}

}  // namespace Engine::Sdl
