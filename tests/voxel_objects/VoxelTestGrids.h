#pragma once
// Small grids for the voxel object tests, made from a rule per cell.
#include "voxel_objects/VoxelData.h"

#include <functional>
#include <memory>
#include <vector>

namespace voxeltest
{
using Shardwork::Voxel;
using Shardwork::VoxelData;

/// A grid of pSize whose cell (x, y, z) is pCell(x, y, z); a palette of pColours entries.
inline std::unique_ptr<VoxelData> Grid(engine::Vector3Int pSize,
                                       const std::function<Voxel(int, int, int)>& pCell, int pColours = 4)
{
    std::vector<Voxel> cells(static_cast<std::size_t>(pSize.x) * pSize.y * pSize.z);
    for (int z = 0; z < pSize.z; ++z)
        for (int y = 0; y < pSize.y; ++y)
            for (int x = 0; x < pSize.x; ++x)
                cells[static_cast<std::size_t>(VoxelData::To1D(x, y, z, pSize))] = pCell(x, y, z);
    std::vector<engine::Color> palette;
    for (int i = 0; i < pColours; ++i)
        palette.emplace_back(static_cast<float>(i) / static_cast<float>(pColours), 0.25f, 0.5f, 1.0f);
    return std::make_unique<VoxelData>(cells, palette, pSize);
}

/// Every cell filled with colour 0.
inline std::unique_ptr<VoxelData> Solid(engine::Vector3Int pSize)
{
    return Grid(pSize, [](int, int, int) { return Voxel(0, 1); });
}
} // namespace voxeltest
