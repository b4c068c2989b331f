#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Ref.h"

namespace Engine {

// Pairs objects of an original subtree with their copies, and turns references to originals into
// references to the copies. References to objects outside the pairing stay as they are.
//
// Both objects of a pair have the same concrete type, so a reference to any base of the original maps to the
// same base of the copy by the same distance from the start of the object. This keeps remapping free of the
// referenced types' definitions (a component may refer to a type it only declares).
class ObjectRemap {
public:
    void Add(const Object& original, const void* originalObject, const Object& copy, const void* copyObject) {
        entries[original.Life().get()] = {reinterpret_cast<std::uintptr_t>(originalObject),
                                          reinterpret_cast<std::uintptr_t>(copyObject), copy.Life()};
    }

    template <class T>
    void Remap(Ref<T>& reference) const {
        T* original = reference.Get();
        if (original == nullptr) return;
        auto found = entries.find(reference.Token());
        if (found == entries.end()) return;
        const Entry& entry = found->second;
        const std::uintptr_t address =
            reinterpret_cast<std::uintptr_t>(original) - entry.originalObject + entry.copyObject;
        reference = Ref<T>(reinterpret_cast<T*>(address), entry.copyLife);
    }

private:
    struct Entry {
        std::uintptr_t originalObject = 0;
        std::uintptr_t copyObject = 0;
        std::shared_ptr<const LifeToken> copyLife;
    };
    std::unordered_map<const LifeToken*, Entry> entries;
};

namespace Detail {

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

}  // namespace Detail

// Remaps every reference inside a field value: a `Ref<T>`, lists and arrays of them, optional ones, and the
// fields of nested records.
template <class V>
void RemapReferences(V& value, const ObjectRemap& remap) {
    if constexpr (RefType<V>) {
        remap.Remap(value);
    } else if constexpr (Detail::IsVector<V>::value || Detail::IsStdArray<V>::value) {
        for (auto& item : value) RemapReferences(item, remap);
    } else if constexpr (Detail::IsOptional<V>::value) {
        if (value.has_value()) RemapReferences(*value, remap);
    } else if constexpr (RecordType<V>) {
        ForEachField<V>([&](std::string_view, auto member) { RemapReferences(value.*member, remap); });
    }
}

}  // namespace Engine
