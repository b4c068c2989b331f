#pragma once

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "Engine/Scene/SceneExtension.h"
#include "Engine/Scene/World.h"

namespace Engine {

class Canvas;
class LayoutGroup;
class Selectable;

// The lists of every kind for one world, in the world's extension slot.
struct EnabledUiLists : SceneExtension {
    std::tuple<std::vector<Canvas*>, std::vector<LayoutGroup*>, std::vector<Selectable*>> enabled;
};

// The enabled components of one UI kind (canvases, layout groups, selectables) of one world, in the order
// they were enabled, kept in the world's extension slot. The passes that run before each frame walk these
// instead of searching the whole tree. A component adds itself when enabled and removes itself when
// disabled or destroyed.
template <class T>
class EnabledComponents {
public:
    static void Add(T* component) {
        auto& list = Of(component->GetWorld());
        if (std::find(list.begin(), list.end(), component) == list.end()) list.push_back(component);
    }
    static void Remove(T* component) {
        if (component->IsAttached()) std::erase(Of(component->GetWorld()), component);
    }
    static const std::vector<T*>& All(World& world) { return Of(world); }

private:
    static std::vector<T*>& Of(World& world) {
        if (world.Extension() == nullptr) world.SetExtension(std::make_unique<EnabledUiLists>());
        return std::get<std::vector<T*>>(static_cast<EnabledUiLists*>(world.Extension())->enabled);
    }
};

}  // namespace Engine
