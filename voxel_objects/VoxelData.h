#pragma once
// A dense voxel grid with its colour palette: cell (x, y, z) at x + X * (y + Y * z).
#include "voxel_objects/CachedVoxelData.h"
#include "voxel_objects/Voxel.h"

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/jobs/NativeArray.h"

#include <span>
#include <stdexcept>

namespace engine::vox
{
struct VoxFile;
struct VoxModel;
} // namespace engine::vox

namespace Shardwork
{
/// A model voxel outside its model's size: the model cannot become a grid.
class VoxelSortError : public std::out_of_range
{
public:
    using std::out_of_range::out_of_range;
};

/// Owns its two buffers from construction to Dispose (also run by the destructor). Not copyable: copies
/// for jobs are made explicitly, and fragments get their own palette.
class VoxelData
{
public:
    engine::NativeArray<Voxel> voxels;
    /// Colours r, g, b, a in 0..1; every active cell's colour indexes it.
    engine::NativeArray<engine::Color> palette;
    engine::Vector3Int length;

    /// Copies both arrays; pVoxels must hold X * Y * Z cells.
    VoxelData(std::span<const Voxel> pVoxels, std::span<const engine::Color> pPalette,
              engine::Vector3Int pSize);
    /// Copies the voxels and makes this grid's own copy of the palette buffer (fragments).
    VoxelData(std::span<const Voxel> pVoxels, const engine::NativeArray<engine::Color>& pPalette,
              engine::Vector3Int pSize);
    /// Copies a cached grid.
    explicit VoxelData(const CachedVoxelData& pCached);
    /// Builds the grid of one model: palette of the distinct colours in order of first appearance (alpha
    /// forced to 1), a later voxel at a position overwriting an earlier one. A voxel outside the model's size
    /// logs a warning and raises VoxelSortError.
    VoxelData(const engine::vox::VoxFile& pFile, const engine::vox::VoxModel& pModel);

    ~VoxelData() { Dispose(); }
    VoxelData(const VoxelData&) = delete;
    VoxelData& operator=(const VoxelData&) = delete;
    VoxelData(VoxelData&&) = default;
    VoxelData& operator=(VoxelData&&) = default;

    /// Releases the buffers that still exist; safe to call again.
    void Dispose();
    bool isDisposed() const { return !voxels.IsCreated(); }

    int cellCount() const { return length.x * length.y * length.z; }
    int GetActiveVoxelCount() const;
    /// True when no cell is active (also for a grid of zero cells).
    bool IsEmpty() const;
    /// True as soon as more than pMin active cells are counted.
    bool ActiveCountLarger(int pMin) const;

    static constexpr int To1D(int pX, int pY, int pZ, engine::Vector3Int pSize)
    {
        return pX + pSize.x * (pY + pSize.y * pZ);
    }

    CachedVoxelData ToCachedVoxelData() const;
};
} // namespace Shardwork
