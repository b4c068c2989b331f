/*
 * When the standard header is available, only its include takes effect here. Otherwise a handle is
 * a single pointer to a coroutine frame, and its operations map onto compiler builtins. The
 * compiler finds the promise type through coroutine_traits, and typed handles convert to the
 * untyped handle that the awaiters accept. Handles do not own their frame: copies share it, and
 * someone must call destroy exactly once.
 */
#pragma once

// The standard <coroutine>, or, on a standard library too old to have it (libc++ before 14, which the browser
// toolchain brings), the handful of its types the routines use, written over the compiler's coroutine
// builtins. The compiler looks these names up in std, so that is where they must live.

#include <version>  // names the standard library (_LIBCPP_VERSION)

#if !defined(_LIBCPP_VERSION) || _LIBCPP_VERSION >= 14000
#include <coroutine>
#else
#include <cstddef>
#include <memory>
#include <type_traits>

namespace Engine::Detail {

// Left empty so that a return type without a promise_type yields traits without one, instead of an
// error inside this header.
template <class Result, class = void>
struct CoroutinePromiseOf {};

// Chosen when Result::promise_type names a type, because void_t then matches the defaulted void
// argument.
template <class Result>
struct CoroutinePromiseOf<Result, std::void_t<typename Result::promise_type> > {
    using promise_type = typename Result::promise_type;
};

}  // namespace Engine::Detail

namespace std {

// The argument types are ignored, so the promise depends on the return type alone unless a
// coroutine specialises this template itself.
template <class Result, class... Arguments>
struct coroutine_traits : Engine::Detail::CoroutinePromiseOf<Result> {};

template <class Promise = void>
struct coroutine_handle;

// The type-erased handle: it can resume or destroy any coroutine but cannot reach its promise.
template <>
struct coroutine_handle<void> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}

    static constexpr coroutine_handle from_address(void* address) noexcept {
        coroutine_handle handle;
        handle.frame_ = address;
        return handle;
    }
    constexpr void* address() const noexcept { return frame_; }
    constexpr explicit operator bool() const noexcept { return frame_ != nullptr; }

    // This and the calls below need a non-null frame that is currently suspended. After destroy,
    // every copy of the handle holds a dangling address.
    bool done() const { return __builtin_coro_done(frame_); }
    void operator()() const { resume(); }
    void resume() const { __builtin_coro_resume(frame_); }
    void destroy() const { __builtin_coro_destroy(frame_); }

    friend constexpr bool operator==(coroutine_handle a, coroutine_handle b) noexcept {
        return a.frame_ == b.frame_;
    }

private:
    void* frame_ = nullptr;
};

template <class Promise>
struct coroutine_handle {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}

    static coroutine_handle from_promise(Promise& promise) noexcept {
        coroutine_handle handle;
        // The promise sits at an offset from the frame address that depends on its alignment. The
        // last argument gives the direction: true goes from promise to frame, false from frame to
        // promise, as promise() does below.
        handle.frame_ = __builtin_coro_promise(std::addressof(promise), alignof(Promise), true);
        return handle;
    }
    static constexpr coroutine_handle from_address(void* address) noexcept {
        coroutine_handle handle;
        handle.frame_ = address;
        return handle;
    }
    constexpr void* address() const noexcept { return frame_; }
    // Implicit, so a typed handle can be passed to an await_suspend that takes coroutine_handle<>.
    constexpr operator coroutine_handle<>() const noexcept {
        return coroutine_handle<>::from_address(frame_);
    }
    constexpr explicit operator bool() const noexcept { return frame_ != nullptr; }

    bool done() const { return __builtin_coro_done(frame_); }
    void operator()() const { resume(); }
    void resume() const { __builtin_coro_resume(frame_); }
    void destroy() const { __builtin_coro_destroy(frame_); }
    Promise& promise() const {
        return *static_cast<Promise*>(__builtin_coro_promise(frame_, alignof(Promise), false));
    }

    friend constexpr bool operator==(coroutine_handle a, coroutine_handle b) noexcept {
        return a.frame_ == b.frame_;
    }

private:
    void* frame_ = nullptr;
};

struct noop_coroutine_promise {};

// Resuming or destroying this handle does nothing, and it never reports done. It still carries a
// real frame address, so the same holds after conversion to the untyped handle, whose builtins act
// on that frame.
template <>
struct coroutine_handle<noop_coroutine_promise> {
    constexpr operator coroutine_handle<>() const noexcept {
        return coroutine_handle<>::from_address(frame_);
    }
    constexpr explicit operator bool() const noexcept { return true; }
    constexpr bool done() const noexcept { return false; }
    constexpr void operator()() const noexcept {}
    constexpr void resume() const noexcept {}
    constexpr void destroy() const noexcept {}
    constexpr void* address() const noexcept { return frame_; }

private:
    // The constructor is private, so apart from copying, noop_coroutine is the way to obtain this
    // handle.
    friend coroutine_handle noop_coroutine() noexcept;
    coroutine_handle() noexcept : frame_(__builtin_coro_noop()) {}
    void* frame_;
};

using noop_coroutine_handle = coroutine_handle<noop_coroutine_promise>;

inline noop_coroutine_handle noop_coroutine() noexcept {
    return noop_coroutine_handle();
}

// Being ready at once, it lets the coroutine run on without suspending, and await_suspend is not
// called.
struct suspend_never {
    constexpr bool await_ready() const noexcept { return true; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

// Never ready, so the coroutine suspends; the void await_suspend then hands control back to
// whoever called or resumed it.
struct suspend_always {
    constexpr bool await_ready() const noexcept { return false; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

}  // namespace std
#endif
