#pragma once

#include <string>
#include <vector>

#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/SceneDescription.h"

namespace Engine {

class World;

struct SceneBuildResult {
    std::vector<Node*> roots;
    std::string error;  // empty on success; else one line naming the file and the node

    explicit operator bool() const { return error.empty(); }
};

// Makes the nodes of `scene` as new roots of the open scene of the current world: names, active flags,
// placement, components with their fields, references and event bindings. Everything is built inside a
// LifecycleBatch, so components wake only once the whole tree and its references are in place (or when the
// caller's own batch ends). All or nothing: at the first unknown component type, missing node, unknown
// field or value of the wrong type, whatever was made is destroyed before any of it woke, and the result
// says why. A missing picture, font or clip is only a warning.
SceneBuildResult BuildScene(const SceneDescription& scene,
                            const ComponentRegistry& registry = ComponentRegistry::Global(),
                            const ResourceStore& resources = ResourceStore::Current());

}  // namespace Engine
