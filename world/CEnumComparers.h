#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "blocks/EBlockType.h"
#include "engine/core/Math.h"
#include "world/EBiomeType.h"
#include "gamecore/EDirection.h"

/// Plain integer equality and hash for enumeration-keyed tables: the hash is the value itself.
template <typename TEnum> struct CEnumComparer
{
    static_assert(std::is_enum_v<TEnum>);
    using Underlying = std::underlying_type_t<TEnum>;

    static constexpr bool Equals(TEnum pX, TEnum pY) { return pX == pY; }
    static constexpr std::int32_t GetHashCode(TEnum pObj)
    {
        return static_cast<std::int32_t>(static_cast<Underlying>(pObj));
    }

    std::size_t operator()(TEnum pObj) const
    {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(GetHashCode(pObj)));
    }
    bool operator()(TEnum pX, TEnum pY) const { return pX == pY; }
};

using EBiomeTypeComparer = CEnumComparer<EBiomeType>;
using EBlockComparer = CEnumComparer<EBlockType>;
using EBlockTypeComparer = CEnumComparer<EBlockType>;
using EDirectionComparer = CEnumComparer<EDirection>;

/// Exact float equality of 3D vectors (engine::Vector3's == is approximate).
struct Vector3ExactComparer
{
    static bool Equals(const engine::Vector3& pA, const engine::Vector3& pB)
    {
        return pA.x == pB.x && pA.y == pB.y && pA.z == pB.z;
    }
    static std::int32_t GetHashCode(const engine::Vector3& pObj)
    {
        return FloatHash(pObj.x) ^ (FloatHash(pObj.y) << 2) ^ (FloatHash(pObj.z) >> 2);
    }
    std::size_t operator()(const engine::Vector3& pObj) const
    {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(GetHashCode(pObj)));
    }
    bool operator()(const engine::Vector3& pA, const engine::Vector3& pB) const { return Equals(pA, pB); }

private:
    // Equal floats hash equally: both zeros share one hash.
    static std::int32_t FloatHash(float pValue)
    {
        return pValue == 0.0f ? 0 : std::bit_cast<std::int32_t>(pValue);
    }
};

/// Orders points farthest from the pivot first.
class VectorDistanceComparer
{
public:
    engine::Vector3 pivot;

    explicit VectorDistanceComparer(const engine::Vector3& pPivot) : pivot(pPivot) {}

    /// Sign of (distance of b) - (distance of a): negative when a is farther.
    int Compare(const engine::Vector3& pA, const engine::Vector3& pB) const
    {
        const float a = engine::Vector3::Distance(pA, pivot);
        const float b = engine::Vector3::Distance(pB, pivot);
        return b < a ? -1 : (b > a ? 1 : 0);
    }
    /// Strict weak order for std::sort.
    bool operator()(const engine::Vector3& pA, const engine::Vector3& pB) const
    {
        return Compare(pA, pB) < 0;
    }
};

/// Orders saved worlds before editor maps, each newest first. Works on any record with
/// `isSave` and an ordered `lastModified`.
struct SFileInfoComparer
{
    template <typename TInfo> int Compare(const TInfo& pA, const TInfo& pB) const
    {
        if (pA.isSave != pB.isSave) return pA.isSave ? -1 : 1;
        if (pA.lastModified == pB.lastModified) return 0;
        return pB.lastModified < pA.lastModified ? -1 : 1;
    }
    template <typename TInfo> bool operator()(const TInfo& pA, const TInfo& pB) const
    {
        return Compare(pA, pB) < 0;
    }
};
