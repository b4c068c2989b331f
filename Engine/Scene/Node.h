#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/ObjectRemap.h"
#include "Engine/Scene/RectTransform.h"
#include "Engine/Scene/SceneExtension.h"

namespace Engine {

class World;

// A node of the object tree: a name, an active flag, a parent and ordered children, a rect transform and the
// components it owns. Sibling order is drawing order (later siblings draw over earlier ones). Every node is a
// rect node; one without a graphic component draws nothing.
//
// Nodes are made with `Node::Create` and removed with `Destroy` (at the end of the frame); the world owns
// them. Keep `Ref<Node>` rather than `Node*` in anything that outlives the current call.
class Node final : public Object {
public:
    // A new active node, appended as the last child of `parent`, or, with no parent, as the last root of the
    // open scene of the current world.
    static Node* Create(std::string name, Node* parent = nullptr);
    ~Node() override;
    Node(const Node&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    World& GetWorld() const { return *world; }

    // ---- Tree

    // The parent node; null for a root.
    Node* Parent() const;
    // Moves the node under `parent` as its last child (null: a root of the scene the node is in). Without
    // `keepWorldPlacement` the local values stay as they are, so the node takes its place in the new parent;
    // with it, position, rotation and scale change so that the node stays where it is on the canvas.
    // Moving a node under itself or its own descendant is refused with an error in the log.
    void SetParent(Node* parent, bool keepWorldPlacement = false);

    std::size_t ChildCount() const { return children.size(); }
    Node* Child(std::size_t index) const { return index < children.size() ? children[index].get() : nullptr; }
    // A snapshot of the children, safe to walk while the tree changes.
    std::vector<Node*> Children() const;

    int GetSiblingIndex() const;
    // Moves the node to `index` among its siblings (clamped to the valid range).
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // The first direct child with this name, active or not; "a/b/c" walks down one name per level.
    Node* Find(std::string_view path) const;
    // The top node above this one (itself for a root).
    Node* Root();
    // Whether `ancestor` is this node or lies above it.
    bool IsChildOf(const Node* ancestor) const;
    // The names from the root down to this node, joined by "/".
    std::string Path() const;

    // ---- Activity

    bool ActiveSelf() const { return activeSelf; }
    // Active itself and every node above it active.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Components of nodes that become active in the hierarchy are enabled parents first; those of nodes that
    // become inactive are disabled children first.
    void SetActive(bool active);

    // ---- Placement

    RectTransform& Transform() { return transform; }
    const RectTransform& Transform() const { return transform; }

    // ---- Components

    template <class T>
    requires std::derived_from<T, Component> && std::default_initializable<T> T* AddComponent() {
        auto component = std::make_unique<T>();
        T* added = component.get();
        Attach(std::move(component), TypeOpsFor<T>());
        return added;
    }

    // The node's component of type T, added when it has none.
    template <class T>
    requires std::derived_from<T, Component> && std::default_initializable<T> T* GetOrAddComponent() {
        if (T* found = GetComponent<T>()) return found;
        return AddComponent<T>();
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectComponents(found);
        return found;
    }

    // The first component of type T on this node or under it, in tree order (a node's own components before
    // its children's). Nodes inactive in the hierarchy are skipped unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const Node& node) {
            found = node.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitSubtree(includeInactive, [&](const Node& node) {
            node.CollectComponents(found);
            return true;
        });
        return found;
    }

    // The first component of type T on this node or above it.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Node* node = this; node != nullptr; node = node->Parent()) {
            if (!includeInactive && !node->activeInHierarchy) continue;
            if (T* found = node->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    std::vector<Component*> Components() const;

    // ---- Lifetime

    // Keeps this root node (and everything under it) when the next scene is loaded. Only roots can be kept;
    // for another node a warning is logged and nothing changes.
    void KeepAcrossSceneLoads();
    bool IsKeptAcrossSceneLoads() const;
    bool IsDestroyPending() const { return destroyPending; }

    // Calls `visit(node)` for this node and everything under it in tree order, skipping subtrees that are
    // inactive in the hierarchy unless `includeInactive`. `visit` returns false to stop. Returns false when
    // stopped. Children added by `visit` are visited too; the walk never reads past the end of a list.
    template <class Visit>
    bool VisitSubtree(bool includeInactive, Visit&& visit) const {
        if (!includeInactive && !activeInHierarchy) return true;
        if (!visit(*this)) return false;
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (!children[i]->VisitSubtree(includeInactive, visit)) return false;
        }
        return true;
    }

    // ---- Extension
    // The one slot another layer keeps its data for this node in (null until it sets one).
    SceneExtension* Extension() const { return extension.get(); }
    void SetExtension(std::unique_ptr<SceneExtension> value) { extension = std::move(value); }

    template <class T>
    static const ComponentTypeOps& TypeOpsFor();

private:
    friend class World;
    friend class RectTransform;
    friend Node* Instantiate(const Node* original, Node* parent);
    friend void Destroy(Node* node);

    Node(World& world, std::string name, bool container);
    static void UpdateActivity(Node& node, bool parentActive, std::vector<Component*>& enabling,
                               std::vector<Component*>& disabling);
    static void SetHierarchyFlags(Node& node, bool parentActive);
    static std::unique_ptr<Node> CopySubtree(const Node& source, World& world, ObjectRemap& remap,
                                             std::vector<Component*>& copies);

    template <class T>
    void CollectComponents(std::vector<T*>& found) const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
    }

    void Attach(std::unique_ptr<Component> component, const ComponentTypeOps& ops);
    void AttachChild(std::unique_ptr<Node> child, bool keepWorldPlacement);
    std::unique_ptr<Node> DetachFromParent();
    Node* Container();
    void RefreshActivity();

    World* world;
    std::string name;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;
    RectTransform transform;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool isContainer = false;  // the world's hidden holder of roots
    bool destroyPending = false;
    bool destroying = false;
    std::unique_ptr<SceneExtension> extension;
};

// Destroys a node with everything under it, or one component, at the end of the current frame (right away
// when the world is not stepping a frame and `World::FlushDestroyed` runs). Null is ignored.
void Destroy(Node* node);
void Destroy(Component* component);

// Copies `original` with everything under it and all components into a new subtree under `parent` (null: a
// root of the open scene), keeping names, active flags and local placement. References of the copied
// components that point into the original subtree point into the copy. The copies are awoken and enabled
// after the whole subtree is built. Returns the copy of `original` (null for a null original).
Node* Instantiate(const Node* original, Node* parent = nullptr);

// Copies the node of `component` as above and returns the matching component of the copy.
template <class T>
requires std::derived_from<T, Component> T* Instantiate(const T* component, Node* parent = nullptr);

namespace Detail {

template <class T>
std::unique_ptr<Component> CloneComponent(const Component& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(original));
    } else {
        Log::Error("A component without a copy constructor cannot be copied.");
        return nullptr;
    }
}

template <class T>
void RemapComponentReferences(Component& copy, const ObjectRemap& remap) {
    if constexpr (RecordType<T>) RemapReferences(static_cast<T&>(copy), remap);
}

}  // namespace Detail

template <class T>
const ComponentTypeOps& Node::TypeOpsFor() {
    static const ComponentTypeOps ops{&Detail::CloneComponent<T>, &Detail::RemapComponentReferences<T>};
    return ops;
}

template <class T>
T* Component::GetComponent() const {
    return node->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return node->GetComponentInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return node->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return node->GetComponentInParent<T>(includeInactive);
}

template <class T>
requires std::derived_from<T, Component> T* Instantiate(const T* component, Node* parent) {
    if (component == nullptr) return nullptr;
    const Node& original = component->GetNode();
    Node* copy = Instantiate(&original, parent);
    if (copy == nullptr) return nullptr;
    // The component sits at the same position among the copy's components.
    const auto originals = original.Components();
    const auto copies = copy->Components();
    for (std::size_t i = 0; i < originals.size() && i < copies.size(); ++i) {
        if (originals[i] == component) return dynamic_cast<T*>(copies[i]);
    }
    return nullptr;
}

}  // namespace Engine
