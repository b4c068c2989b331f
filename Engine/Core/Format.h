#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// The shortest decimal text that reads back to the same 32-bit float ("0.1", "2", "-1.5").
std::string FloatToText(float value);
std::string DoubleToText(double value);

inline std::string ToText(std::string_view value) {
    return std::string(value);
}
inline std::string ToText(const std::string& value) {
    return value;
}
inline std::string ToText(const char* value) {
    return value != nullptr ? std::string(value) : std::string();
}
inline std::string ToText(char value) {
    return std::string(1, value);
}
inline std::string ToText(bool value) {
    return value ? "True" : "False";
}
inline std::string ToText(float value) {
    return FloatToText(value);
}
inline std::string ToText(double value) {
    return DoubleToText(value);
}
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string ToText(T value) {
    return std::to_string(value);
}
template <class T>
requires std::is_enum_v<T> std::string ToText(T value) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(value));
}

namespace Detail {
std::string FormatPieces(std::string_view pattern, const std::string* arguments, std::size_t count);
}

// Fills "{0}", "{1}" … in `pattern` with the arguments' text. A placeholder without an argument stays as
// written, so a message pattern never loses text.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return std::string(pattern);
    } else {
        const std::string texts[] = {ToText(args)...};
        return Detail::FormatPieces(pattern, texts, sizeof...(Args));
    }
}

}  // namespace Engine
