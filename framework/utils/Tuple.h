#pragma once

#include "framework/utils/HashCode.h"
#include "framework/utils/TextOf.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

namespace TolvarEngine
{

namespace detail
{
// Absent items (null handles, empty optionals) equal each other and nothing else.
template <class T> bool ItemEquals(const T& pA, const T& pB)
{
    if constexpr (!std::is_arithmetic_v<T> && !std::is_enum_v<T> && NullTestable<T>)
    {
        const bool a = static_cast<bool>(pA);
        const bool b = static_cast<bool>(pB);
        if (!a || !b) return a == b;
    }
    return pA == pB;
}

inline int32_t CombineHash(int32_t pSeed, int32_t pItem)
{
    // Wrap-around arithmetic, done unsigned so overflow is defined.
    return static_cast<int32_t>(static_cast<uint32_t>(pSeed) * 23u + static_cast<uint32_t>(pItem));
}
} // namespace detail

/// Values compared and hashed by value; usable as keys of hash tables. Two and three items.
template <class... T> class Tuple;

/// Pair of values.
template <class T1, class T2> class Tuple<T1, T2>
{
public:
    T1 Item1;
    T2 Item2;

    Tuple(T1 pItem1, T2 pItem2) : Item1(std::move(pItem1)), Item2(std::move(pItem2)) {}

    /// "Tuple(a, b)".
    std::string ToString() const { return "Tuple(" + TextOf(Item1) + ", " + TextOf(Item2) + ")"; }

    /// 17 * 23 * 23 + 23 * hash(Item1) + hash(Item2), wrapping in 32 bits.
    int32_t GetHashCode() const
    {
        return detail::CombineHash(detail::CombineHash(17, HashCodeOf(Item1)), HashCodeOf(Item2));
    }

    bool Equals(const Tuple& pOther) const
    {
        return detail::ItemEquals(Item1, pOther.Item1) && detail::ItemEquals(Item2, pOther.Item2);
    }

    /// False for anything that is not a tuple of exactly this type.
    template <class TOther> bool Equals(const TOther& pOther) const
    {
        if constexpr (std::is_same_v<TOther, Tuple>)
            return Equals(static_cast<const Tuple&>(pOther));
        else
            return false;
    }

    /// Equality of tuples held by pointer: two absent ones are equal, an absent and a present one are not.
    static bool Equals(const Tuple* pA, const Tuple* pB)
    {
        if (pA == nullptr || pB == nullptr) return pA == pB;
        return pA->Equals(*pB);
    }

    friend bool operator==(const Tuple& pA, const Tuple& pB) { return pA.Equals(pB); }

    /// Calls the action with the items in order.
    template <class F> void Unpack(F&& pUnpacker) const
    {
        std::invoke(std::forward<F>(pUnpacker), Item1, Item2);
    }
};

/// Triple of values.
template <class T1, class T2, class T3> class Tuple<T1, T2, T3>
{
public:
    T1 Item1;
    T2 Item2;
    T3 Item3;

    Tuple(T1 pItem1, T2 pItem2, T3 pItem3)
        : Item1(std::move(pItem1)), Item2(std::move(pItem2)), Item3(std::move(pItem3))
    {
    }

    /// "Tuple(a, b, c)".
    std::string ToString() const
    {
        return "Tuple(" + TextOf(Item1) + ", " + TextOf(Item2) + ", " + TextOf(Item3) + ")";
    }

    int32_t GetHashCode() const
    {
        int32_t h = detail::CombineHash(17, HashCodeOf(Item1));
        h = detail::CombineHash(h, HashCodeOf(Item2));
        return detail::CombineHash(h, HashCodeOf(Item3));
    }

    bool Equals(const Tuple& pOther) const
    {
        return detail::ItemEquals(Item1, pOther.Item1) && detail::ItemEquals(Item2, pOther.Item2) &&
               detail::ItemEquals(Item3, pOther.Item3);
    }

    template <class TOther> bool Equals(const TOther& pOther) const
    {
        if constexpr (std::is_same_v<TOther, Tuple>)
            return Equals(static_cast<const Tuple&>(pOther));
        else
            return false;
    }

    static bool Equals(const Tuple* pA, const Tuple* pB)
    {
        if (pA == nullptr || pB == nullptr) return pA == pB;
        return pA->Equals(*pB);
    }

    friend bool operator==(const Tuple& pA, const Tuple& pB) { return pA.Equals(pB); }

    template <class F> void Unpack(F&& pUnpacker) const
    {
        std::invoke(std::forward<F>(pUnpacker), Item1, Item2, Item3);
    }
};

} // namespace TolvarEngine

template <class T1, class T2> struct std::hash<TolvarEngine::Tuple<T1, T2>>
{
    std::size_t operator()(const TolvarEngine::Tuple<T1, T2>& pTuple) const
    {
        return static_cast<std::size_t>(static_cast<uint32_t>(pTuple.GetHashCode()));
    }
};

template <class T1, class T2, class T3> struct std::hash<TolvarEngine::Tuple<T1, T2, T3>>
{
    std::size_t operator()(const TolvarEngine::Tuple<T1, T2, T3>& pTuple) const
    {
        return static_cast<std::size_t>(static_cast<uint32_t>(pTuple.GetHashCode()));
    }
};
