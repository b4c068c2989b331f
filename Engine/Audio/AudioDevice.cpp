/*
 * Chooses the current device, falling back to one shared headless device created at the first
 * call.
 */
#include "Engine/Audio/AudioDevice.h"

#include "Engine/Audio/HeadlessAudioDevice.h"

namespace Engine {
namespace {

HeadlessAudioDevice& DefaultDevice() {
    static HeadlessAudioDevice device;
    return device;
}

}  // namespace

AudioDevice& AudioDevice::Current() {
    return ScopedCurrent<AudioDevice>::InstalledOr(DefaultDevice());
}

}  // namespace Engine
