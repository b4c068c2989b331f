#pragma once

#include <charconv>
#include <concepts>

namespace Engine {

template <class T>
concept FloatOrDouble = std::same_as<T, float> || std::same_as<T, double>;

// Floating-point numbers to and from text as std::to_chars and std::from_chars do: the shortest text that
// reads back to the same value, always in the C locale, no leading '+' or spaces. Standard libraries without
// the floating-point overloads (libc++ before 14, which the browser toolchain brings) use the fallback.
template <FloatOrDouble T>
std::to_chars_result FloatToChars(char* first, char* last, T value);
template <FloatOrDouble T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value);

namespace Detail {

// The fallback over printf and strtod, built everywhere so it can be held against the standard library.
template <FloatOrDouble T>
std::to_chars_result FallbackToChars(char* first, char* last, T value);
template <FloatOrDouble T>
std::from_chars_result FallbackFromChars(const char* first, const char* last, T& value);

}  // namespace Detail
}  // namespace Engine
