#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "Engine/Core/Object.h"
#include "Engine/Core/Verify.h"

namespace Engine {

class ObjectRemap;

// A weak reference to a node or component. It reads as the object while the object lives and as null once
// it is destroyed, so a stored reference never dangles. Every reference kept between nodes and components
// is one of these.
//
//     Ref<Image> image = node->GetComponent<Image>();
//     if (image) image->color = Color(1, 1, 1, 1);
template <class T>
class Ref {
public:
    using Element = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : pointer(object) {
        if (object != nullptr) life = object->Life();
    }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The object, or nullptr once it is destroyed (or when none was set).
    T* Get() const { return life != nullptr && life->alive ? pointer : nullptr; }
    // Use only on a reference known to be live (test it first).
    T* operator->() const {
        T* object = Get();
        ENGINE_VERIFY(object != nullptr);  // a null or destroyed reference
        return object;
    }
    T& operator*() const { return *operator->(); }
    operator T*() const { return Get(); }

    void Reset() {
        pointer = nullptr;
        life.reset();
    }

    // The liveness token shared with the object (null for an empty reference); identifies the object.
    const LifeToken* Token() const { return life.get(); }

private:
    friend class ObjectRemap;
    Ref(T* object, std::shared_ptr<const LifeToken> token) : pointer(object), life(std::move(token)) {}

    T* pointer = nullptr;
    std::shared_ptr<const LifeToken> life;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
concept RefType = IsRef<T>::value;

}  // namespace Engine
