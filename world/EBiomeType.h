#pragma once

#include <cstdint>

/// The biome a chunk was generated in; All matches every biome in the generators' tables.
enum class EBiomeType : std::int32_t
{
    None = 0,
    Desert = 1,
    Field = 2,
    Tundra = 3,
    All = 2147483647,
};
