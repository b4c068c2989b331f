#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/ScopedCurrent.h"

namespace Engine {

// How the user writes numbers: the decimal and group separators of their locale. The process-wide current
// value is the one installed with ScopedCurrent<const NumberFormat> (tests install their own), or else the
// environment's locale, read on first use.
struct NumberFormat {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";

    // "." as the decimal point and "," between digit groups, whatever the locale.
    static NumberFormat Invariant();

    // The separators of the named locale's numbers. "C", "POSIX" (and their encodings, such as "C.UTF-8")
    // and a locale the system does not have give the invariant format.
    static NumberFormat FromLocaleName(std::string_view localeName);

    // The locale that decides numbers: the first non-empty of LC_ALL, LC_NUMERIC and LANG, else "C".
    static std::string ResolveLocaleName(const char* lcAll, const char* lcNumeric, const char* lang);

    // The format of the process's locale environment.
    static NumberFormat FromEnvironment();

    static const NumberFormat& Current();

    bool operator==(const NumberFormat&) const = default;
};

// Reads `text` as a 32-bit float by `format`: leading and trailing white space, a leading sign, digits with
// group separators among those before the decimal separator, the decimal separator and an exponent
// ("e" or "E", an optional sign, digits). Anything else, a number too large for a float included, does not
// read. A number too small for a float reads as zero.
std::optional<float> ReadFloat(std::string_view text, const NumberFormat& format);

// By the user's number format (NumberFormat::Current()).
std::optional<float> ReadFloat(std::string_view text);

// By the invariant format, without group separators: "." is the decimal point.
std::optional<float> ReadFloatInvariant(std::string_view text);

}  // namespace Engine
