#pragma once

#include <string>
#include <utility>
#include <variant>

#include "Engine/Core/Verify.h"

namespace Engine {

// The error side of a Result: why an operation failed, as one line of text.
struct Failure {
    std::string message;

    explicit Failure(std::string why) : message(std::move(why)) {}
};

// The outcome of an operation that can really fail: its value, or the reason it failed.
//
//     Result<SceneDescription> parsed = ParseSceneDescription(text, file);
//     if (!parsed) return Failure(parsed.error());
//     Use(*parsed);
//
// A function returns its value (or `{}` for Result<void>) on success and `Failure("why")` otherwise. Reading
// the value of a failed result is a broken invariant (ENGINE_VERIFY); error() of a success is empty.
template <class T>
class [[nodiscard]] Result {
public:
    Result(const T& value) : state(std::in_place_index<0>, value) {}
    Result(T&& value) : state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state(std::in_place_index<1>, std::move(failure)) {}

    explicit operator bool() const { return state.index() == 0; }

    T& operator*() & { return (CheckValue(), std::get<0>(state)); }
    const T& operator*() const& { return (CheckValue(), std::get<0>(state)); }
    T&& operator*() && { return (CheckValue(), std::get<0>(std::move(state))); }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }

    const std::string& error() const {
        static const std::string none;
        return state.index() == 1 ? std::get<1>(state).message : none;
    }

private:
    void CheckValue() const { ENGINE_VERIFY(state.index() == 0); }

    std::variant<T, Failure> state;
};

// Success with nothing to hand back, or the reason of a failure.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : why(std::move(failure.message)), failed(true) {}

    explicit operator bool() const { return !failed; }
    const std::string& error() const { return why; }

private:
    std::string why;
    bool failed = false;
};

}  // namespace Engine
