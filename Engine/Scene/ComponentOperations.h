#pragma once

#include <string_view>
#include <tuple>

namespace Engine {

// A component's named operations: member functions without arguments that a scene file can bind an event
// to (a button's click). A component lists them once, the way records list their fields:
//
//     static constexpr auto Operations() {
//         return std::tuple{Engine::Operation("StartGame", &TitleScreen::StartGame),
//                           Engine::Operation("Quit", &TitleScreen::Quit)};
//     }
template <class T>
struct OperationInfo {
    std::string_view name;
    void (T::*method)();
};

template <class T>
constexpr OperationInfo<T> Operation(std::string_view name, void (T::*method)()) {
    return {name, method};
}

template <class T>
concept HasOperations = requires {
    T::Operations();
};

}  // namespace Engine
