#pragma once

#include <cstddef>
#include <cstdint>

namespace TolvarEngine
{

/// Identity comparer for the framework's int-keyed tables (pool sets, menu and popup registries).
struct IntDictionaryComparer
{
    bool Equals(int32_t pX, int32_t pY) const { return pX == pY; }
    /// The key itself.
    int32_t GetHashCode(int32_t pObj) const { return pObj; }

    // Hash-table adaptor: the same functor serves as hasher and key equality.
    std::size_t operator()(int32_t pObj) const
    {
        return static_cast<std::size_t>(static_cast<uint32_t>(pObj));
    }
    bool operator()(int32_t pX, int32_t pY) const { return pX == pY; }
};

} // namespace TolvarEngine
