#pragma once

#include "engine/core/Random.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace TolvarEngine
{

namespace detail
{
template <class T>
concept MapLike = requires(const T& m)
{
    typename T::key_type;
    typename T::mapped_type;
    m.begin()->first;
    m.begin()->second;
};
template <class T>
concept SizedRange = requires(const T& c)
{
    std::begin(c);
    std::end(c);
    std::size(c);
};
template <class T>
concept RandomAccessRange = SizedRange<T> && requires(const T& c, std::size_t i)
{
    c[i];
};
} // namespace detail

/// Random picks from collections. Every index comes from the engine's global integer random in [low, high).
/// An empty collection raises std::out_of_range("Collection is empty"); bounds with pMin not below pMax
/// raise std::invalid_argument naming both.
class CExtensionForCollections
{
public:
    /// An element at a random index in [pMin, pMax) of the collection's order.
    template <detail::SizedRange C> static decltype(auto) RandomValue(const C& pArray, int pMin, int pMax)
    {
        CheckBounds(pMin, pMax);
        const int index = engine::Random::Range(pMin, pMax);
        if (index < 0 || static_cast<std::size_t>(index) >= std::size(pArray))
            throw std::out_of_range("Index " + std::to_string(index) + " is outside the collection");
        if constexpr (detail::RandomAccessRange<C>)
            return pArray[static_cast<std::size_t>(index)];
        else
            return *std::next(std::begin(pArray), index);
    }

    /// An element at a random index of a list or array; for a map, a random value.
    template <detail::SizedRange C> static decltype(auto) RandomValue(const C& pArray)
    {
        if constexpr (detail::MapLike<C>)
        {
            const auto& entry = RandomValue(pArray, 0, CountOf(pArray));
            return (entry.second);
        }
        else if constexpr (detail::SizedRange<std::remove_cvref_t<decltype(*std::begin(pArray))>> &&
                           !std::is_convertible_v<decltype(*std::begin(pArray)), std::string_view>)
        {
            // Arrays of arrays: a random row, then a random element of that row.
            const auto& row = RandomValue(pArray, 0, CountOf(pArray));
            return RandomValue(row);
        }
        else
            return RandomValue(pArray, 0, CountOf(pArray));
    }

    /// A random key of a map.
    template <detail::MapLike M> static const typename M::key_type& RandomKey(const M& pDictionary)
    {
        return RandomValue(pDictionary, 0, CountOf(pDictionary)).first;
    }

    /// A random value of a map's value collection at a position in [pMin, pMax) of its order.
    template <detail::MapLike M>
    static const typename M::mapped_type& RandomMapValue(const M& pDictionary, int pMin, int pMax)
    {
        return RandomValue(pDictionary, pMin, pMax).second;
    }

private:
    template <class C> static int CountOf(const C& pCollection)
    {
        const std::size_t count = std::size(pCollection);
        if (count == 0) throw std::out_of_range("Collection is empty");
        return static_cast<int>(count);
    }

    static void CheckBounds(int pMin, int pMax)
    {
        if (pMin >= pMax)
            throw std::invalid_argument("Minimum " + std::to_string(pMin) + " is not below maximum " +
                                        std::to_string(pMax));
    }
};

} // namespace TolvarEngine
