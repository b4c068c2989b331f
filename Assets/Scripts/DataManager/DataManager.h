#pragma once

#include <string_view>

#include "Engine/Core/Signal.h"
#include "Engine/Scene/Component.h"

namespace GalgameFramework {

// The player's two volume settings, music and sound effects, each in 0..1. One instance lives for the whole
// run: it is kept across scene loads, reads both values from the settings store once, writes every change
// back at once and announces it through its events. A second DataManager that a loaded scene brings along
// removes its own node as soon as it wakes.
class DataManager : public Engine::Component {
public:
    static constexpr std::string_view SoundVolumeKey = "Settings.SoundVolume";
    static constexpr std::string_view SfxVolumeKey = "Settings.SfxVolume";
    static constexpr float DefaultVolume = 0.8f;

    // The singleton: the registered instance, else the first active one of the open scene, else a new node
    // "DataManager" holding one. Never null.
    static DataManager& Instance();

    float SoundVolume() const { return soundVolume; }
    float SfxVolume() const { return sfxVolume; }
    // Clamp to 0..1; a value equal to the current one (within float precision) writes and announces nothing.
    void SetSoundVolume(float value);
    void SetSfxVolume(float value);

    // Second names of the two settings, as the title screen's sliders call them.
    float MusicVolume() const { return SoundVolume(); }
    void SetMusicVolume(float value) { SetSoundVolume(value); }
    float EffectVolume() const { return SfxVolume(); }
    void SetEffectVolume(float value) { SetSfxVolume(value); }

    // Raised after a change, with the new value; listeners run synchronously in the order they were added.
    Engine::Signal<float> SoundVolumeChanged;
    Engine::Signal<float> SfxVolumeChanged;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Initialize();
    static bool SetVolume(float value, float& volume, std::string_view key);

    float soundVolume = DefaultVolume;
    float sfxVolume = DefaultVolume;
    bool initialized = false;
};

}  // namespace GalgameFramework
