/*
 * Keeps one registered settings component and mirrors its two volumes to the settings store.
 * Instance() and Awake() can both lead to Initialize(), whose flag makes repeated calls harmless,
 * so it does not matter which of them gets there first. The setters share SetVolume(), which
 * reports whether anything changed, and only then do they raise their signal.
 */
#include "DataManager/DataManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Core/Ref.h"
#include "Engine/Platform/SettingsStore.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"

namespace GalgameFramework {
namespace {

Engine::Ref<DataManager>& RegisteredInstance() {
    static Engine::Ref<DataManager> instance;
    return instance;
}

// A registered instance that is alive and not on its way out.
DataManager* LivingRegisteredInstance() {
    DataManager* instance = RegisteredInstance().Get();
    return instance != nullptr && !instance->IsDestroyPending() ? instance : nullptr;
}

// Equal within the precision of a float, the same test a slider's repeated value must pass.
bool Approximately(float a, float b) {
    // Near 0.8 the tolerance is about 0.0000008, so a step to 0.81 counts as a change. The
    // denormal term keeps it above zero when both values are 0, where the strict comparison below
    // would otherwise call 0 and 0 different.
    const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                     8 * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}

}  // namespace

DataManager& DataManager::Instance() {
    if (DataManager* living = LivingRegisteredInstance()) return *living;
    DataManager* found = nullptr;
    for (DataManager* candidate : Engine::FindObjectsOfType<DataManager>()) {
        if (!candidate->IsDestroyPending()) {
            found = candidate;
            break;
        }
    }
    if (found != nullptr) {
        RegisteredInstance() = found;
    } else {
        // Waking registers the new component.
        found = Engine::Node::Create("DataManager")->AddComponent<DataManager>();
        RegisteredInstance() = found;
    }
    // Does nothing if waking has already done it; a component found before its Awake still gets
    // its stored values here.
    found->Initialize();
    return *found;
}

void DataManager::Awake() {
    DataManager* living = LivingRegisteredInstance();
    if (living != nullptr && living != this) {
        // The whole node goes, and returning here keeps the duplicate from reaching
        // KeepAcrossSceneLoads().
        Engine::Destroy(&GetNode());
        return;
    }
    RegisteredInstance() = this;
    Initialize();
}

void DataManager::OnDestroy() {
    // A duplicate being destroyed must not clear the survivor's registration.
    if (RegisteredInstance().Get() == this) RegisteredInstance().Reset();
}

void DataManager::Initialize() {
    if (initialized) return;
    initialized = true;
    GetNode().KeepAcrossSceneLoads();
    const Engine::SettingsStore& store = Engine::SettingsStore::Current();
    soundVolume = store.GetFloat(SoundVolumeKey, DefaultVolume);
    sfxVolume = store.GetFloat(SfxVolumeKey, DefaultVolume);
}

void DataManager::SetSoundVolume(float value) {
    if (SetVolume(value, soundVolume, SoundVolumeKey)) SoundVolumeChanged.Invoke(soundVolume);
}

void DataManager::SetSfxVolume(float value) {
    if (SetVolume(value, sfxVolume, SfxVolumeKey)) SfxVolumeChanged.Invoke(sfxVolume);
}

bool DataManager::SetVolume(float value, float& volume, std::string_view key) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    if (Approximately(clamped, volume)) return false;
    volume = clamped;
    Engine::SettingsStore& store = Engine::SettingsStore::Current();
    store.SetFloat(key, clamped);
    store.Save();
    return true;
}

}  // namespace GalgameFramework
