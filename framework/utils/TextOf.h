/*
 * Turns a value into text by choosing one branch at compile time from its type. TextOf starts with
 * an empty string and hands it to AppendTextOf, which adds to whatever is there already;
 * pointer-like values are followed recursively to the value they hold. The order of the branches
 * matters: a type that fits several takes the first, so an enumeration becomes its number before
 * streaming is considered.
 */
#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace TolvarEngine
{

namespace detail
{
template <class T>
concept HasMemberToString = requires(const T& v)
{
    {
        v.ToString()
        } -> std::convertible_to<std::string>;
};
template <class T>
concept Streamable = requires(std::ostream& os, const T& v)
{
    os << v;
};
template <class T>
concept Dereferenceable = requires(const T& v)
{
    static_cast<bool>(v);
    *v;
};

template <class F> std::string ShortestFloat(F pValue)
{
    // Without a precision argument to_chars writes the fewest digits that read back as the same
    // value, so 0.1f gives 0.1 and not 0.100000001.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), pValue);
    // to_chars writes no terminating zero, so the end must come from result.ptr.
    return std::string(buffer, result.ptr);
}
} // namespace detail

/// Appends the text of a value as log lines and joined texts show it; an absent value adds nothing.
template <class T> void AppendTextOf(std::string& pOut, const T& pValue)
{
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>)
        pOut.append(pValue);
    else if constexpr (std::is_array_v<V>)
        pOut.append(pValue);
    else if constexpr (std::is_same_v<std::decay_t<V>, const char*> || std::is_same_v<std::decay_t<V>, char*>)
    {
        // Appending a null char pointer is undefined, so null is skipped and adds nothing.
        if (pValue != nullptr) pOut.append(pValue);
    }
    else if constexpr (std::is_null_pointer_v<V>)
        return;
    else if constexpr (std::is_same_v<V, char>)
        pOut.push_back(pValue);
    else if constexpr (std::is_same_v<V, bool>)
        pOut.append(pValue ? "True" : "False");
    else if constexpr (std::is_enum_v<V>)
        pOut.append(std::to_string(static_cast<std::underlying_type_t<V>>(pValue)));
    else if constexpr (std::is_integral_v<V>)
        pOut.append(std::to_string(pValue));
    else if constexpr (std::is_floating_point_v<V>)
        pOut.append(detail::ShortestFloat(pValue));
    else if constexpr (detail::HasMemberToString<V>)
        pOut.append(pValue.ToString());
    else if constexpr (detail::Dereferenceable<V>)
    {
        // An optional holding 5 gives "5", an empty one nothing.
        if (static_cast<bool>(pValue)) AppendTextOf(pOut, *pValue);
    }
    else
    {
        static_assert(detail::Streamable<V>, "no text for this type");
        std::ostringstream stream;
        stream << pValue;
        pOut.append(stream.str());
    }
}

/// The text of a value (see AppendTextOf).
template <class T> std::string TextOf(const T& pValue)
{
    std::string out;
    AppendTextOf(out, pValue);
    return out;
}

} // namespace TolvarEngine
