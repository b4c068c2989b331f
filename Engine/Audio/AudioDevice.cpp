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
    AudioDevice* installed = ScopedCurrent<AudioDevice>::Installed();
    return installed != nullptr ? *installed : DefaultDevice();
}

}  // namespace Engine
