/*
 * Holds the fallback float conversions to the behaviour of std::to_chars and std::from_chars,
 * which supply the expected results at run time. Writing is compared as text over SampleValues;
 * reading is compared by error code, characters consumed and value, over hand-picked texts and
 * over the standard text of the same samples. A standard library with floating-point overloads of
 * both functions is therefore needed to build these tests.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Engine/Core/FloatChars.h"

namespace {

// Without a format or precision, std::to_chars writes the shortest text that reads back to the
// same value. A double needs at most 24 characters that way, as in -2.2250738585072014e-308, so
// the buffer cannot run out.
template <class T>
std::string StandardText(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class T>
std::string FallbackText(T value) {
    char buffer[64];
    auto result = Engine::Detail::FallbackToChars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

// Edge values come first: both zeros, the limits, the smallest subnormal and the infinities.
// Random values follow, spread over the whole range of exponents.
template <class T>
std::vector<T> SampleValues() {
    using Limits = std::numeric_limits<T>;
    std::vector<T> values{0,
                          T(-0.0),
                          1,
                          -1,
                          T(0.1),
                          T(0.5),
                          T(2.5),
                          100,
                          1000,
                          T(1e6),
                          T(1e7),
                          T(123456789),
                          T(1e20),
                          T(1e-5),
                          T(0.0001),
                          T(1.5e-7),
                          T(3.14159),
                          T(-2.75e-3),
                          Limits::max(),
                          Limits::lowest(),
                          Limits::min(),
                          Limits::denorm_min(),
                          Limits::infinity(),
                          -Limits::infinity()};
    // The fixed seed repeats the same engine sequence on every run, so a mismatch can be
    // reproduced.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(1, 10);
    // The exponent is drawn evenly so that tiny and huge magnitudes both appear. Stopping one
    // below max_exponent10 avoids overflow: for float the product stays under 10 * 1e37 = 1e38,
    // below the maximum of about 3.4e38.
    std::uniform_int_distribution<int> exponent(Limits::min_exponent10, Limits::max_exponent10 - 1);
    for (int i = 0; i < 4000; ++i)
        values.push_back(static_cast<T>(mantissa(random) * std::pow(10.0, exponent(random))));
    // Dividing by 64, a power of two, is exact in binary, so these have short finite decimals,
    // such as 1 / 64 = 0.015625.
    for (int i = 0; i < 500; ++i)
        values.push_back(static_cast<T>(std::uniform_int_distribution<int>(-100000, 100000)(random)) / 64);
    return values;
}

// Comparing text also checks the sign of -0 and the choice of notation: 1000 stays "1000", while
// 1e6 becomes "1e+06" because that is shorter than "1000000".
template <class T>
void ExpectSameTextAsStandard() {
    for (T value : SampleValues<T>()) {
        if (std::isnan(value)) continue;
        EXPECT_EQ(FallbackText(value), StandardText(value)) << "value " << StandardText(value);
    }
}

TEST(FloatCharsTest, FallbackWritesTheStandardShortestText) {
    ExpectSameTextAsStandard<float>();
    ExpectSameTextAsStandard<double>();
}

template <class T>
void ExpectSameReadingAsStandard(const std::string& text) {
    // Both results start from the same number, so a value that a failed read left alone can be
    // recognised below.
    T standard = 42, fallback = 42;
    auto expected = std::from_chars(text.data(), text.data() + text.size(), standard);
    auto actual = Engine::Detail::FallbackFromChars(text.data(), text.data() + text.size(), fallback);
    EXPECT_EQ(actual.ec, expected.ec) << '"' << text << '"';
    // The end position matters as much as the value: "12ab" stops after two characters, and "1e"
    // after one because the exponent has no digits.
    EXPECT_EQ(actual.ptr - text.data(), expected.ptr - text.data()) << '"' << text << '"';
    // NaN compares unequal to itself, so equality would fail even when both readers agree.
    if (expected.ec == std::errc() && !std::isnan(standard)) {
        EXPECT_EQ(fallback, standard) << '"' << text << '"';
    }
    if (expected.ec != std::errc()) {
        EXPECT_EQ(fallback, T(42)) << "a failed read keeps the value: \"" << text << '"';
    }
}

TEST(FloatCharsTest, FallbackReadsWhatTheStandardReads) {
    // std::from_chars takes neither a leading plus nor leading white space, and reads "0x10" as 0,
    // stopping at the x. "3.5e38" overflows a float but fits a double; "4e-39" and "1e-310" are
    // subnormal for float and double respectively.
    const char* texts[] = {"0",
                           "-0",
                           "1.5",
                           "-2.25",
                           ".5",
                           "5.",
                           "1e3",
                           "1E-3",
                           "1e",
                           "1e+",
                           "1e+5x",
                           "12ab",
                           "",
                           "-",
                           ".",
                           "+1",
                           " 1",
                           "inf",
                           "-INF",
                           "Infinity",
                           "nan",
                           "0x10",
                           "1e400",
                           "-1e400",
                           "1e-400",
                           "1e-310",
                           "4e-39",
                           "3.4028235e38",
                           "3.5e38",
                           "0.1000000000000000055511151231257827",
                           "123456789012345678901"};
    for (const char* text : texts) {
        ExpectSameReadingAsStandard<float>(text);
        ExpectSameReadingAsStandard<double>(text);
    }
    for (float value : SampleValues<float>()) ExpectSameReadingAsStandard<float>(StandardText(value));
    for (double value : SampleValues<double>()) ExpectSameReadingAsStandard<double>(StandardText(value));
}

TEST(FloatCharsTest, FallbackRefusesABufferTooSmall) {
    char buffer[3];
    // "1234.5" needs six characters and three are offered. As with the standard function, the
    // returned pointer is then the end of the buffer.
    auto result = Engine::Detail::FallbackToChars(buffer, buffer + sizeof buffer, 1234.5);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer + sizeof buffer);
}

}  // namespace
