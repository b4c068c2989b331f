#include "Engine/UI/UiParts.h"

#include <bit>
#include <cstdint>
#include <unordered_map>

#include "Engine/Scene/Node.h"

namespace Engine {
namespace {

// Node to parts, looked up on every node of every walk: open addressing over a power-of-two table of keys
// (so a lookup touches one small contiguous array), the parts themselves kept densely beside it.
class PartsByNode {
public:
    UiParts* Find(const Node* node) {
        if (values.empty()) return nullptr;
        for (std::size_t slot = Home(node);; slot = (slot + 1) & mask) {
            if (slots[slot].key == node) return &values[slots[slot].index];
            if (slots[slot].key == nullptr) return nullptr;
        }
    }

    UiParts& FindOrAdd(const Node* node) {
        if (UiParts* found = Find(node)) return *found;
        if ((values.size() + 1) * 2 > slots.size()) Grow();
        std::size_t slot = Home(node);
        while (slots[slot].key != nullptr) slot = (slot + 1) & mask;
        slots[slot] = {node, static_cast<std::uint32_t>(values.size())};
        values.emplace_back();
        owners.push_back(node);
        return values.back();
    }

    void Erase(const Node* node) {
        std::size_t slot = SlotOf(node);
        if (slot == NoSlot) return;
        const std::uint32_t index = slots[slot].index;
        RemoveSlot(slot);
        // Keep the parts dense: the last entry moves into the freed place.
        const std::uint32_t last = static_cast<std::uint32_t>(values.size() - 1);
        if (index != last) {
            values[index] = std::move(values[last]);
            owners[index] = owners[last];
            slots[SlotOf(owners[index])].index = index;
        }
        values.pop_back();
        owners.pop_back();
    }

private:
    struct Slot {
        const Node* key = nullptr;
        std::uint32_t index = 0;
    };
    static constexpr std::size_t NoSlot = SIZE_MAX;

    std::size_t Home(const Node* node) const {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node) >> 4);
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift) & mask;
    }

    std::size_t SlotOf(const Node* node) const {
        if (slots.empty()) return NoSlot;
        for (std::size_t slot = Home(node);; slot = (slot + 1) & mask) {
            if (slots[slot].key == node) return slot;
            if (slots[slot].key == nullptr) return NoSlot;
        }
    }

    // Backward-shift deletion keeps every probe run unbroken without tombstones.
    void RemoveSlot(std::size_t hole) {
        slots[hole] = {};
        for (std::size_t next = (hole + 1) & mask; slots[next].key != nullptr; next = (next + 1) & mask) {
            const std::size_t home = Home(slots[next].key);
            const bool movable = hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
            if (movable) {
                slots[hole] = slots[next];
                slots[next] = {};
                hole = next;
            }
        }
    }

    void Grow() {
        const std::size_t capacity = slots.empty() ? 64 : slots.size() * 2;
        slots.assign(capacity, {});
        mask = capacity - 1;
        shift = 64 - static_cast<unsigned>(std::countr_zero(capacity));
        for (std::uint32_t i = 0; i < owners.size(); ++i) {
            std::size_t slot = Home(owners[i]);
            while (slots[slot].key != nullptr) slot = (slot + 1) & mask;
            slots[slot] = {owners[i], i};
        }
    }

    std::vector<Slot> slots;
    std::vector<UiParts> values;
    std::vector<const Node*> owners;  // the node of each entry of `values`
    std::size_t mask = 0;
    unsigned shift = 64;
};

struct PartsTable {
    PartsByNode byNode;
    // The node of every added component, so that removal never has to reach the node itself.
    std::unordered_map<const void*, const Node*> nodeOf;
};

// Never destroyed, so components that outlive static destruction can still remove themselves.
PartsTable& Table() {
    static PartsTable* table = new PartsTable;
    return *table;
}

}  // namespace

const UiParts* UiParts::Of(const Node& node) {
    return Table().byNode.Find(&node);
}

UiParts& UiParts::PartsOf(Component& component) {
    return Table().byNode.FindOrAdd(&component.GetNode());
}

void UiParts::Remember(Component& component) {
    Table().nodeOf[&component] = &component.GetNode();
}

void UiParts::Remove(const Component& component) {
    PartsTable& table = Table();
    auto known = table.nodeOf.find(&component);
    if (known == table.nodeOf.end()) return;
    const Node* node = known->second;
    table.nodeOf.erase(known);
    UiParts* parts = table.byNode.Find(node);
    if (parts == nullptr) return;
    // UI components derive from Component along single inheritance, so every pointer to one has the
    // same address whatever type it is seen as.
    parts->Forget(static_cast<const void*>(&component));
    if (parts->Empty()) table.byNode.Erase(node);
}

bool UiParts::Forget(const void* component) {
    bool removed = false;
    auto eraseFrom = [&](auto& list) { removed |= list.Erase(component); };
    eraseFrom(graphics);
    eraseFrom(effects);
    eraseFrom(canvasGroups);
    eraseFrom(canvases);
    eraseFrom(layoutElements);
    eraseFrom(layoutGroups);
    eraseFrom(masks);
    eraseFrom(selectables);
    return removed;
}

bool UiParts::Empty() const {
    return graphics.empty() && effects.empty() && canvasGroups.empty() && canvases.empty() &&
           layoutElements.empty() && layoutGroups.empty() && masks.empty() && selectables.empty();
}

}  // namespace Engine
