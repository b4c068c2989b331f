#pragma once

#include <iterator>
#include <memory>
#include <vector>

#include "Engine/Scene/Node.h"
#include "Engine/Scene/SceneExtension.h"

namespace Engine {

// A short list of components that keeps its first item inline: nearly every node holds at most one
// component of each kind, so walks read the pointer straight from the parts without another hop.
template <class T>
class PartList {
public:
    PartList() = default;
    PartList(PartList&&) noexcept = default;
    PartList& operator=(PartList&&) noexcept = default;

    T* const* begin() const { return spill != nullptr ? spill->data() : &single; }
    T* const* end() const {
        return spill != nullptr ? spill->data() + spill->size() : &single + (single != nullptr);
    }
    auto rbegin() const { return std::reverse_iterator<T* const*>(end()); }
    auto rend() const { return std::reverse_iterator<T* const*>(begin()); }
    bool empty() const { return begin() == end(); }
    T* front() const { return *begin(); }

    void push_back(T* item) {
        if (spill == nullptr && single == nullptr) {
            single = item;
            return;
        }
        if (spill == nullptr) {
            spill = std::make_unique<std::vector<T*>>();
            spill->push_back(single);
            single = nullptr;
        }
        spill->push_back(item);
    }

    // Removes the item at this address; whether it was there.
    bool Erase(const void* item) {
        if (spill == nullptr) {
            if (static_cast<const void*>(single) != item) return false;
            single = nullptr;
            return true;
        }
        const bool erased =
            std::erase_if(*spill, [&](T* held) { return static_cast<const void*>(held) == item; }) > 0;
        if (spill->size() == 1) {
            single = spill->front();
            spill.reset();
        } else if (spill->empty()) {
            spill.reset();
        }
        return erased;
    }

private:
    T* single = nullptr;
    std::unique_ptr<std::vector<T*>> spill;
};

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask;
class Selectable;
class Shadow;

// The UI components of one node, by kind, in the order they were added, kept in the node's extension slot.
// The layout pass, hit-testing and drawing look here instead of asking the node for components by type,
// which would cost a type check of every component of every node on every walk. Each UI component adds
// itself when it wakes and removes itself when it is destroyed:
//
//     void Image::Awake() { UiParts::Add(*this, &UiParts::graphics, this); }
//     Image::~Image() { UiParts::Remove(*this); }
struct UiParts : SceneExtension {
    PartList<Graphic> graphics;
    PartList<Shadow> effects;
    PartList<CanvasGroup> canvasGroups;
    PartList<Canvas> canvases;
    PartList<LayoutElement> layoutElements;
    PartList<LayoutGroup> layoutGroups;
    PartList<RectMask> masks;
    PartList<Selectable> selectables;

    // The parts of a node, or null when it has no UI component.
    static const UiParts* Of(const Node& node) { return static_cast<const UiParts*>(node.Extension()); }

    // The node's first component of a kind (whether enabled or not), or null.
    static Graphic* GraphicOf(const Node& node) { return FirstOf(node, &UiParts::graphics); }
    static LayoutElement* LayoutElementOf(const Node& node) {
        return FirstOf(node, &UiParts::layoutElements);
    }
    static LayoutGroup* LayoutGroupOf(const Node& node) { return FirstOf(node, &UiParts::layoutGroups); }
    static Selectable* SelectableOf(const Node& node) { return FirstOf(node, &UiParts::selectables); }
    static Canvas* CanvasOf(const Node& node) { return FirstOf(node, &UiParts::canvases); }

    // Adds `typed` (the same object as `component`) to the list of its kind on the component's node.
    template <class T>
    static void Add(Component& component, PartList<T> UiParts::*list, T* typed) {
        Node& node = component.GetNode();
        if (node.Extension() == nullptr) node.SetExtension(std::make_unique<UiParts>());
        auto& items = static_cast<UiParts*>(node.Extension())->*list;
        for (T* item : items) {
            if (item == typed) return;
        }
        items.push_back(typed);
    }
    // Removes the component from its node's parts, whatever its kind. Safe for one never added.
    static void Remove(const Component& component);

private:
    template <class T>
    static T* FirstOf(const Node& node, PartList<T> UiParts::*list) {
        const UiParts* parts = Of(node);
        if (parts == nullptr) return nullptr;
        const auto& items = parts->*list;
        return items.empty() ? nullptr : items.front();
    }

    void Forget(const void* component);
    bool Empty() const;
};

}  // namespace Engine
