#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace GalgameFramework {

// Hash and equality over text that accept std::string and std::string_view alike, so lookups by a view
// allocate nothing.
struct TextKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

// A map from text keys that iterates in the order in which keys were first added. Setting a key that is
// present replaces its value in place. Removing an entry closes the gap, so a key added after a removal
// comes last. Lookups are hashed; a removal costs time in the number of entries after it.
template <class Value>
class InsertionOrderedMap {
public:
    using Entry = std::pair<std::string, Value>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // Sets `key` to `value`; returns true when the key is new.
    bool Set(std::string_view key, Value value) {
        auto found = positions.find(key);
        if (found != positions.end()) {
            entries[found->second].second = std::move(value);
            return false;
        }
        positions.emplace(std::string(key), entries.size());
        entries.emplace_back(std::string(key), std::move(value));
        return true;
    }

    // The value of `key`, or nullptr.
    const Value* Find(std::string_view key) const {
        auto found = positions.find(key);
        return found == positions.end() ? nullptr : &entries[found->second].second;
    }

    bool Contains(std::string_view key) const { return positions.find(key) != positions.end(); }

    // Removes `key`; returns whether it was present.
    bool Remove(std::string_view key) {
        auto found = positions.find(key);
        if (found == positions.end()) return false;
        std::size_t index = found->second;
        positions.erase(found);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
        for (std::size_t i = index; i < entries.size(); ++i) positions.find(entries[i].first)->second = i;
        return true;
    }

    void Clear() {
        entries.clear();
        positions.clear();
    }

    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t, TextKeyHash, std::equal_to<>> positions;
};

// A set of text that iterates in the order in which its members were first added.
class InsertionOrderedSet {
public:
    using const_iterator = std::vector<std::string>::const_iterator;

    // Adds `key`; returns true when it was not yet a member.
    bool Add(std::string_view key) {
        if (members.find(key) != members.end()) return false;
        members.emplace(key);
        order.emplace_back(key);
        return true;
    }

    bool Contains(std::string_view key) const { return members.find(key) != members.end(); }

    void Clear() {
        order.clear();
        members.clear();
    }

    std::size_t Size() const { return order.size(); }
    bool Empty() const { return order.empty(); }
    const_iterator begin() const { return order.begin(); }
    const_iterator end() const { return order.end(); }

private:
    std::vector<std::string> order;
    std::unordered_set<std::string, TextKeyHash, std::equal_to<>> members;
};

}  // namespace GalgameFramework
