#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Ref.h"
#include "Engine/Resources/AudioClip.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Component.h"
#include "Galgame/Runtime/Data/GalgameConfig.h"

namespace GalgameFramework {

class DataManager;

// The story's music and sound effects, on two sources of the service's own node: one for looping music, one
// for effects. Keys name clips in the configuration's music and effects folders. The page turn is a managed
// short effect: it plays on the effects source itself so it can be cut, never sounds longer than
// `pageTurnMaxSeconds`, and any other effect stops it. Volumes follow the DataManager's settings.
class GalgameAudioService : public Engine::Component {
public:
    static constexpr std::string_view ManagedShortSfxKey = "page_turn";

    Engine::Ref<Engine::AudioSource> bgmSource;
    Engine::Ref<Engine::AudioSource> sfxSource;
    float pageTurnMaxSeconds = 1.1f;

    // Keeps the configuration, prepares the sources and binds the volume settings.
    void Initialize(std::shared_ptr<const GalgameConfig> runtimeConfig);

    // Starts the music of `resourceKey`, looping. A blank key, the key already playing or a missing clip
    // changes nothing.
    void PlayBgm(std::string_view resourceKey);
    // Plays the music of `resourceKey` on an audio service of `node` (added when it has none) with the
    // configuration's folders and the player's volumes; a blank key plays nothing and adds nothing.
    static void PlaySceneMusic(Engine::Node& node, std::shared_ptr<const GalgameConfig> runtimeConfig,
                               std::string_view resourceKey);
    void StopBgm();
    // Plays the effect of `resourceKey` once, over other effects still sounding; a page turn still sounding
    // is cut first.
    void PlaySfx(std::string_view resourceKey);
    // Silences every effect sounding now.
    void StopSfx();

    const std::string& CurrentBgmKey() const { return currentBgmKey; }
    bool IsManagedSfxPending() const { return static_cast<bool>(managedSfxStopRoutine); }

    static bool IsManagedShortSfx(std::string_view resourceKey);

    static constexpr auto Fields() {
        return std::tuple{Engine::Field("bgmSource", &GalgameAudioService::bgmSource),
                          Engine::Field("sfxSource", &GalgameAudioService::sfxSource),
                          Engine::Field("pageTurnMaxSeconds", &GalgameAudioService::pageTurnMaxSeconds)};
    }

protected:
    void OnDestroy() override;

private:
    void EnsureSources();
    void BindDataManager();
    void ApplyVolumes();
    void HandleSoundVolumeChanged(float volume);
    void HandleSfxVolumeChanged(float volume);
    static Engine::AudioClipPtr LoadClip(std::string_view root, std::string_view resourceKey);
    void PlayManagedSfx(const Engine::AudioClipPtr& clip, float maxSeconds);
    void ClearManagedSfx();
    Engine::Routine StopManagedSfxAfter(Engine::AudioClipPtr expectedClip, float seconds);

    std::shared_ptr<const GalgameConfig> config;
    std::string currentBgmKey;
    Engine::RoutineHandle managedSfxStopRoutine;
    Engine::Ref<DataManager> dataManager;
    bool dataManagerBound = false;
};

}  // namespace GalgameFramework
