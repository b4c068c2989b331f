#pragma once

#include "Engine/Scene/ComponentRegistry.h"

namespace GalgameFramework {

// Registers the story screen's view components under their type names, so scene files can use them. Call it
// before a scene is loaded, beside the engine's own registrations.
void RegisterGalgameUiComponents(Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Global());

}  // namespace GalgameFramework
