#pragma once

#include <cstdint>

/// Who places or removes a block; the source alone decides whether an occupied cell is replaced,
/// whether the chunk counts as generated and whether the change is saved.
enum class ESource : std::int32_t
{
    PlayerOrNPC = 0, // a player's building; a block destroyed by hits
    ChunkRecycler = 1,
    WorldGenerator = 2,
    BushGenerator = 3,
    TreeGenerator = 4,
    PoiGenerator = 5,
    PoiTerrainGenerator = 6,
    DiskLoader = 7,
    FastBuilder = 8,
    InitWorldGenerator = 9,
    InitDiskLoader = 10,
    RespawnLoader = 11,
    PlayerGod = 12, // a player's building that replaces whatever occupies the cell
};
