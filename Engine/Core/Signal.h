#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/Object.h"

namespace Engine {

// Names a listener added as a plain callable, so it can be removed later.
struct ListenerHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const ListenerHandle&) const = default;
};

// An event with any number of listeners, called in the order they were added.
//
// A listener bound to an owner and one of its member functions is removed by the same pairing, so the usual
// "remove, then add" binds exactly once however often it runs:
//
//     button->onClick.RemoveListener(this, &ChoiceView::HandleClick);
//     button->onClick.AddListener(this, &ChoiceView::HandleClick);
//
// When the owner is a node or component, a listener whose owner has been destroyed is skipped.
// Listeners may add or remove listeners (themselves included) while the event runs: one removed during a run
// is not called afterwards in that run, one added during a run is first called by the next run.
// Copying a signal gives one without listeners: listeners belong to whoever subscribed, not to a copy of the
// object that raises the event.
template <class... Args>
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) {
        RemoveAllListeners();
        return *this;
    }

    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method> && std::invocable<Method, Owner*, Args...>
    void AddListener(Owner* owner, Method method) {
        if (owner == nullptr || method == nullptr) return;
        auto listener = std::make_unique<Listener>();
        listener->owner = owner;
        listener->methodTag = &MethodTag<Method>;
        static_assert(sizeof(Method) <= sizeof(listener->methodBytes));
        std::memcpy(listener->methodBytes.data(), &method, sizeof(Method));
        listener->sameMethod = &SameMethod<Method>;
        if constexpr (std::derived_from<Owner, Object>) listener->life = owner->Life();
        listener->call = [owner, method](Args... args) { std::invoke(method, owner, args...); };
        listeners.push_back(std::move(listener));
    }

    // Removes the first live listener added with exactly this owner and member. Returns whether one was
    // found.
    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method>
    bool RemoveListener(Owner* owner, Method method) {
        for (auto& listener : listeners) {
            if (listener->removed || listener->owner != static_cast<const void*>(owner)) continue;
            if (listener->methodTag != &MethodTag<Method> || !listener->sameMethod(*listener, &method))
                continue;
            MarkRemoved(*listener);
            CompactUnlessRunning();
            return true;
        }
        return false;
    }

    ListenerHandle AddListener(std::function<void(Args...)> callback) {
        if (!callback) return {};
        auto listener = std::make_unique<Listener>();
        listener->id = ++lastId;
        listener->call = std::move(callback);
        ListenerHandle handle{listener->id};
        listeners.push_back(std::move(listener));
        return handle;
    }

    bool RemoveListener(ListenerHandle handle) {
        if (!handle) return false;
        for (auto& listener : listeners) {
            if (listener->removed || listener->id != handle.id) continue;
            MarkRemoved(*listener);
            CompactUnlessRunning();
            return true;
        }
        return false;
    }

    void RemoveAllListeners() {
        for (auto& listener : listeners) MarkRemoved(*listener);
        CompactUnlessRunning();
    }

    // Listeners that are still subscribed (those of destroyed owners included until the next run).
    std::size_t ListenerCount() const {
        return static_cast<std::size_t>(
            std::count_if(listeners.begin(), listeners.end(), [](const auto& l) { return !l->removed; }));
    }

    void Invoke(Args... args) {
        ++depth;
        const std::size_t count = listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            Listener* listener = listeners[i].get();
            if (listener->removed) continue;
            if (listener->life != nullptr && !listener->life->alive) {
                MarkRemoved(*listener);
                continue;
            }
            listener->call(args...);
        }
        --depth;
        CompactUnlessRunning();
    }

private:
    struct Listener {
        std::function<void(Args...)> call;
        const void* owner = nullptr;
        const void* methodTag = nullptr;
        alignas(std::max_align_t) std::array<unsigned char, 4 * sizeof(void*)> methodBytes{};
        bool (*sameMethod)(const Listener&, const void*) = nullptr;
        std::shared_ptr<const LifeToken> life;
        std::uint64_t id = 0;
        bool removed = false;
    };

    template <class Method>
    static constexpr char MethodTag = 0;

    template <class Method>
    static bool SameMethod(const Listener& listener, const void* method) {
        Method stored;
        std::memcpy(&stored, listener.methodBytes.data(), sizeof(Method));
        return stored == *static_cast<const Method*>(method);
    }

    void MarkRemoved(Listener& listener) {
        if (listener.removed) return;
        listener.removed = true;
        ++removedCount;
    }

    void CompactUnlessRunning() {
        if (depth > 0 || removedCount == 0) return;
        std::erase_if(listeners, [](const auto& l) { return l->removed; });
        removedCount = 0;
    }

    // Listeners live behind pointers so that one added during a run never moves the one being called.
    std::vector<std::unique_ptr<Listener>> listeners;
    std::uint64_t lastId = 0;
    int depth = 0;
    std::size_t removedCount = 0;
};

}  // namespace Engine
