/*
 * Supplies the parts of record reading and writing that do not depend on the record's type: error
 * messages that locate a bad value, and the JSON form of floats. The readers extend the path by a
 * key or an index at each nested value, which yields messages like "items[2].name: expected a
 * string, found an integer".
 */
#include "Engine/Core/RecordJson.h"

#include <charconv>

#include "Engine/Core/FloatChars.h"

namespace Engine::Detail {

std::string_view JsonTypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        default:
            return "an unknown value";
    }
}

void ThrowWrongType(std::string_view path, std::string_view expected, const Json& found) {
    // An empty path means the outermost value, which has no key to name.
    std::string where = path.empty() ? std::string("record") : std::string(path);
    throw RecordJsonError(Format("{0}: expected {1}, found {2}", where, expected, JsonTypeName(found)));
}

std::string JoinPath(std::string_view path, std::string_view key) {
    // A top-level key gets no leading dot: "" and "name" give "name".
    if (path.empty()) return std::string(key);
    std::string out(path);
    out.push_back('.');
    out.append(key);
    return out;
}

std::string JoinIndex(std::string_view path, std::size_t index) {
    std::string out(path);
    out.push_back('[');
    out.append(std::to_string(index));
    out.push_back(']');
    return out;
}

Json FloatForJson(float value) {
    // NaN and infinities leave early, since the integer cast below is undefined for them.
    if (!std::isfinite(value)) return Json(static_cast<double>(value));
    // Whole numbers are written without a fraction ("2", not "2.0"): the shortest text that reads back.
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15f)
        return Json(static_cast<std::int64_t>(value));
    // Widening 0.1f directly would print as 0.10000000149011612. Going through the float's
    // shortest text gives the double nearest to 0.1, which prints as 0.1.
    std::string text = FloatToText(value);
    double result = 0;
    FloatFromChars(text.data(), text.data() + text.size(), result);
    return Json(result);
}

}  // namespace Engine::Detail
