/*
 * Parses scene JSON into plain description structs, checking its shape strictly on the way.
 * `ReadNodes` and `ReadNode` call each other down the tree, passing along the path used in
 * messages, while `ReadRect` and `ReadComponent` handle the parts of one node. The first violation
 * throws `ShapeError`, which `ParseSceneDescription` converts into a failure naming the file and
 * node. Component types and their fields are not checked against any registry here; they are
 * carried along as JSON.
 */
#include "Engine/Scene/SceneDescription.h"

#include "Engine/Core/Format.h"

namespace Engine {
namespace {

// Thrown inside the reader only; ParseSceneDescription turns it into its result.
struct ShapeError {
    std::string nodePath;
    std::string what;
};

std::string JsonKind(const Json& value) {
    return std::string(Detail::JsonTypeName(value));
}

// The message argument is built even when the condition holds, so it must be valid to evaluate on
// good input too.
void Require(bool condition, const std::string& nodePath, const std::string& what) {
    if (!condition) throw ShapeError{nodePath, what};
}

Vector2 ReadVector(const Json& value, const std::string& nodePath, std::string_view key) {
    // Type and length are tested before indexing, and the order matters. Whole numbers pass as
    // well as fractions, but [1, 2, 3] is refused for its length.
    bool pair = value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
    Require(pair, nodePath, Format("\"rect.{0}\" must be [x, y], not {1}", key, JsonKind(value)));
    return {value[0].get<float>(), value[1].get<float>()};
}

// Keys absent from the JSON leave their optional empty, which lets the builder keep the node's
// default for them.
SceneRect ReadRect(const Json& json, const std::string& nodePath) {
    Require(json.is_object(), nodePath, Format("\"rect\" must be an object, not {0}", JsonKind(json)));
    SceneRect rect;
    struct VectorKey {
        const char* name;
        std::optional<Vector2> SceneRect::*member;
    };
    // Maps each vector key to the member that receives it, so a new one needs a row here and a
    // field in `SceneRect`. "rotation" is handled apart because it is a single number.
    static const VectorKey vectorKeys[] = {
        {"anchorMin", &SceneRect::anchorMin},
        {"anchorMax", &SceneRect::anchorMax},
        {"pivot", &SceneRect::pivot},
        {"sizeDelta", &SceneRect::sizeDelta},
        {"anchoredPosition", &SceneRect::anchoredPosition},
        {"offsetMin", &SceneRect::offsetMin},
        {"offsetMax", &SceneRect::offsetMax},
        {"scale", &SceneRect::scale},
    };
    for (const auto& [key, value] : json.items()) {
        if (key == "rotation") {
            Require(value.is_number(), nodePath,
                    Format("\"rect.rotation\" must be a number, not {0}", JsonKind(value)));
            rect.rotation = value.get<float>();
            continue;
        }
        const VectorKey* known = nullptr;
        for (const VectorKey& candidate : vectorKeys) {
            if (key == candidate.name) known = &candidate;
        }
        Require(known != nullptr, nodePath, Format("unknown key \"rect.{0}\"", key));
        rect.*(known->member) = ReadVector(value, nodePath, key);
    }
    return rect;
}

SceneComponentDescription ReadComponent(const Json& json, const std::string& nodePath, std::size_t index) {
    Require(json.is_object(), nodePath,
            Format("component {0} must be an object, not {1}", index, JsonKind(json)));
    SceneComponentDescription component;
    // Read ahead of the loop so that messages about other keys can name the component, whatever
    // the order of keys in the file.
    auto type = json.find("type");
    Require(type != json.end() && type->is_string() && !type->get<std::string>().empty(), nodePath,
            Format("component {0} has no \"type\"", index));
    component.type = type->get<std::string>();
    for (const auto& [key, value] : json.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
            Require(value.is_boolean(), nodePath,
                    Format("\"enabled\" of component {0} must be true or false", component.type));
            component.enabled = value.get<bool>();
            continue;
        }
        // Any other key is taken as a field and kept unchecked; an unknown one can be detected
        // once the component type is known.
        component.fields[key] = value;
    }
    return component;
}

// Declared early because `ReadNodes` and `ReadNode` call each other.
SceneNodeDescription ReadNode(const Json& json, const std::string& parentPath, std::size_t index, int depth);

// `depth` is the nesting level of the nodes read: 1 for the roots. Past SceneNestingLimit the file is
// refused, so neither this reader nor the builder and the tree walks after it recurse without bound.
std::vector<SceneNodeDescription> ReadNodes(const Json& json, const std::string& ownerPath, const char* key,
                                            int depth) {
    Require(json.is_array(), ownerPath, Format("\"{0}\" must be an array, not {1}", key, JsonKind(json)));
    // Checked before any element is read, so even an empty "children" array on a node at the
    // deepest allowed level is refused.
    Require(depth <= SceneNestingLimit, ownerPath,
            Format("nodes are nested deeper than {0} levels", SceneNestingLimit));
    std::vector<SceneNodeDescription> nodes;
    for (std::size_t i = 0; i < json.size(); ++i) nodes.push_back(ReadNode(json[i], ownerPath, i, depth));
    return nodes;
}

SceneNodeDescription ReadNode(const Json& json, const std::string& parentPath, std::size_t index, int depth) {
    // Until the name is known, the node is identified by its zero-based position: "#0" for the
    // first root, "Canvas/#2" for the third child of "Canvas".
    std::string unnamed = parentPath.empty() ? Format("#{0}", index) : Format("{0}/#{1}", parentPath, index);
    Require(json.is_object(), unnamed, Format("a node must be an object, not {0}", JsonKind(json)));
    auto name = json.find("name");
    Require(name != json.end() && name->is_string() && !name->get<std::string>().empty(), unnamed,
            "a node needs a \"name\"");
    SceneNodeDescription node;
    node.name = name->get<std::string>();
    // Set before the loop, because children extend this path and error messages quote it.
    node.path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    // Paths are split at "/", so a name holding one could never be found again.
    Require(node.name.find('/') == std::string::npos, node.path, "a node name cannot hold \"/\"");
    for (const auto& [key, value] : json.items()) {
        if (key == "name") continue;
        if (key == "active") {
            Require(value.is_boolean(), node.path, "\"active\" must be true or false");
            node.active = value.get<bool>();
        } else if (key == "rect") {
            node.rect = ReadRect(value, node.path);
        } else if (key == "components") {
            Require(value.is_array(), node.path,
                    Format("\"components\" must be an array, not {0}", JsonKind(value)));
            for (std::size_t i = 0; i < value.size(); ++i)
                node.components.push_back(ReadComponent(value[i], node.path, i));
        } else if (key == "children") {
            node.children = ReadNodes(value, node.path, "children", depth + 1);
        } else {
            // Unknown keys are errors rather than ignored, so a misspelt "childern" is reported
            // instead of silently dropping a subtree.
            throw ShapeError{node.path, Format("unknown key \"{0}\"", key)};
        }
    }
    return node;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest reads well on its own.
std::string ReaderMessage(const std::exception& error) {
    std::string message = error.what();
    if (StartsWith(message, "[json.exception.")) {
        auto close = message.find("] ");
        // The 2 covers the bracket and the space after it. A message without the expected prefix
        // is returned unchanged.
        if (close != std::string::npos) message.erase(0, close + 2);
    }
    return message;
}

// Siblings may share a name, as the reader does not refuse it; the first one is then what a path
// finds.
const SceneNodeDescription* FindChild(const std::vector<SceneNodeDescription>& nodes, std::string_view name) {
    for (const auto& node : nodes) {
        if (node.name == name) return &node;
    }
    return nullptr;
}

}  // namespace

// The full stop is added here, so `what` should come without one. An empty `nodePath` stands for a
// problem of the file as a whole.
std::string SceneErrorMessage(std::string_view file, std::string_view nodePath, std::string_view what) {
    if (nodePath.empty()) return Format("Scene file \"{0}\": {1}.", file, what);
    return Format("Scene file \"{0}\", node \"{1}\": {2}.", file, nodePath, what);
}

// Walks one level per segment: for "Canvas/Panel" it searches the roots for "Canvas" (start 0, end
// 6), then that node's children for "Panel" (start 7, end 12), and stops at start 13. The returned
// pointer refers into this description and lasts no longer than it does.
const SceneNodeDescription* SceneDescription::FindNode(std::string_view path) const {
    const std::vector<SceneNodeDescription>* level = &roots;
    const SceneNodeDescription* found = nullptr;
    std::size_t start = 0;
    // With `<=`, an empty path or a trailing "/" still yields one empty segment. Parsed nodes
    // never have empty names, so both give nullptr.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        found = FindChild(*level, path.substr(start, end - start));
        if (found == nullptr) return nullptr;
        level = &found->children;
        start = end + 1;
    }
    return found;
}

Result<SceneDescription> ParseSceneDescription(std::string_view text, std::string_view file) {
    Json json;
    // Parsing has its own `try` because its errors come from the JSON library and concern no node,
    // unlike the shape errors below.
    try {
        json = Json::parse(text.begin(), text.end());
    } catch (const std::exception& error) {
        return Failure(SceneErrorMessage(file, "", ReaderMessage(error)));
    }
    try {
        Require(json.is_object(), "", Format("the file must hold an object, not {0}", JsonKind(json)));
        SceneDescription scene;
        scene.file = std::string(file);
        // An object with no keys passes and gives a scene without roots.
        for (const auto& [key, value] : json.items()) {
            Require(key == "nodes", "", Format("unknown key \"{0}\"", key));
            // The empty owner path makes each root's path its bare name, and depth starts at 1.
            scene.roots = ReadNodes(value, "", "nodes", 1);
        }
        return scene;
    } catch (const ShapeError& error) {
        return Failure(SceneErrorMessage(file, error.nodePath, error.what));
    }
}

}  // namespace Engine
