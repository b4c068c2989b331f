#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Routines/Routine.h"

namespace Engine {

class Component;
class Node;
class ObjectRemap;
class World;

// What the engine needs to know of a component's concrete type: how to copy it and how to point the copy's
// reference fields into a copied subtree. Made by `Node::AddComponent<T>`.
struct ComponentTypeOps {
    std::unique_ptr<Component> (*clone)(const Component& original) = nullptr;
    void (*remapReferences)(Component& copy, const ObjectRemap& remap) = nullptr;
};

// A behaviour attached to a node. The engine calls the lifecycle hooks in a fixed order:
// - `Awake` when the component is added (an inactive node's component is awake but not enabled);
// - `OnEnable` whenever it becomes enabled on a node active in the hierarchy (parents before children);
// - `Start` once, at the start of the first frame step while it is enabled, before its first `Update`;
// - `Update`, then timed routines, then `LateUpdate`, once per frame step while enabled;
// - `OnDisable` when it stops being enabled (children before parents), which also stops its routines;
// - `OnDestroy` at the end of the frame in which it (or its node) was destroyed, after `OnDisable`.
//
// Components are copied through their copy constructor (`Instantiate`); a copy starts as a new, not yet
// awake component. A component that lists its fields with `static constexpr auto Fields()` (as records do,
// Engine/Core/RecordJson.h) has its `Ref<T>` fields (also inside lists and nested records) pointed into the
// copy when they point into the copied subtree.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    Node& GetNode() const { return *node; }
    // False for a copy not attached to a node yet.
    bool IsAttached() const { return node != nullptr; }
    World& GetWorld() const;
    const std::string& Name() const;

    // The `enabled` flag. A disabled component gets no updates and runs no routines.
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on a node active in the hierarchy, and neither destroyed nor being destroyed.
    bool IsActiveAndEnabled() const { return enabledState; }
    bool IsDestroyPending() const { return destroyPending; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Starts a timed routine owned by this component; its first step runs inside this call. A component that
    // is not active and enabled starts nothing (a warning is logged) and gets an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // A new, unattached copy made with the concrete type's copy constructor (null if it has none).
    std::unique_ptr<Component> Clone() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class World;
    friend void Destroy(Component* component);
    friend Node* Instantiate(const Node* original, Node* parent);

    const ComponentTypeOps* typeOps = nullptr;
    Node* node = nullptr;
    bool enabled = true;
    bool awake = false;
    bool enabledState = false;  // OnEnable called and not yet matched by OnDisable
    bool started = false;
    bool destroyPending = false;
    bool destroying = false;
    int startSlot = -1;
    int updateSlot = -1;
};

}  // namespace Engine

#include "Engine/Scene/Node.h"
