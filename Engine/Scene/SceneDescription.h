#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Result.h"
#include "Engine/Math/Vector2.h"

namespace Engine {

// The placement values a scene file gives a node; what it leaves out keeps the new node's default.
// Offsets, when given, apply after the anchors, pivot, size and position.
struct SceneRect {
    std::optional<Vector2> anchorMin;
    std::optional<Vector2> anchorMax;
    std::optional<Vector2> pivot;
    std::optional<Vector2> sizeDelta;
    std::optional<Vector2> anchoredPosition;
    std::optional<Vector2> offsetMin;
    std::optional<Vector2> offsetMax;
    std::optional<float> rotation;
    std::optional<Vector2> scale;
};

struct SceneComponentDescription {
    std::string type;
    bool enabled = true;
    Json fields = Json::object();  // field name to value, as written
};

struct SceneNodeDescription {
    std::string name;
    std::string path;  // the names from the root down, joined by "/"
    bool active = true;
    SceneRect rect;
    std::vector<SceneComponentDescription> components;
    std::vector<SceneNodeDescription> children;
};

// A scene file read and checked for its shape: every node named, every key known and of the right JSON type.
// Component types, field values and references are checked when the scene is built.
struct SceneDescription {
    std::string file;  // as named in messages
    std::vector<SceneNodeDescription> roots;

    // The node at a "/"-separated path from a root (first match by name at each level); nullptr when none.
    const SceneNodeDescription* FindNode(std::string_view path) const;
};

// The deepest nesting of nodes a scene file may have (the roots are level 1).
inline constexpr int SceneNestingLimit = 256;

// Reads the JSON text of a scene file. `file` names it in the failure, a line that also names the node where
// there is one.
Result<SceneDescription> ParseSceneDescription(std::string_view text, std::string_view file);

// "Scene file "FILE", node "PATH": WHAT" (or without the node when `nodePath` is empty).
std::string SceneErrorMessage(std::string_view file, std::string_view nodePath, std::string_view what);

}  // namespace Engine
