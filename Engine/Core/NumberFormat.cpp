/*
 * Reads floats from text written with a locale's separators, and finds those separators from the
 * environment. Text first goes through Normalize, which checks the whole string and rewrites it in
 * plain form, then through FloatFromChars, after which ReadNormalized settles range errors. The
 * locale-aware and invariant readers share this path and differ only in the separators they pass
 * and in whether groups are allowed.
 */
#include "Engine/Core/NumberFormat.h"

#include "Engine/Core/FloatChars.h"

#if !defined(_WIN32)
#include <langinfo.h>
#include <locale.h>
#endif

#include <charconv>
#include <cstdlib>

namespace Engine {
namespace {

bool IsNumberWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsInvariantLocaleName(std::string_view name) {
    // Cuts off an encoding or modifier, so "C.UTF-8" is compared as "C". An empty name counts as
    // invariant too and so never reaches newlocale, where it would mean the environment's locale.
    std::string_view base = name.substr(0, name.find_first_of(".@"));
    return base.empty() || base == "C" || base == "POSIX";
}

// Rewrites a number written by a locale into the plain form std::from_chars reads ("-1234.5e3"), or
// reports that the text is not such a number. Digits before the exponent are kept in `digitsBeforePoint`
// and `leadingZerosAfterPoint` so that a range error can be told apart as overflow or underflow.
struct NormalizedNumber {
    std::string text;
    bool negative = false;
    // Stays true for "0.000", whatever the exponent says.
    bool significandIsZero = true;
    long magnitudeHint = 0;  // rough decimal exponent of the significand's first non-zero digit
};

bool MatchAt(std::string_view text, std::size_t position, std::string_view what) {
    // An empty separator must not match: it would match everywhere, and Normalize would loop
    // without moving forward.
    return !what.empty() && text.substr(position, what.size()) == what;
}

// Reads in order a sign, digits with separators, and an exponent. Group separators are dropped
// anywhere between the first digit and the decimal separator without checking group sizes, so
// "1,2,34" becomes "1234".
std::optional<NormalizedNumber> Normalize(std::string_view text, std::string_view decimalSeparator,
                                          std::string_view groupSeparator, bool allowGroups) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsNumberWhiteSpace(text[begin])) ++begin;
    while (end > begin && IsNumberWhiteSpace(text[end - 1])) --end;
    text = text.substr(begin, end - begin);

    NormalizedNumber number;
    number.text.reserve(text.size());
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // A plus sign is accepted but not copied, since std::from_chars does not take one.
        number.negative = text[i] == '-';
        if (number.negative) number.text.push_back('-');
        ++i;
    }
    bool sawDigit = false;
    bool sawPoint = false;
    long integerDigits = 0;  // significant digits before the point
    long zerosAfterPoint = 0;
    while (i < text.size()) {
        char c = text[i];
        if (IsDigit(c)) {
            sawDigit = true;
            if (c != '0') {
                number.significandIsZero = false;
            } else if (number.significandIsZero && sawPoint) {
                ++zerosAfterPoint;
            }
            // Leading zeros do not count: "0012" has two integer digits.
            if (!sawPoint && !number.significandIsZero) ++integerDigits;
            number.text.push_back(c);
            ++i;
        } else if (!sawPoint && MatchAt(text, i, decimalSeparator)) {
            sawPoint = true;
            number.text.push_back('.');
            i += decimalSeparator.size();
        } else if (allowGroups && sawDigit && !sawPoint && MatchAt(text, i, groupSeparator)) {
            i += groupSeparator.size();
        } else {
            break;
        }
    }
    // Rejects text such as "-" or "." that holds no digit.
    if (!sawDigit) return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" do not read at
        // all.
        if (j >= text.size() || !IsDigit(text[j])) return std::nullopt;
        number.text.push_back('e');
        if (negativeExponent) number.text.push_back('-');
        for (; j < text.size() && IsDigit(text[j]); ++j) {
            number.text.push_back(text[j]);
            // The sum stops growing once it reaches 100000, so a very long exponent cannot
            // overflow it. The text still receives every digit.
            if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
        }
        if (negativeExponent) exponent = -exponent;
        i = j;
    }
    // Whatever is left over, such as a unit or a second decimal separator, makes the whole text
    // fail.
    if (i != text.size()) return std::nullopt;
    // "1234.5e3" gives 3 + 4 = 7, and "0.001e-2" gives -2 - 2 = -4. Only the sign matters to the
    // caller, which uses it to tell underflow from overflow.
    number.magnitudeHint = exponent + (integerDigits > 0 ? integerDigits : -zerosAfterPoint);
    return number;
}

std::optional<float> ReadNormalized(std::string_view text, std::string_view decimalSeparator,
                                    std::string_view groupSeparator, bool allowGroups) {
    auto number = Normalize(text, decimalSeparator, groupSeparator, allowGroups);
    if (!number) return std::nullopt;
    float value = 0;
    const char* first = number->text.data();
    const char* last = first + number->text.size();
    auto [end, error] = FloatFromChars(first, last, value);
    // The error code alone does not say which end of the range was passed. "1e-60" has the hint
    // -59 and reads as zero, keeping its sign, while "1e60" has the hint 61 and does not read.
    if (error == std::errc::result_out_of_range) {
        // Too small reads as zero; too large does not read.
        if (number->significandIsZero || number->magnitudeHint <= 0) return number->negative ? -0.0f : 0.0f;
        return std::nullopt;
    }
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace

NumberFormat NumberFormat::Invariant() {
    return NumberFormat{};
}

NumberFormat NumberFormat::FromLocaleName(std::string_view localeName) {
    if (IsInvariantLocaleName(localeName)) return Invariant();
#if defined(_WIN32)
    // Windows has no POSIX locales by name; its players get the invariant form.
    return Invariant();
#else
    std::string name(localeName);
    locale_t locale = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return Invariant();
    NumberFormat format;
    // These strings belong to the locale object, so they are copied into the format before
    // freelocale.
    const char* decimal = nl_langinfo_l(RADIXCHAR, locale);
    const char* group = nl_langinfo_l(THOUSEP, locale);
    if (decimal != nullptr && *decimal != '\0') format.decimalSeparator = decimal;
    // An empty group separator is kept rather than replaced by the default ",": such a locale then
    // reads no groups.
    format.groupSeparator = group != nullptr ? group : "";
    freelocale(locale);
    return format;
#endif
}

std::string NumberFormat::ResolveLocaleName(const char* lcAll, const char* lcNumeric, const char* lang) {
    for (const char* name : {lcAll, lcNumeric, lang}) {
        // A variable that is set but empty counts as unset, and the search moves on to the next
        // one.
        if (name != nullptr && *name != '\0') return name;
    }
    return "C";
}

NumberFormat NumberFormat::FromEnvironment() {
    return FromLocaleName(
        ResolveLocaleName(std::getenv("LC_ALL"), std::getenv("LC_NUMERIC"), std::getenv("LANG")));
}

const NumberFormat& NumberFormat::Current() {
    // Initialised once, on the first call, even if a format is installed then. Later changes to
    // the environment variables have no effect, whereas the installed format is looked up on every
    // call.
    static const NumberFormat environment = FromEnvironment();
    return ScopedCurrent<const NumberFormat>::InstalledOr(environment);
}

std::optional<float> ReadFloat(std::string_view text, const NumberFormat& format) {
    return ReadNormalized(text, format.decimalSeparator, format.groupSeparator, true);
}

std::optional<float> ReadFloat(std::string_view text) {
    return ReadFloat(text, NumberFormat::Current());
}

std::optional<float> ReadFloatInvariant(std::string_view text) {
    // With groups off, "1,5" does not read instead of turning into 15.
    return ReadNormalized(text, ".", "", false);
}

}  // namespace Engine
