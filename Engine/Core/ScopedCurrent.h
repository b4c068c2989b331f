#pragma once

#include <type_traits>

namespace Engine {

// Installs `service` as the process-wide instance of T while it lives; the one installed before comes back
// when it ends. Services read the innermost installation in their `Current()` and fall back to a default of
// their own without one:
//
//     Engine::ScopedCurrent<Engine::AudioDevice> sound(device);  // AudioDevice::Current() is `device`
//
// Installations normally end in reverse order; one that ends early is unlinked, and the others stay.
// T is always named (the constructor does not deduce it), so a derived object installs as its service.
template <class T>
class ScopedCurrent {
public:
    explicit ScopedCurrent(std::type_identity_t<T>& service) : service(&service), outer(Innermost()) {
        Innermost() = this;
    }
    // A temporary would end before its installation does.
    explicit ScopedCurrent(std::type_identity_t<T>&& service) = delete;
    ~ScopedCurrent() {
        ScopedCurrent** link = &Innermost();
        while (*link != this) link = &(*link)->outer;
        *link = outer;
    }
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;

    // The innermost installed service, or null when none is.
    static T* Installed() { return Innermost() != nullptr ? Innermost()->service : nullptr; }
    static T& InstalledOr(T& fallback) { return Innermost() != nullptr ? *Innermost()->service : fallback; }
    // The service installed around this one, or null when none was.
    T* Outer() const { return outer != nullptr ? outer->service : nullptr; }

private:
    static ScopedCurrent*& Innermost() {
        static ScopedCurrent* innermost = nullptr;
        return innermost;
    }

    T* service;
    ScopedCurrent* outer;
};

}  // namespace Engine
