#pragma once

#include "Engine/Core/RecordJson.h"

namespace Engine {

// A component that adds fields of its own to the headless snapshot (the story's typing state and reading
// mode, for one). The snapshot asks every such component of the active nodes, in tree order.
class SnapshotSource {
public:
    virtual ~SnapshotSource() = default;
    virtual void AddSnapshotFields(Json& snapshot) const = 0;
};

}  // namespace Engine
