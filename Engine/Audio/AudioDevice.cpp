#include "Engine/Audio/AudioDevice.h"

#include "Engine/Audio/HeadlessAudioDevice.h"

namespace Engine {
namespace {

HeadlessAudioDevice& DefaultDevice() {
    static HeadlessAudioDevice device;
    return device;
}

AudioDevice* currentDevice = nullptr;

}  // namespace

AudioDevice& AudioDevice::Current() {
    return currentDevice != nullptr ? *currentDevice : DefaultDevice();
}

void AudioDevice::SetCurrent(AudioDevice* device) {
    currentDevice = device;
}

}  // namespace Engine
