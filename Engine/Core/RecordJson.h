#pragma once

// Record JSON: a plain record lists its fields once, in declaration order, and that one list serves writing,
// reading, scene files and snapshots.
//
//     struct NovelChoice {
//         std::string text;
//         std::string targetLabel;
//         static constexpr auto Fields() {
//             return std::tuple{Engine::Field("text", &NovelChoice::text),
//                               Engine::Field("targetLabel", &NovelChoice::targetLabel)};
//         }
//     };
//
// Writing emits every field in that order. Reading matches keys by name, leaves the constructor's default for
// a missing key and ignores unknown keys; a value of the wrong type is an error that names the key.
// `std::optional<std::string>` tells an absent text (missing key or JSON null) from an empty one.
// An enumeration with an `EnumNames` specialisation is written as its name and read from its name (ignoring
// case) or its number; any other enumeration is a number.

#include <array>
#include <cmath>
#include <concepts>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/Format.h"
#include "Engine/Core/Result.h"
#include "Engine/Core/Text.h"

namespace Engine {

using Json = nlohmann::ordered_json;

template <class Owner, class Member>
struct FieldInfo {
    std::string_view name;
    Member Owner::*member;
};

template <class Owner, class Member>
constexpr FieldInfo<Owner, Member> Field(std::string_view name, Member Owner::*member) {
    return {name, member};
}

template <class T>
concept RecordType = requires {
    T::Fields();
};

// Specialise with `static constexpr std::array<std::pair<E, std::string_view>, N> values{...};`.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::values;
};

template <NamedEnum E>
std::string_view EnumName(E value) {
    for (const auto& [item, name] : EnumNames<E>::values) {
        if (item == value) return name;
    }
    return {};
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [item, itemName] : EnumNames<E>::values) {
        if (EqualsIgnoreCase(itemName, name)) return item;
    }
    return std::nullopt;
}

// Calls `visit(name, member pointer)` for each field of the record, in declaration order.
template <RecordType T, class Visitor>
void ForEachField(Visitor&& visit) {
    std::apply([&](const auto&... field) { (visit(field.name, field.member), ...); }, T::Fields());
}

// Thrown by the readers below; `Load` functions catch it and fall back.
class RecordJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

std::string_view JsonTypeName(const Json& value);
[[noreturn]] void ThrowWrongType(std::string_view path, std::string_view expected, const Json& found);
std::string JoinPath(std::string_view path, std::string_view key);
std::string JoinIndex(std::string_view path, std::size_t index);

// The JSON number that prints as the shortest decimal reading back to `value` as a float.
Json FloatForJson(float value);

}  // namespace Detail

template <class T>
Json ToJson(const T& value);

template <class T>
void ReadJsonValue(const Json& json, T& out, std::string_view path);

namespace Detail {

template <RecordType T>
Json RecordToJson(const T& record) {
    Json object = Json::object();
    ForEachField<T>(
        [&](std::string_view name, auto member) { object[std::string(name)] = ToJson(record.*member); });
    return object;
}

template <RecordType T>
void ReadRecord(const Json& json, T& record, std::string_view path) {
    if (!json.is_object()) ThrowWrongType(path, "an object", json);
    ForEachField<T>([&](std::string_view name, auto member) {
        auto found = json.find(std::string(name));
        if (found == json.end()) return;
        ReadJsonValue(*found, record.*member, JoinPath(path, name));
    });
}

}  // namespace Detail

template <class T>
Json ToJson(const T& value) {
    if constexpr (std::same_as<T, bool>) {
        return Json(value);
    } else if constexpr (NamedEnum<T>) {
        return Json(std::string(EnumName(value)));
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::same_as<T, float>) {
        return Detail::FloatForJson(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return Json(value);
    } else if constexpr (std::same_as<T, std::string>) {
        return Json(value);
    } else if constexpr (Detail::IsOptional<T>::value) {
        if (value.has_value()) return ToJson(*value);
        if constexpr (std::same_as<typename T::value_type, std::string>) return Json("");
        return Json(nullptr);
    } else if constexpr (Detail::IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& item : value) array.push_back(ToJson(item));
        return array;
    } else if constexpr (RecordType<T>) {
        return Detail::RecordToJson(value);
    } else {
        static_assert(sizeof(T) == 0, "no record JSON form for this type");
    }
}

template <class T>
void ReadJsonValue(const Json& json, T& out, std::string_view path) {
    if constexpr (std::same_as<T, bool>) {
        if (!json.is_boolean()) Detail::ThrowWrongType(path, "true or false", json);
        out = json.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        using Underlying = std::underlying_type_t<T>;
        if constexpr (NamedEnum<T>) {
            if (json.is_string()) {
                auto parsed = EnumFromName<T>(json.get<std::string>());
                if (!parsed)
                    throw RecordJsonError(Format("{0}: unknown name \"{1}\"", path, json.get<std::string>()));
                out = *parsed;
                return;
            }
        }
        Underlying number{};
        ReadJsonValue(json, number, path);
        out = static_cast<T>(number);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) Detail::ThrowWrongType(path, "a number", json);
        out = static_cast<T>(json.get<double>());
    } else if constexpr (std::is_integral_v<T>) {
        if (!json.is_number()) Detail::ThrowWrongType(path, "an integer", json);
        double number = json.get<double>();
        if (json.is_number_float() && number != std::floor(number))
            Detail::ThrowWrongType(path, "an integer", json);
        if (json.is_number_integer() && !json.is_number_unsigned()) {
            auto integer = json.get<std::int64_t>();
            if (integer < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                (integer > 0 && static_cast<std::uint64_t>(integer) > std::numeric_limits<T>::max())) {
                throw RecordJsonError(Format("{0}: number out of range", path));
            }
            out = static_cast<T>(integer);
        } else {
            if (number < static_cast<double>(std::numeric_limits<T>::min()) ||
                number > static_cast<double>(std::numeric_limits<T>::max())) {
                throw RecordJsonError(Format("{0}: number out of range", path));
            }
            out = static_cast<T>(number);
        }
    } else if constexpr (std::same_as<T, std::string>) {
        if (json.is_null()) {
            out.clear();
            return;
        }
        if (!json.is_string()) Detail::ThrowWrongType(path, "a string", json);
        out = json.get<std::string>();
    } else if constexpr (Detail::IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return;
        }
        typename T::value_type value{};
        ReadJsonValue(json, value, path);
        out = std::move(value);
    } else if constexpr (Detail::IsVector<T>::value) {
        out.clear();
        if (json.is_null()) return;
        if (!json.is_array()) Detail::ThrowWrongType(path, "an array", json);
        out.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type item{};
            ReadJsonValue(json[i], item, Detail::JoinIndex(path, i));
            out.push_back(std::move(item));
        }
    } else if constexpr (RecordType<T>) {
        Detail::ReadRecord(json, out, path);
    } else {
        static_assert(sizeof(T) == 0, "no record JSON form for this type");
    }
}

// Reads `json` into `record` over the values it already holds. Throws RecordJsonError naming the key.
template <RecordType T>
void FromJson(const Json& json, T& record) {
    ReadJsonValue(json, record, "");
}

// Parses record JSON text into a record that starts from its constructor's defaults. A failure is the
// reader's message (a syntax error, or a key with a wrong type).
template <RecordType T>
Result<T> ParseRecord(std::string_view text) {
    try {
        Json json = Json::parse(text.begin(), text.end());
        T record{};
        FromJson(json, record);
        return record;
    } catch (const std::exception& exception) {
        return Failure(exception.what());
    }
}

// The record's JSON text: pretty-printed with two-blank indentation, or compact with `indent` < 0.
// Text outside ASCII is written as is.
template <RecordType T>
std::string WriteRecord(const T& record, int indent = 2) {
    return ToJson(record).dump(indent);
}

}  // namespace Engine
