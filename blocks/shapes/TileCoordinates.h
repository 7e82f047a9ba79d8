#pragma once

#include <array>

#include "blocks/CBlockDataBase.h"

namespace TileCoordinates
{

/// The four corners of a whole tile: bottom left, top left, top right, bottom right.
inline std::array<engine::Vector2, 4> Whole(const CPosition2& pTile)
{
    const float s = CBlockDataBase::C_TILE_SIZE;
    const float x = pTile.x * s, y = pTile.y * s;
    return {engine::Vector2{x, y}, engine::Vector2{x, y + s}, engine::Vector2{x + s, y + s},
            engine::Vector2{x + s, y}};
}

} // namespace TileCoordinates
