#pragma once

#include <cstdint>

/// Plain is the editor modes' flat level, Dynamic the generated level that streams around the player.
enum class ETerrainType : std::int32_t
{
    Plain = 0,
    Dynamic = 1,
};
