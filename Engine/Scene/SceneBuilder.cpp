/*
 * Turns a parsed scene description into live nodes in two passes. The first creates the whole tree
 * with its placements and components and queues each component's fields; the second reads those
 * fields, resolving node paths and operations against the finished tree. Field readers call back
 * into `Builder` through `SceneReferenceResolver`. Problems travel as exceptions up to
 * `BuildScene`, which removes what was made and returns one failure message.
 */
#include "Engine/Scene/SceneBuilder.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/World.h"

namespace Engine {
namespace {

// Thrown inside the builder only, with the node it concerns.
struct BuildError {
    std::string nodePath;
    std::string what;
};

// One component waiting for its fields. The description pointers refer into the scene being built,
// which must stay alive and unchanged until the second pass is over.
struct PendingFields {
    Component* component = nullptr;
    const ComponentType* type = nullptr;
    const SceneComponentDescription* description = nullptr;
    const SceneNodeDescription* node = nullptr;
};

void ApplyRect(RectTransform& transform, const SceneRect& rect) {
    if (rect.anchorMin) transform.SetAnchorMin(*rect.anchorMin);
    if (rect.anchorMax) transform.SetAnchorMax(*rect.anchorMax);
    if (rect.pivot) transform.SetPivot(*rect.pivot);
    if (rect.sizeDelta) transform.SetSizeDelta(*rect.sizeDelta);
    if (rect.anchoredPosition) transform.SetAnchoredPosition(*rect.anchoredPosition);
    if (rect.rotation) transform.SetRotation(*rect.rotation);
    if (rect.scale) transform.SetScale(*rect.scale);
    // Offsets come last because they are worked out from the pivot, size delta and position set
    // above, and rewrite the last two. Applied earlier, they would be overwritten or shifted by
    // those setters.
    if (rect.offsetMin) transform.SetOffsetMin(*rect.offsetMin);
    if (rect.offsetMax) transform.SetOffsetMax(*rect.offsetMax);
}

class Builder final : public SceneReferenceResolver {
public:
    Builder(const SceneDescription& scene, const ComponentRegistry& registry, const ResourceStore& resources)
        : scene(scene), registry(registry), resources(resources) {}

    void Build() {
        for (const auto& root : scene.roots) MakeNode(root, nullptr);
        // Fields wait until every node exists, so a component may refer to a node that appears
        // later in the file.
        for (const PendingFields& pending : pendingFields) ReadFields(pending);
    }

    std::vector<Node*> roots;

    // The first segment picks a root of this build and the rest is searched below it:
    // "Canvas/Panel/Title" takes root "Canvas" and looks for "Panel/Title". A path without a slash
    // names the root itself, since `substr` with `npos` keeps the whole text.
    Node& ResolveNode(std::string_view path) override {
        std::size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        for (Node* root : roots) {
            if (root->Name() != rootName) continue;
            Node* found = slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
            if (found != nullptr) return *found;
            // The first root with a matching name decides; a later root of the same name is not
            // tried.
            break;
        }
        throw SceneFieldError{Format("no node \"{0}\" in the scene", path)};
    }

    // With a component type given, the first component of that type must offer the operation, or
    // the lookup fails. With an empty type, components are tried in order and the first one
    // offering the operation wins.
    std::function<void()> ResolveOperation(std::string_view nodePath, std::string_view componentType,
                                           std::string_view operation) override {
        Node& node = ResolveNode(nodePath);
        const ComponentType* wanted = nullptr;
        if (!componentType.empty()) {
            wanted = registry.Find(componentType);
            if (wanted == nullptr)
                throw SceneFieldError{Format("unknown component type \"{0}\"", componentType)};
        }
        for (Component* component : node.Components()) {
            const ComponentType* type = wanted != nullptr ? wanted : registry.TypeOf(*component);
            // Components whose type is not registered are passed over, as they have no operations
            // to look up by name.
            if (type == nullptr || !type->isInstance(*component)) continue;
            const ComponentType::NamedOperation* named = type->FindOperation(operation);
            if (named == nullptr) {
                if (wanted != nullptr) {
                    throw SceneFieldError{Format("{0} has no operation \"{1}\"", wanted->name, operation)};
                }
                continue;
            }
            Ref<Component> target = component;
            // The binding keeps a `Ref` rather than a raw pointer and checks it on each call, so
            // calling it once the `Ref` yields null does nothing.
            return [target, invoke = named->invoke] {
                if (Component* live = target.Get()) invoke(*live);
            };
        }
        if (wanted != nullptr)
            throw SceneFieldError{Format("node \"{0}\" has no {1}", nodePath, wanted->name)};
        throw SceneFieldError{
            Format("node \"{0}\" has no component with an operation \"{1}\"", nodePath, operation)};
    }

    const ResourceStore& Resources() override { return resources; }

    void Warn(std::string what) override {
        // `currentNode` is set while fields are being read, which lets a warning name its node;
        // without one, the message names just the file.
        Log::Warning(SceneErrorMessage(scene.file, currentNode != nullptr ? currentNode->path : "", what));
    }

private:
    void MakeNode(const SceneNodeDescription& description, Node* parent) {
        Node* node = Node::Create(description.name, parent);
        // Recorded before anything below can throw, so `BuildScene` can find and destroy a
        // half-built tree. Children are not listed, being reached through their root.
        if (parent == nullptr) roots.push_back(node);
        if (!description.active) node->SetActive(false);
        ApplyRect(node->Transform(), description.rect);
        for (const auto& componentDescription : description.components) {
            const ComponentType* type = registry.Find(componentDescription.type);
            if (type == nullptr) {
                throw BuildError{description.path,
                                 Format("unknown component type \"{0}\"", componentDescription.type)};
            }
            Component* component = type->add(*node);
            if (component == nullptr) {
                throw BuildError{description.path,
                                 Format("{0} cannot be added here", componentDescription.type)};
            }
            if (!componentDescription.enabled) component->SetEnabled(false);
            // Entries are queued parent before child and in file order, which is also the order in
            // which fields are read.
            pendingFields.push_back({component, type, &componentDescription, &description});
        }
        for (const auto& child : description.children) MakeNode(child, node);
    }

    void ReadFields(const PendingFields& pending) {
        currentNode = pending.node;
        try {
            pending.type->ReadFields(*pending.component, pending.description->fields, *this);
        } catch (const SceneFieldError& error) {
            // A `SceneFieldError` does not know where it happened; here it gains the node path and
            // the component type.
            throw BuildError{pending.node->path, Format("{0}: {1}", pending.type->name, error.what)};
        }
        currentNode = nullptr;
    }

    const SceneDescription& scene;
    const ComponentRegistry& registry;
    const ResourceStore& resources;
    std::vector<PendingFields> pendingFields;
    const SceneNodeDescription* currentNode = nullptr;
};

}  // namespace

Result<std::vector<Node*>> BuildScene(const SceneDescription& scene, const ComponentRegistry& registry,
                                      const ResourceStore& resources) {
    World& world = World::Current();
    // Opened before the `try`, so the batch is still in force while the handler destroys the nodes
    // and flushes them.
    LifecycleBatch batch(world);
    Builder builder(scene, registry, resources);
    try {
        builder.Build();
        return builder.roots;
    } catch (const BuildError& error) {
        for (Node* root : builder.roots) Destroy(root);
        world.FlushDestroyed();
        return Failure(SceneErrorMessage(scene.file, error.nodePath, error.what));
    }
}

}  // namespace Engine
