#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Result.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/SceneDescription.h"

namespace Engine {

class World;

// Makes the nodes of `scene` as new roots of the open scene of the current world: names, active flags,
// placement, components with their fields, references and event bindings. Everything is built inside a
// LifecycleBatch, so components wake only once the whole tree and its references are in place (or when the
// caller's own batch ends). All or nothing: at the first unknown component type, missing node, unknown
// field or value of the wrong type, whatever was made is destroyed before any of it woke, and the failure
// is one line naming the file and the node. A missing picture, font or clip is only a warning. On success,
// the new roots.
Result<std::vector<Node*>> BuildScene(const SceneDescription& scene,
                                      const ComponentRegistry& registry = ComponentRegistry::Global(),
                                      const ResourceStore& resources = ResourceStore::Current());

}  // namespace Engine
