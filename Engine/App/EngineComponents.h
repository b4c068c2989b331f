#pragma once

#include "Engine/Scene/ComponentRegistry.h"

namespace Engine {

// Registers the engine's own components under their type names ("AudioSource", …), so scene files can use
// them. The game registers its components beside these.
void RegisterEngineComponents(ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace Engine
