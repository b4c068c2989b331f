#pragma once

namespace Engine {

// Data a higher layer keeps on a node or a world without the scene layer knowing its type (the UI layer
// keeps its components by kind there). The node or world owns it and destroys it after its components.
class SceneExtension {
public:
    virtual ~SceneExtension() = default;
};

}  // namespace Engine
