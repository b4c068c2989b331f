/*
 * Numbers are converted with the standard charconv overloads where the library has them, and
 * otherwise with a fallback over printf and strtod that follows the same result conventions.
 * Writing searches for the fewest digits that read back to the same value, lays them out in fixed
 * and scientific form, and keeps the shorter. Reading first finds where the number ends by its own
 * scan, then hands exactly that stretch to strtof or strtod. The fallback is compiled in either
 * case, and the macro only decides which one the public functions call.
 */
#include "Engine/Core/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <version>  // names the standard library (_LIBCPP_VERSION)

#if !defined(_LIBCPP_VERSION) || _LIBCPP_VERSION >= 14000
#define ENGINE_STD_FLOAT_CHARS 1
#endif

namespace Engine {
namespace {

// value = digits[0].digits[1..] x 10^exponent, digits without trailing zeros.
struct Decimal {
    std::string digits;
    // For example, 123.4 is held as digits "1234" with exponent 2.
    int exponent = 0;
};

// A float is parsed directly as float; going through double would round twice and could miss the
// nearest float.
template <class T>
T ReadBack(const char* text) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

template <class T>
Decimal ShortestDecimal(T magnitude) {
    char buffer[64];
    // max_digits10 digits (9 for float, 17 for double) are enough to read any value back, so the
    // loop ends with a matching text. 0.1f already matches at one digit, as "1e-01".
    for (int precision = 1; precision <= std::numeric_limits<T>::max_digits10; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(magnitude));
        if (ReadBack<T>(buffer) == magnitude) break;
    }
    Decimal decimal;
    const char* at = buffer;
    // The scan relies on an 'e' being present, so infinities and NaNs must be handled before this
    // call.
    for (; *at != 'e'; ++at)
        if (*at != '.') decimal.digits += *at;
    decimal.exponent = std::atoi(at + 1);
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
    return decimal;
}

// Digits "5" with exponent -3 give "0.005", "12" with exponent 3 gives "1200", and "1234" with
// exponent 2 splits after three digits into "123.4".
std::string FixedForm(const Decimal& decimal) {
    const auto& digits = decimal.digits;
    int count = static_cast<int>(digits.size());
    if (decimal.exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-decimal.exponent - 1), '0') + digits;
    if (count <= decimal.exponent + 1)
        return digits + std::string(static_cast<std::size_t>(decimal.exponent + 1 - count), '0');
    auto split = static_cast<std::size_t>(decimal.exponent + 1);
    return digits.substr(0, split) + "." + digits.substr(split);
}

std::string ScientificForm(const Decimal& decimal) {
    std::string text(1, decimal.digits[0]);
    if (decimal.digits.size() > 1) text += "." + decimal.digits.substr(1);
    int exponent = std::abs(decimal.exponent);
    text += decimal.exponent < 0 ? "e-" : "e+";
    // The exponent has at least two digits, as in "1e+05".
    if (exponent < 10) text += '0';
    return text + std::to_string(exponent);
}

template <class T>
std::string ShortestText(T value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    // The sign bit is used instead of a comparison with zero, so negative zero becomes "-0".
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    Decimal decimal = ShortestDecimal(std::fabs(value));
    std::string fixed = FixedForm(decimal);
    std::string scientific = ScientificForm(decimal);
    // A tie goes to the fixed form: 10000 and "1e+04" are equally long, so 10000 stays, while
    // 100000 becomes "1e+05".
    if (scientific.size() < fixed.size()) return sign + scientific;
    // Fewer digits before the point than digits in total means there is a fraction, as in 123.4
    // with 3 against 4.
    if (decimal.exponent + 1 < static_cast<int>(decimal.digits.size())) return sign + fixed;
    // A whole number is written with all its exact digits, as printf("%.0f") does, not padded with zeros.
    char whole[64];
    // For a double of 2^60 the shortest digits padded with zeros would give 1152921504606847000,
    // while this writes 1152921504606846976. The buffer suffices because a fixed form longer than
    // the scientific one, itself under 30 characters, has already been ruled out.
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
    return sign + whole;
}

template <class T>
std::to_chars_result WriteShortest(char* first, char* last, T value) {
    std::string text = ShortestText(value);
    // On a short buffer nothing is written. On success no terminating null is added, so callers
    // must use the returned end.
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

bool StartsWithWord(const char* at, const char* last, const char* word) {
    std::size_t length = std::strlen(word);
    if (static_cast<std::size_t>(last - at) < length) return false;
    // Setting bit 0x20 lowers ASCII letters, so the word itself must be given in lower case.
    for (std::size_t i = 0; i < length; ++i)
        if ((at[i] | 0x20) != word[i]) return false;
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The end of the longest number std::from_chars would read (general format), or `first` when there is none.
const char* NumberEnd(const char* first, const char* last) {
    const char* at = first;
    // Only a minus is skipped; a leading plus or space leaves no digits and so no number.
    if (at != last && *at == '-') ++at;
    // The longer word is tried first, or "infinity" would end after its first three letters.
    if (StartsWithWord(at, last, "infinity")) return at + 8;
    if (StartsWithWord(at, last, "inf") || StartsWithWord(at, last, "nan")) return at + 3;
    const char* digitsStart = at;
    while (at != last && IsDigit(*at)) ++at;
    bool hasDigits = at != digitsStart;
    if (at != last && *at == '.') {
        const char* fraction = ++at;
        while (at != last && IsDigit(*at)) ++at;
        hasDigits = hasDigits || at != fraction;
    }
    // Digits on either side of the point are enough: "5." and ".5" are numbers, "-" and "." are
    // not.
    if (!hasDigits) return first;
    if (at != last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
        // An exponent counts only if it has a digit; "1e+" ends after the 1 and leaves "e+"
        // unread.
        if (exponent != last && IsDigit(*exponent)) {
            at = exponent;
            while (at != last && IsDigit(*at)) ++at;
        }
    }
    return at;
}

template <class T>
std::from_chars_result ReadNumber(const char* first, const char* last, T& value) {
    const char* end = NumberEnd(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    // The copy supplies the terminating null strtod needs and keeps it within the scanned text.
    // Given "0x10", strtod alone would read a hexadecimal number, but here it sees just "0".
    std::string text(first, end);
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // mislead the check below.
    errno = 0;
    T read = ReadBack<T>(text.c_str());
    // strtod reports ERANGE for subnormal results too; only overflow and underflow to zero are out of range.
    if (errno == ERANGE && (std::isinf(read) || read == 0)) return {end, std::errc::result_out_of_range};
    // The caller's value is changed only on success; both error returns above leave it as it was.
    value = read;
    return {end, std::errc()};
}

}  // namespace

namespace Detail {

template <FloatOrDouble T>
std::to_chars_result FallbackToChars(char* first, char* last, T value) {
    return WriteShortest(first, last, value);
}
template <FloatOrDouble T>
std::from_chars_result FallbackFromChars(const char* first, const char* last, T& value) {
    return ReadNumber(first, last, value);
}

// The template bodies are visible only in this source file, so both types are instantiated here
// for other files to link against.
template std::to_chars_result FallbackToChars(char*, char*, float);
template std::to_chars_result FallbackToChars(char*, char*, double);
template std::from_chars_result FallbackFromChars(const char*, const char*, float&);
template std::from_chars_result FallbackFromChars(const char*, const char*, double&);

}  // namespace Detail

template <FloatOrDouble T>
std::to_chars_result FloatToChars(char* first, char* last, T value) {
#ifdef ENGINE_STD_FLOAT_CHARS
    return std::to_chars(first, last, value);
#else
    return Detail::FallbackToChars(first, last, value);
#endif
}

template <FloatOrDouble T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
#ifdef ENGINE_STD_FLOAT_CHARS
    return std::from_chars(first, last, value);
#else
    return Detail::FallbackFromChars(first, last, value);
#endif
}

template std::to_chars_result FloatToChars(char*, char*, float);
template std::to_chars_result FloatToChars(char*, char*, double);
template std::from_chars_result FloatFromChars(const char*, const char*, float&);
template std::from_chars_result FloatFromChars(const char*, const char*, double&);

}  // namespace Engine
