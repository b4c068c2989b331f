/*
 * Plays looping music and effects by resource key, loading clips through the resource store and
 * taking volumes from the DataManager. Initialize() stores the configuration, creates missing
 * sources and adds the volume listeners once; PlayBgm() and PlaySfx() call EnsureSources()
 * themselves, so they also work before it. A clip set on the effects source marks a managed
 * effect: other effects go through PlayOneShot() without setting one, and ClearManagedSfx() relies
 * on that difference.
 */
#include "Galgame/Runtime/Audio/GalgameAudioService.h"

#include <algorithm>

#include "DataManager/DataManager.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Scene/Node.h"

namespace GalgameFramework {
namespace {

std::string ClipPath(std::string_view root, std::string_view resourceKey) {
    // With a blank root the key is used as the full resource path.
    if (Engine::IsNullOrWhiteSpace(root)) return std::string(resourceKey);
    return Engine::CombineResourcePath(root, resourceKey);
}

}  // namespace

void GalgameAudioService::Initialize(std::shared_ptr<const GalgameConfig> runtimeConfig) {
    config = std::move(runtimeConfig);
    EnsureSources();
    BindDataManager();
}

void GalgameAudioService::PlaySceneMusic(Engine::Node& node,
                                         std::shared_ptr<const GalgameConfig> runtimeConfig,
                                         std::string_view resourceKey) {
    if (Engine::IsNullOrWhiteSpace(resourceKey)) return;
    auto* service = node.GetOrAddComponent<GalgameAudioService>();
    service->Initialize(std::move(runtimeConfig));
    service->PlayBgm(resourceKey);
}

void GalgameAudioService::EnsureSources() {
    if (!bgmSource) bgmSource = GetNode().AddComponent<Engine::AudioSource>();
    if (!sfxSource) sfxSource = GetNode().AddComponent<Engine::AudioSource>();
    bgmSource->SetPlayOnAwake(false);
    sfxSource->SetPlayOnAwake(false);
    sfxSource->SetLoop(false);
    ApplyVolumes();
}

void GalgameAudioService::BindDataManager() {
    if (dataManagerBound) return;
    dataManagerBound = true;
    dataManager = &DataManager::Instance();
    dataManager->SoundVolumeChanged.AddListener(this, &GalgameAudioService::HandleSoundVolumeChanged);
    dataManager->SfxVolumeChanged.AddListener(this, &GalgameAudioService::HandleSfxVolumeChanged);
    ApplyVolumes();
}

void GalgameAudioService::ApplyVolumes() {
    // EnsureSources() can get here before BindDataManager(), so the reference may be set while no
    // listeners exist; dataManagerBound tracks the listeners separately.
    if (!dataManager) dataManager = &DataManager::Instance();
    if (bgmSource) bgmSource->SetVolume(dataManager->SoundVolume());
    if (sfxSource) sfxSource->SetVolume(dataManager->SfxVolume());
}

void GalgameAudioService::HandleSoundVolumeChanged(float volume) {
    if (bgmSource) bgmSource->SetVolume(volume);
}

void GalgameAudioService::HandleSfxVolumeChanged(float volume) {
    if (sfxSource) sfxSource->SetVolume(volume);
}

void GalgameAudioService::OnDestroy() {
    if (!dataManagerBound || !dataManager) return;
    dataManager->SoundVolumeChanged.RemoveListener(this, &GalgameAudioService::HandleSoundVolumeChanged);
    dataManager->SfxVolumeChanged.RemoveListener(this, &GalgameAudioService::HandleSfxVolumeChanged);
}

Engine::AudioClipPtr GalgameAudioService::LoadClip(std::string_view root, std::string_view resourceKey) {
    if (Engine::IsNullOrWhiteSpace(resourceKey)) return nullptr;
    const std::string path = ClipPath(root, resourceKey);
    Engine::AudioClipPtr clip = Engine::ResourceStore::Current().LoadAudioClip(path);
    if (clip == nullptr) Engine::Log::Warning(Engine::Format("Missing galgame audio Resources/{0}.", path));
    return clip;
}

void GalgameAudioService::PlayBgm(std::string_view resourceKey) {
    EnsureSources();
    if (Engine::IsNullOrWhiteSpace(resourceKey) || resourceKey == currentBgmKey) return;
    Engine::AudioClipPtr clip = LoadClip(config ? config->bgmResourcePath : "", resourceKey);
    if (clip == nullptr) return;
    // Recorded only once the clip is loaded: a missing clip leaves the old music and key in place,
    // and asking for it again retries the load.
    currentBgmKey = resourceKey;
    bgmSource->SetClip(std::move(clip));
    bgmSource->SetLoop(true);
    bgmSource->Play();
}

void GalgameAudioService::StopBgm() {
    EnsureSources();
    // With the old key left in place, PlayBgm() would take a later request for the same music as
    // already playing.
    currentBgmKey.clear();
    bgmSource->Stop();
    bgmSource->SetClip(nullptr);
}

bool GalgameAudioService::IsManagedShortSfx(std::string_view resourceKey) {
    // Case and outer spaces do not matter, so " Page_Turn " is managed too.
    return Engine::EqualsIgnoreCase(Engine::TrimView(resourceKey), ManagedShortSfxKey);
}

void GalgameAudioService::PlaySfx(std::string_view resourceKey) {
    EnsureSources();
    Engine::AudioClipPtr clip = LoadClip(config ? config->sfxResourcePath : "", resourceKey);
    if (clip == nullptr) return;
    if (IsManagedShortSfx(resourceKey)) {
        PlayManagedSfx(clip, pageTurnMaxSeconds);
        return;
    }
    ClearManagedSfx();
    sfxSource->PlayOneShot(clip);
}

void GalgameAudioService::PlayManagedSfx(const Engine::AudioClipPtr& clip, float maxSeconds) {
    ClearManagedSfx();
    sfxSource->SetClip(clip);
    sfxSource->SetLoop(false);
    sfxSource->Play();
    managedSfxStopRoutine = StartRoutine(StopManagedSfxAfter(clip, maxSeconds));
}

Engine::Routine GalgameAudioService::StopManagedSfxAfter(Engine::AudioClipPtr expectedClip, float seconds) {
    // The default limit waits 1.1 seconds; 0 or a negative limit still waits 0.1.
    co_await Engine::WaitSeconds{std::max<double>(seconds, 0.1)};
    // The source is silenced only if it still holds the clip this timer was started for.
    if (sfxSource && sfxSource->Clip() == expectedClip) {
        sfxSource->Stop();
        sfxSource->SetClip(nullptr);
    }
    managedSfxStopRoutine = {};
}

void GalgameAudioService::StopSfx() {
    ClearManagedSfx();
    // Also ends one-shots, which ClearManagedSfx() leaves sounding when no clip is set.
    if (sfxSource) sfxSource->Stop();
}

void GalgameAudioService::ClearManagedSfx() {
    // The old timer has to go before a new managed effect starts: replaying the same clip would
    // pass its clip check, and the second play would be cut early.
    if (managedSfxStopRoutine) StopRoutine(managedSfxStopRoutine);
    managedSfxStopRoutine = {};
    if (sfxSource && sfxSource->Clip() != nullptr) {
        sfxSource->Stop();
        sfxSource->SetClip(nullptr);
    }
}

}  // namespace GalgameFramework
