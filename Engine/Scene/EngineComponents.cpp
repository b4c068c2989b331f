/*
 * Makes AudioSource known to the given registry under the name "AudioSource".
 */
#include "Engine/Scene/EngineComponents.h"

#include "Engine/Audio/AudioSource.h"

namespace Engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
}

}  // namespace Engine
