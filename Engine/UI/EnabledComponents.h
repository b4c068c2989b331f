#pragma once

#include <algorithm>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "Engine/Scene/SceneExtension.h"
#include "Engine/Scene/World.h"

namespace Engine {

class Canvas;
class LayoutGroup;
class Selectable;

// The enabled components of one kind in the order they were enabled. Adding and removing cost the same
// however many there are: a removed one leaves a hole, closed up the next time the list is read, so
// building or clearing a group of N options is O(N), not O(N²).
template <class T>
struct EnabledList {
    std::vector<T*> items;
    std::unordered_map<const T*, std::size_t> where;  // index in `items`
    std::size_t holes = 0;
    // Entries moved while closing holes, over the list's life; tests count work with it.
    std::size_t moved = 0;

    void Add(T* component) {
        if (!where.emplace(component, items.size()).second) return;
        items.push_back(component);
    }
    void Remove(const T* component) {
        auto found = where.find(component);
        if (found == where.end()) return;
        items[found->second] = nullptr;
        where.erase(found);
        ++holes;
    }
    const std::vector<T*>& Compacted() {
        if (holes == 0) return items;
        std::size_t kept = 0;
        for (T* item : items) {
            if (item == nullptr) continue;
            where[item] = kept;
            items[kept++] = item;
            ++moved;
        }
        items.resize(kept);
        holes = 0;
        return items;
    }
};

// The lists of every kind for one world, in the world's extension slot.
struct EnabledUiLists : SceneExtension {
    std::tuple<EnabledList<Canvas>, EnabledList<LayoutGroup>, EnabledList<Selectable>> enabled;
};

// The enabled components of one UI kind (canvases, layout groups, selectables) of one world, in the order
// they were enabled, kept in the world's extension slot. The passes that run before each frame walk these
// instead of searching the whole tree. A component adds itself when enabled and removes itself when
// disabled or destroyed.
template <class T>
class EnabledComponents {
public:
    static void Add(T* component) { Of(component->GetWorld()).Add(component); }
    static void Remove(T* component) {
        if (component->IsAttached()) Of(component->GetWorld()).Remove(component);
    }
    static const std::vector<T*>& All(World& world) { return Of(world).Compacted(); }
    // The entries moved closing holes in this world's list so far.
    static std::size_t MovedEntries(World& world) { return Of(world).moved; }

private:
    static EnabledList<T>& Of(World& world) {
        if (world.Extension() == nullptr) world.SetExtension(std::make_unique<EnabledUiLists>());
        return std::get<EnabledList<T>>(static_cast<EnabledUiLists*>(world.Extension())->enabled);
    }
};

}  // namespace Engine
