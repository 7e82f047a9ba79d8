#pragma once
// The model cache's own copy of a parsed grid, in plain containers.
#include "voxel_objects/Voxel.h"

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

#include <vector>

namespace Shardwork
{
class CachedVoxelData
{
public:
    std::vector<Voxel> voxels;
    std::vector<engine::Color> palette;
    engine::Vector3Int length;

    /// A deep copy; every voxel's normal byte is 0 in it.
    CachedVoxelData GetCopy() const
    {
        CachedVoxelData copy;
        copy.voxels.reserve(voxels.size());
        for (const Voxel& v : voxels)
            copy.voxels.push_back(v.CreateCopy());
        copy.palette = palette;
        copy.length = length;
        return copy;
    }
};
} // namespace Shardwork
