/*
 * Turns a value into a 32-bit hash through one template that picks its branch at compile time from
 * the value's type. Small integers map to themselves, enumerations and optionals recurse into what
 * they hold, and wider results pass through Fold. The concepts in detail decide which of the later
 * branches a class type may take.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace TolvarEngine
{

/// 32-bit hash of a value as the framework's tables and tuples combine it; absent values hash to 0.
template <class T> int32_t HashCodeOf(const T& pValue);

namespace detail
{
template <class T>
concept HasMemberHashCode = requires(const T& v)
{
    {
        v.GetHashCode()
        } -> std::convertible_to<int32_t>;
};
template <class T>
concept StdHashable = requires(const T& v)
{
    {
        std::hash<T>{}(v)
        } -> std::convertible_to<std::size_t>;
};
template <class T>
concept NullTestable = requires(const T& v)
{
    {static_cast<bool>(v)};
};

template <class T> struct IsOptional : std::false_type
{
};
template <class T> struct IsOptional<std::optional<T>> : std::true_type
{
};

// XORs the upper 32 bits into the lower ones: 0x0000000100000002 gives 2 ^ 1 = 3.
inline int32_t Fold(std::size_t pHash)
{
    // Both halves count, so 64-bit hashes do not lose their upper bits.
    const auto wide = static_cast<uint64_t>(pHash);
    return static_cast<int32_t>(static_cast<uint32_t>(wide) ^ static_cast<uint32_t>(wide >> 32));
}
} // namespace detail

// The order of the branches matters. A type's own GetHashCode is preferred to std::hash, and
// optionals are unwrapped before the general null test, so a filled optional hashes like its
// content. Pointers hash by address, so a const char* does not hash by its text. An empty optional
// and one holding 0 both give 0, so equal hashes do not prove equal values.
template <class T> int32_t HashCodeOf(const T& pValue)
{
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>)
        return pValue ? 1 : 0;
    else if constexpr (std::is_enum_v<V>)
        return HashCodeOf(static_cast<std::underlying_type_t<V>>(pValue));
    else if constexpr (std::is_integral_v<V> && sizeof(V) <= 4)
        return static_cast<int32_t>(pValue);
    else if constexpr (std::is_integral_v<V>)
        return detail::Fold(static_cast<std::size_t>(static_cast<uint64_t>(pValue)));
    else if constexpr (std::is_same_v<V, float>)
        return pValue == 0.0f ? 0 : std::bit_cast<int32_t>(pValue); // +0 and -0 are equal, so hash alike
    else if constexpr (std::is_same_v<V, double>)
        return pValue == 0.0 ? 0 : detail::Fold(std::bit_cast<uint64_t>(pValue));
    else if constexpr (std::is_pointer_v<V> || std::is_null_pointer_v<V>)
        return pValue == nullptr ? 0
                                 : detail::Fold(std::hash<const void*>{}(static_cast<const void*>(pValue)));
    else if constexpr (detail::HasMemberHashCode<V>)
        return static_cast<int32_t>(pValue.GetHashCode());
    else if constexpr (detail::IsOptional<V>::value)
        return pValue ? HashCodeOf(*pValue) : 0;
    else if constexpr (detail::NullTestable<V> && detail::StdHashable<V>)
        return static_cast<bool>(pValue) ? detail::Fold(std::hash<V>{}(pValue)) : 0;
    else
    {
        // The condition depends on the type, so it stops compilation only for a type that reaches
        // this last branch without a std::hash.
        static_assert(detail::StdHashable<V>, "no hash for this type");
        return detail::Fold(std::hash<V>{}(pValue));
    }
}

} // namespace TolvarEngine
