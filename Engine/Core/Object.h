#pragma once

#include <memory>

namespace Engine {

// Shared by an object and every weak reference to it; `alive` turns false when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

// Base of everything a weak reference (`Ref<T>`) can point at: nodes and components. A copy is a new object
// with its own life; assignment is not offered, since an object's identity never changes.
class Object {
public:
    Object() : life(std::make_shared<LifeToken>()) {}
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life->alive = false; }

    bool IsAlive() const { return life->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return life; }

private:
    std::shared_ptr<LifeToken> life;
};

}  // namespace Engine
