/*
 * Converts floating-point values to text and fills numbered placeholders in a pattern with texts
 * the caller has already converted. The pattern is scanned once from left to right and inserted
 * text is not scanned again, so an argument that itself contains "{0}" comes out as written.
 */
#include "Engine/Core/Format.h"

#include <array>

#include "Engine/Core/FloatChars.h"

namespace Engine {

std::string FloatToText(float value) {
    std::array<char, 32> buffer{};
    auto result = FloatToChars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string DoubleToText(double value) {
    std::array<char, 32> buffer{};
    auto result = FloatToChars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

namespace Detail {

std::string FormatPieces(std::string_view pattern, const std::string* arguments, std::size_t count) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '{') {
            std::size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::size_t index = 0;
                auto digits = pattern.substr(i + 1, close - i - 1);
                auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), index);
                // The whole text between the braces must be a number with an argument behind it,
                // so "{1x}" stays literal, and so does "{2}" when count is 2.
                if (parsed.ec == std::errc() && parsed.ptr == digits.data() + digits.size() &&
                    index < count) {
                    out += arguments[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this one character is copied and the scan resumes right after it, so in "{a{0}" the
        // inner "{0}" is still filled.
        out.push_back(c);
        ++i;
    }
    return out;
}

}  // namespace Detail
}  // namespace Engine
