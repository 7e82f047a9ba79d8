#pragma once
// JSON on ordered_json (keys keep their insertion order) and a field list that maps a record's fields
// to keys in declaration order and back.
//
//   struct SChestItem { int type = 0; int amount = 0; VM_JSON_FIELDS(SChestItem, type, amount) };
//   engine::Json j = engine::ToJson(item);      // {"type":..,"amount":..}
//   engine::FromJson(j, item);                  // missing keys keep their value, wrong types are logged
//
// Types outside our control list their fields with VM_JSON_FIELDS_EXTERNAL(Type, ...) in their namespace.
// A derived record may list inherited fields too; one without its own list uses its base's.
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace engine
{
using Json = nlohmann::ordered_json;

/// Compact text (no spaces or line breaks); invalid UTF-8 in strings is replaced rather than thrown.
std::string DumpJson(const Json& pValue);
/// Indented text for people.
std::string DumpJsonPretty(const Json& pValue);
/// Parses text; nullopt and the reason in `pError` (when given) on any failure, also for arrays and objects
/// nested deeper than 256 levels. Never throws.
std::optional<Json> ParseJson(std::string_view pText, std::string* pError = nullptr);

namespace json
{
/// One listed field: key and member pointer.
template <class Owner, class Member> struct Field
{
    const char* name;
    Member Owner::*member;
};
template <class Owner, class Member> Field(const char*, Member Owner::*) -> Field<Owner, Member>;

/// Logs a field whose JSON value has the wrong type; the field keeps its value.
void ReportWrongType(std::string_view pPath, std::string_view pExpected, const Json& pFound);
/// Logs JSON text that does not parse.
void ReportParseError(std::string_view pError);
} // namespace json

template <class T>
concept JsonRecord = requires { VmJsonFields(static_cast<const T*>(nullptr)); };

/// How one value type is written and read. Read returns false when the JSON value has the wrong type.
template <class T, class Enable = void> struct JsonValue;

template <class T> Json ToJson(const T& pValue) { return JsonValue<T>::Write(pValue); }

/// Reads `pJson` into `pValue`; a wrong type is logged and leaves `pValue` as it was.
template <class T> void FromJson(const Json& pJson, T& pValue, std::string_view pPath = "$")
{
    if (!JsonValue<T>::Read(pJson, pValue, pPath))
        json::ReportWrongType(pPath, JsonValue<T>::kExpected, pJson);
}

/// A fresh T read from JSON text; nullopt (logged) when the text does not parse or is not an object.
template <class T> std::optional<T> FromJsonText(std::string_view pText)
{
    std::string error;
    std::optional<Json> parsed = ParseJson(pText, &error);
    if (!parsed)
    {
        json::ReportParseError(error);
        return std::nullopt;
    }
    T value{};
    FromJson(*parsed, value);
    return value;
}

/// Compact JSON text of a value.
template <class T> std::string ToJsonText(const T& pValue) { return DumpJson(ToJson(pValue)); }

// ---- value types ----

template <> struct JsonValue<bool>
{
    static constexpr const char* kExpected = "bool";
    static Json Write(bool v) { return Json(v); }
    static bool Read(const Json& j, bool& v, std::string_view)
    {
        if (!j.is_boolean())
            return false;
        v = j.get<bool>();
        return true;
    }
};

template <class T>
struct JsonValue<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
{
    static constexpr const char* kExpected = "integer";
    static Json Write(T v) { return Json(v); }
    static bool Read(const Json& j, T& v, std::string_view)
    {
        if (j.is_number_unsigned())
        {
            const auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                return false;
            v = static_cast<T>(u);
            return true;
        }
        if (j.is_number_integer())
        {
            const auto s = j.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>)
            {
                if (s < 0 || static_cast<std::uint64_t>(s) > std::numeric_limits<T>::max())
                    return false;
            }
            else if (s < std::numeric_limits<T>::min() || s > std::numeric_limits<T>::max())
                return false;
            v = static_cast<T>(s);
            return true;
        }
        if (j.is_number_float())
        {
            // A whole number written as 5.0 still reads.
            const double d = j.get<double>();
            // max + 1 is exact as a double even where max itself is not (64-bit types).
            if (std::trunc(d) != d || !(d >= static_cast<double>(std::numeric_limits<T>::min())) ||
                !(d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0))
                return false;
            v = static_cast<T>(d);
            return true;
        }
        return false;
    }
};

template <class T> struct JsonValue<T, std::enable_if_t<std::is_enum_v<T>>>
{
    using U = std::underlying_type_t<T>;
    static constexpr const char* kExpected = "enumeration number";
    static Json Write(T v) { return JsonValue<U>::Write(static_cast<U>(v)); }
    static bool Read(const Json& j, T& v, std::string_view p)
    {
        U u{};
        if (!JsonValue<U>::Read(j, u, p))
            return false;
        v = static_cast<T>(u);
        return true;
    }
};

template <> struct JsonValue<float>
{
    static constexpr const char* kExpected = "number";
    // The shortest decimal that reads back to the same float, so 0.1f is written as 0.1.
    static Json Write(float v)
    {
        if (!std::isfinite(v))
            return Json(nullptr);
        char buffer[32];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
        double d = 0;
        std::from_chars(buffer, r.ptr, d);
        return Json(d);
    }
    static bool Read(const Json& j, float& v, std::string_view)
    {
        if (!j.is_number())
            return false;
        const double d = j.get<double>();
        // Beyond the largest float plus half a step the value would round to infinity.
        if (!(std::fabs(d) < 0x1.ffffffp127))
            return false;
        v = static_cast<float>(d);
        return true;
    }
};

template <> struct JsonValue<double>
{
    static constexpr const char* kExpected = "number";
    static Json Write(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }
    static bool Read(const Json& j, double& v, std::string_view)
    {
        if (!j.is_number())
            return false;
        v = j.get<double>();
        return true;
    }
};

template <> struct JsonValue<std::string>
{
    static constexpr const char* kExpected = "string";
    static Json Write(const std::string& v) { return Json(v); }
    static bool Read(const Json& j, std::string& v, std::string_view)
    {
        if (!j.is_string())
            return false;
        v = j.get<std::string>();
        return true;
    }
};

template <> struct JsonValue<Json>
{
    static constexpr const char* kExpected = "JSON";
    static Json Write(const Json& v) { return v; }
    static bool Read(const Json& j, Json& v, std::string_view)
    {
        v = j;
        return true;
    }
};

template <class T> struct JsonValue<std::vector<T>>
{
    static constexpr const char* kExpected = "array";
    static Json Write(const std::vector<T>& v)
    {
        Json array = Json::array();
        for (const T& item : v)
            array.push_back(JsonValue<T>::Write(item));
        return array;
    }
    // null reads as an empty list; an element of the wrong type is logged and left default.
    static bool Read(const Json& j, std::vector<T>& v, std::string_view p)
    {
        if (j.is_null())
        {
            v.clear();
            return true;
        }
        if (!j.is_array())
            return false;
        std::vector<T> result;
        result.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
        {
            T item{}; // a separate item also serves std::vector<bool>
            FromJson(j[i], item, std::string(p) + "[" + std::to_string(i) + "]");
            result.push_back(std::move(item));
        }
        v = std::move(result);
        return true;
    }
};

template <class T, std::size_t N> struct JsonValue<std::array<T, N>>
{
    static constexpr const char* kExpected = "array";
    static Json Write(const std::array<T, N>& v)
    {
        Json array = Json::array();
        for (const T& item : v)
            array.push_back(JsonValue<T>::Write(item));
        return array;
    }
    static bool Read(const Json& j, std::array<T, N>& v, std::string_view p)
    {
        if (!j.is_array())
            return false;
        for (std::size_t i = 0; i < N && i < j.size(); ++i)
            FromJson(j[i], v[i], std::string(p) + "[" + std::to_string(i) + "]");
        return true;
    }
};

template <class T> struct JsonValue<std::optional<T>>
{
    static constexpr const char* kExpected = "value or null";
    static Json Write(const std::optional<T>& v) { return v ? JsonValue<T>::Write(*v) : Json(nullptr); }
    static bool Read(const Json& j, std::optional<T>& v, std::string_view p)
    {
        if (j.is_null())
        {
            v.reset();
            return true;
        }
        T value{};
        if (!JsonValue<T>::Read(j, value, p))
            return false;
        v = std::move(value);
        return true;
    }
};

template <class T> struct JsonValue<std::map<std::string, T>>
{
    static constexpr const char* kExpected = "object";
    static Json Write(const std::map<std::string, T>& v)
    {
        Json object = Json::object();
        for (const auto& [key, item] : v)
            object[key] = JsonValue<T>::Write(item);
        return object;
    }
    static bool Read(const Json& j, std::map<std::string, T>& v, std::string_view p)
    {
        if (!j.is_object())
            return false;
        std::map<std::string, T> result;
        for (auto it = j.begin(); it != j.end(); ++it)
            FromJson(it.value(), result[it.key()], std::string(p) + "." + it.key());
        v = std::move(result);
        return true;
    }
};

/// Records with a field list: an object with one key per listed field, in list order.
template <JsonRecord T> struct JsonValue<T>
{
    static constexpr const char* kExpected = "object";
    static Json Write(const T& v)
    {
        Json object = Json::object();
        std::apply([&](const auto&... field) { ((object[field.name] = ToJson(v.*(field.member))), ...); },
                   VmJsonFields(static_cast<const T*>(nullptr)));
        return object;
    }
    // Keys that are missing keep the field's value; unknown keys are ignored.
    static bool Read(const Json& j, T& v, std::string_view p)
    {
        if (!j.is_object())
            return false;
        std::apply(
            [&](const auto&... field) {
                (
                    [&] {
                        const auto it = j.find(field.name);
                        if (it != j.end())
                            FromJson(*it, v.*(field.member), std::string(p) + "." + field.name);
                    }(),
                    ...);
            },
            VmJsonFields(static_cast<const T*>(nullptr)));
        return true;
    }
};
} // namespace engine

// ---- field list macros ----
#define VM_JSON_PARENS ()
#define VM_JSON_EXPAND(...) VM_JSON_EXPAND4(VM_JSON_EXPAND4(VM_JSON_EXPAND4(VM_JSON_EXPAND4(__VA_ARGS__))))
#define VM_JSON_EXPAND4(...) VM_JSON_EXPAND3(VM_JSON_EXPAND3(VM_JSON_EXPAND3(VM_JSON_EXPAND3(__VA_ARGS__))))
#define VM_JSON_EXPAND3(...) VM_JSON_EXPAND2(VM_JSON_EXPAND2(VM_JSON_EXPAND2(VM_JSON_EXPAND2(__VA_ARGS__))))
#define VM_JSON_EXPAND2(...) VM_JSON_EXPAND1(VM_JSON_EXPAND1(VM_JSON_EXPAND1(VM_JSON_EXPAND1(__VA_ARGS__))))
#define VM_JSON_EXPAND1(...) __VA_ARGS__
#define VM_JSON_FOR_EACH(T, ...) __VA_OPT__(VM_JSON_EXPAND(VM_JSON_FOR_EACH_HELPER(T, __VA_ARGS__)))
#define VM_JSON_FOR_EACH_HELPER(T, f, ...)                                                                        \
    ::engine::json::Field{#f, &T::f} __VA_OPT__(, VM_JSON_FOR_EACH_AGAIN VM_JSON_PARENS(T, __VA_ARGS__))
#define VM_JSON_FOR_EACH_AGAIN() VM_JSON_FOR_EACH_HELPER

/// Inside a struct: lists its JSON fields in order (`VM_JSON_FIELDS(SItem, type, amount)`).
#define VM_JSON_FIELDS(Type, ...)                                                                                 \
    friend auto VmJsonFields(const Type*) { return std::make_tuple(VM_JSON_FOR_EACH(Type, __VA_ARGS__)); }
/// Outside a type, in its namespace: the same for types that cannot be edited.
#define VM_JSON_FIELDS_EXTERNAL(Type, ...)                                                                        \
    inline auto VmJsonFields(const Type*) { return std::make_tuple(VM_JSON_FOR_EACH(Type, __VA_ARGS__)); }

namespace engine
{
// The engine's value types are written as objects of their fields.
VM_JSON_FIELDS_EXTERNAL(Vector2, x, y)
VM_JSON_FIELDS_EXTERNAL(Vector3, x, y, z)
VM_JSON_FIELDS_EXTERNAL(Vector4, x, y, z, w)
VM_JSON_FIELDS_EXTERNAL(Vector2Int, x, y)
VM_JSON_FIELDS_EXTERNAL(Vector3Int, x, y, z)
VM_JSON_FIELDS_EXTERNAL(Quaternion, x, y, z, w)
VM_JSON_FIELDS_EXTERNAL(Color, r, g, b, a)
} // namespace engine
