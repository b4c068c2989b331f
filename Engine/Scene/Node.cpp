/*
 * Keeps the node tree: creating, moving, copying, searching, activating and queueing nodes for
 * destruction. Each node is owned by its parent's `children` list, and roots sit in hidden
 * container nodes of the world, which `Parent()` reports as null. Code that walks the visible tree
 * uses `Parent()`, while code that moves ownership uses the raw `parent`. Activity changes are
 * written to the whole subtree first and only then passed to the world as component lists.
 */
#include "Engine/Scene/Node.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Verify.h"
#include "Engine/Scene/World.h"

namespace Engine {

namespace {

constexpr double DegreesPerRadian = 180.0 / 3.14159265358979323846;

// The local values that put a node with `values` at `localToParent` inside a parent whose rectangle is
// `parentRect`, keeping anchors, pivot and size delta.
RectValues ValuesForPlacement(RectValues values, const Affine2D& localToParent, const Rect& parentRect) {
    // Works out the point in the parent that an anchored position of zero stands for. With a
    // parent rect of x -100 and width 200, anchors 0.5 to 1 and pivot 0.5, the anchors lie at 0
    // and 100 and the reference at 50, so a tx of 30 gives an anchored x of -20.
    const Vector2 anchorLow{parentRect.x + values.anchorMin.x * parentRect.width,
                            parentRect.y + values.anchorMin.y * parentRect.height};
    const Vector2 anchorHigh{parentRect.x + values.anchorMax.x * parentRect.width,
                             parentRect.y + values.anchorMax.y * parentRect.height};
    const Vector2 reference{anchorLow.x + (anchorHigh.x - anchorLow.x) * values.pivot.x,
                            anchorLow.y + (anchorHigh.y - anchorLow.y) * values.pivot.y};
    values.anchoredPosition = Vector2{localToParent.tx, localToParent.ty} - reference;
    // The x scale is a length and so never negative; a mirrored placement shows up as a negative y
    // scale through the determinant. An x axis of (0, 2) with determinant 6 gives rotation 90 and
    // scale (2, 3). Skew cannot be expressed in these values and is lost.
    const float scaleX = std::hypot(localToParent.a, localToParent.b);
    values.rotation =
        scaleX > 0 ? static_cast<float>(std::atan2(localToParent.b, localToParent.a) * DegreesPerRadian) : 0;
    // A collapsed x axis would divide by zero here, so it gives a y scale of 0 instead.
    values.scale = {scaleX, scaleX > 0 ? localToParent.Determinant() / scaleX : 0};
    return values;
}

}  // namespace

Node::Node(World& world, std::string name, bool container)
    : world(&world), name(std::move(name)), transform(*this), isContainer(container) {}

Node::~Node() {
    // Components go before the children so that none of them outlives the node it sits on.
    components.clear();
    // Clearing both lists by hand keeps the transform and the extension alive meanwhile; they are
    // declared after the lists and would otherwise be destroyed before them.
    children.clear();
}

Node* Node::Create(std::string name, Node* parent) {
    // A parent that is no longer alive counts as none, so the node becomes a root of the current
    // world's scene.
    if (parent != nullptr && !parent->IsAlive()) parent = nullptr;
    World& world = parent != nullptr ? parent->GetWorld() : World::Current();
    std::unique_ptr<Node> node(new Node(world, std::move(name), false));
    Node* created = node.get();
    Node* holder = parent != nullptr ? parent : world.sceneContainer.get();
    created->parent = holder;
    // A new node is active itself and has no components yet, so taking over the holder's flag is
    // enough and nobody needs to be notified.
    created->activeInHierarchy = holder->activeInHierarchy;
    holder->children.push_back(std::move(node));
    return created;
}

Node* Node::Parent() const {
    return parent != nullptr && !parent->isContainer ? parent : nullptr;
}

// Climbs from any depth to the hidden container above the node's root. Returns null when the chain
// ends without one, as for a detached node.
Node* Node::Container() {
    Node* node = this;
    while (node->parent != nullptr && !node->parent->isContainer) node = node->parent;
    return node->parent;
}

std::vector<Node*> Node::Children() const {
    std::vector<Node*> result;
    result.reserve(children.size());
    for (const auto& child : children) result.push_back(child.get());
    return result;
}

std::vector<Component*> Node::Components() const {
    std::vector<Component*> result;
    result.reserve(components.size());
    for (const auto& component : components) result.push_back(component.get());
    return result;
}

std::unique_ptr<Node> Node::DetachFromParent() {
    if (parent == nullptr) return nullptr;
    auto& siblings = parent->children;
    // The index is looked up through `parent`, so this must come before `parent` is cleared. The
    // caller receives ownership, and dropping the result destroys the node with its subtree.
    auto found = siblings.begin() + GetSiblingIndex();
    std::unique_ptr<Node> self = std::move(*found);
    siblings.erase(found);
    parent = nullptr;
    return self;
}

void Node::SetParent(Node* newParent, bool keepWorldPlacement) {
    if (isContainer) return;
    if (newParent != nullptr && !newParent->IsAlive()) newParent = nullptr;
    if (newParent != nullptr && newParent->IsChildOf(this)) {
        Log::Error(Format("Cannot move node \"{0}\" under itself or one of its own children.", name));
        return;
    }
    if (newParent != nullptr && newParent->world != world) {
        Log::Error(Format("Cannot move node \"{0}\" into another world.", name));
        return;
    }
    // Without a new parent the node goes to the container it is already under, so a kept node
    // stays kept when it becomes a root.
    Node* holder = newParent != nullptr ? newParent : Container();
    if (holder == parent) return;

    // Read while the old parent is still linked, since the placement depends on it.
    const Affine2D worldPlacement = transform.LocalToWorld();
    std::unique_ptr<Node> self = DetachFromParent();
    if (self == nullptr) return;
    parent = holder;
    holder->children.push_back(std::move(self));

    if (keepWorldPlacement) {
        const Node* realParent = Parent();
        // Undoing the new parent's placement leaves the local one: under a parent shifted by 100,
        // a node at world x 130 gets local x 30. A root has no visible parent, so it is measured
        // against the world's root rectangle with no transform.
        const Affine2D parentToWorld =
            realParent != nullptr ? realParent->transform.LocalToWorld() : Affine2D::Identity();
        const Rect parentRect = realParent != nullptr ? realParent->transform.LocalRect() : world->RootRect();
        transform.values =
            ValuesForPlacement(transform.values, parentToWorld.Inverse() * worldPlacement, parentRect);
    }
    transform.dirty = false;  // force the walk: the subtree's parent changed
    transform.MarkDirty();
    // The new holder may differ in activity from the old one, so the subtree's flags are
    // recomputed.
    RefreshActivity();
}

int Node::GetSiblingIndex() const {
    if (parent == nullptr) return 0;
    const auto& siblings = parent->children;
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [this](const auto& child) { return child.get() == this; });
    ENGINE_VERIFY(found != siblings.end());  // a node is always among its parent's children
    return static_cast<int>(found - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    if (parent == nullptr) return;
    auto& siblings = parent->children;
    const int current = GetSiblingIndex();
    // The list holds at least this node, so the upper bound is never below 0.
    const int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (target == current) return;
    auto from = siblings.begin() + current;
    auto to = siblings.begin() + target;
    // Rotating only the span between the two positions keeps the order of the other siblings. In A
    // B C D, moving index 3 to 1 gives A D B C, and moving index 0 to 2 gives B C A D.
    if (target < current) {
        std::rotate(to, from, from + 1);
    } else {
        std::rotate(from, from + 1, to + 1);
    }
}

void Node::SetAsLastSibling() {
    if (parent != nullptr) SetSiblingIndex(static_cast<int>(parent->children.size()) - 1);
}

Node* Node::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Node* node = this;
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        const Node* next = nullptr;
        // The first child with a matching name is taken and never reconsidered: if two children
        // are called "a" and only the second has a "b", "a/b" finds nothing. A trailing slash asks
        // for a child with an empty name.
        for (const auto& child : node->children) {
            if (child->name == step) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        if (slash == std::string_view::npos) return const_cast<Node*>(next);
        node = next;
        path.remove_prefix(slash + 1);
    }
}

Node* Node::Root() {
    Node* node = this;
    while (node->Parent() != nullptr) node = node->Parent();
    return node;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* node = this; node != nullptr; node = node->Parent()) {
        if (node == ancestor) return true;
    }
    return false;
}

std::string Node::Path() const {
    std::vector<const Node*> chain;
    for (const Node* node = this; node != nullptr; node = node->Parent()) chain.push_back(node);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // Testing the text so far, not the position, means a root with an empty name adds no
        // leading slash.
        if (!path.empty()) path += '/';
        path += (*it)->name;
    }
    return path;
}

void Node::SetActive(bool active) {
    if (activeSelf == active || isContainer) return;
    activeSelf = active;
    RefreshActivity();
}

// Recomputes "active in the hierarchy" under `node` and lists the components of the nodes that changed:
// those that became active in tree order, those that became inactive children first.
void Node::UpdateActivity(Node& node, bool parentActive, std::vector<Component*>& enabling,
                          std::vector<Component*>& disabling) {
    const bool active = node.activeSelf && parentActive;
    // Stored flags below an unchanged node are already right, so the walk stops here. A child
    // switched off by itself stays inactive when its parent is activated, and its subtree is
    // skipped.
    if (node.activeInHierarchy == active) return;
    node.activeInHierarchy = active;
    if (active) {
        for (const auto& component : node.components) enabling.push_back(component.get());
    }
    for (const auto& child : node.children) UpdateActivity(*child, active, enabling, disabling);
    if (!active) {
        for (const auto& component : node.components) disabling.push_back(component.get());
    }
}

void Node::RefreshActivity() {
    std::vector<Component*> enabling;
    std::vector<Component*> disabling;
    // A node without a parent is treated as if it had an active one. Both lists are complete
    // before the world sees them, so the flags of the whole subtree are settled by then.
    const bool parentActive = parent == nullptr || parent->activeInHierarchy;
    UpdateActivity(*this, parentActive, enabling, disabling);
    world->RefreshAll(disabling);
    world->RefreshAll(enabling);
}

void Node::Attach(std::unique_ptr<Component> component, const ComponentTypeOps& ops) {
    Component& attached = *component;
    // The back pointer, the type operations and ownership are in place before the world is told of
    // the component. `ops` is kept by address and must outlive it, which the static in
    // `TypeOpsFor` does.
    attached.node = this;
    attached.typeOps = &ops;
    components.push_back(std::move(component));
    world->ComponentAdded(attached);
}

void Node::KeepAcrossSceneLoads() {
    if (Parent() != nullptr) {
        Log::Warning(Format("Only root nodes can be kept across scene loads; \"{0}\" has a parent.", name));
        return;
    }
    if (parent == world->keptContainer.get() || parent == nullptr) return;
    std::unique_ptr<Node> self = DetachFromParent();
    // Set only after detaching, because `DetachFromParent` finds the node through the old parent
    // and then clears the link.
    parent = world->keptContainer.get();
    parent->children.push_back(std::move(self));
}

bool Node::IsKeptAcrossSceneLoads() const {
    // The walk goes up to the container, so this also holds for nodes below a kept root.
    return const_cast<Node*>(this)->Container() == world->keptContainer.get();
}

void Destroy(Node* node) {
    // The pending flag makes repeated calls harmless: a node is queued once. Containers are never
    // destroyed this way.
    if (node == nullptr || !node->IsAlive() || node->isContainer || node->destroyPending) return;
    node->destroyPending = true;
    node->world->QueueDestroy(*node);
}

void Destroy(Component* component) {
    if (component == nullptr || !component->IsAlive() || component->destroyPending) return;
    component->destroyPending = true;
    component->GetWorld().QueueDestroy(*component);
}

// Writes the flag on each node without stopping early or listing components. Fresh copies need
// this, since their flags start out true whatever their holder's state, and `UpdateActivity`
// relies on stored flags being right.
void Node::SetHierarchyFlags(Node& node, bool parentActive) {
    node.activeInHierarchy = node.activeSelf && parentActive;
    for (const auto& child : node.children) SetHierarchyFlags(*child, node.activeInHierarchy);
}

// Copies `source` with its subtree and components, detached; lists the copied components.
std::unique_ptr<Node> Node::CopySubtree(const Node& source, World& world, ObjectRemap& remap,
                                        std::vector<Component*>& copies) {
    std::unique_ptr<Node> node(new Node(world, source.name, false));
    // Only the name, active flag and transform values are taken over, so copying a node that is
    // pending destruction gives one that is not.
    node->activeSelf = source.activeSelf;
    node->transform.values = source.transform.values;
    // Remapping works by offset from the start of the complete object: if the original starts at
    // 1000, its copy at 5000 and a reference holds 1016, the result is 5016. The `dynamic_cast` to
    // void below finds that start for components.
    remap.Add(source, &source, *node, node.get());
    for (const auto& component : source.components) {
        std::unique_ptr<Component> clone = component->Clone();
        // A component that cannot be copied is left out, and references to it keep pointing at the
        // original.
        if (clone == nullptr) continue;
        remap.Add(*component, dynamic_cast<const void*>(component.get()), *clone,
                  dynamic_cast<void*>(clone.get()));
        copies.push_back(clone.get());
        // The source's type operations are reused because the concrete type is not known here.
        node->Attach(std::move(clone), *component->typeOps);
    }
    for (const auto& child : source.children) {
        std::unique_ptr<Node> childCopy = CopySubtree(*child, world, remap, copies);
        childCopy->parent = node.get();
        node->children.push_back(std::move(childCopy));
    }
    return node;
}

Node* Instantiate(const Node* original, Node* parent) {
    if (original == nullptr || !original->IsAlive() || original->isContainer) return nullptr;
    if (parent != nullptr && !parent->IsAlive()) parent = nullptr;
    // Without a parent the copy lands in the open scene of the original's own world, even when the
    // original is kept across scene loads.
    World& world = parent != nullptr ? parent->GetWorld() : original->GetWorld();
    Node* holder = parent != nullptr ? parent : world.sceneContainer.get();

    // Components are awoken and enabled when the batch ends, after references point into the copy.
    LifecycleBatch batch(world);
    ObjectRemap remap;
    std::vector<Component*> copies;
    // Built detached and attached when complete, so that copying a node under itself copies it once.
    std::unique_ptr<Node> copy = Node::CopySubtree(*original, world, remap, copies);
    Node* result = copy.get();
    copy->parent = holder;
    holder->children.push_back(std::move(copy));
    Node::SetHierarchyFlags(*result, holder->activeInHierarchy);
    // Runs after the whole subtree is copied, since a component may refer to one that was copied
    // after it.
    for (Component* component : copies) component->typeOps->remapReferences(*component, remap);
    return result;
}

}  // namespace Engine
