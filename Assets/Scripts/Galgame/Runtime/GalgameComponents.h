#pragma once

#include "Engine/Scene/ComponentRegistry.h"

namespace GalgameFramework {

// Registers every component of the game under its type name ("GalgameStageView", "DataManager", the story
// screen's views, the map scene's "SceneMapController", …), beside the engine's own, so scene files can name
// them.
void RegisterGalgameComponents(Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Global());

}  // namespace GalgameFramework
