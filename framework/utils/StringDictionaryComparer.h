/*
 * Hashes and compares text by its characters through string views, so an unordered container that
 * uses it for both roles can look up a literal or a view without building a std::string.
 */
#pragma once

#include "framework/utils/HashCode.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace TolvarEngine
{

/// Ordinal text comparer for text-keyed tables.
struct StringDictionaryComparer
{
    using is_transparent = void;

    bool Equals(std::string_view pX, std::string_view pY) const { return pX == pY; }
    int32_t GetHashCode(std::string_view pObj) const
    {
        return detail::Fold(std::hash<std::string_view>{}(pObj));
    }

    std::size_t operator()(std::string_view pObj) const { return std::hash<std::string_view>{}(pObj); }
    bool operator()(std::string_view pX, std::string_view pY) const { return pX == pY; }
};

} // namespace TolvarEngine
