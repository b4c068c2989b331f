#pragma once

#include "Engine/Scene/ComponentRegistry.h"

namespace GalgameFramework {

// Registers the game's components under their type names ("GalgameStageView", …), beside the engine's own,
// so scene files can name them.
void RegisterGalgameComponents(Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Global());

}  // namespace GalgameFramework
