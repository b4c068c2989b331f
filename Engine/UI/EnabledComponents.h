#pragma once

#include <algorithm>
#include <vector>

namespace Engine {

// The enabled components of one UI kind (canvases, layout groups, selectables), across worlds, in the order
// they were enabled. The passes that run before each frame walk these instead of searching the whole tree.
// A component adds itself when enabled and removes itself when disabled or destroyed.
template <class T>
class EnabledComponents {
public:
    static void Add(T* component) {
        auto& list = Items();
        if (std::find(list.begin(), list.end(), component) == list.end()) list.push_back(component);
    }
    static void Remove(T* component) { std::erase(Items(), component); }
    static const std::vector<T*>& All() { return Items(); }

private:
    // Never destroyed, so components that outlive static destruction can still remove themselves.
    static std::vector<T*>& Items() {
        static std::vector<T*>* items = new std::vector<T*>;
        return *items;
    }
};

}  // namespace Engine
