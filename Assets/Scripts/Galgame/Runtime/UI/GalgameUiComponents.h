#pragma once

#include "Engine/Scene/ComponentRegistry.h"

namespace GalgameFramework {

// Registers the story screen's view components under their type names ("GalgameDialogueView", …), so scene
// files can name them.
void RegisterGalgameUiComponents(Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Global());

}  // namespace GalgameFramework
