#pragma once
// The three fragmenters: one fragment of every selected cell, random balls cut out of the selection, or a
// share of the selected cells as one-voxel objects. Each owns persistent buffers sized for its grid.
#include "voxel_objects/VoxelJob.h"
#include "voxel_objects/destruction/FragmenterJobs.h"
#include "voxel_objects/destruction/IFragmenter.h"

#include "engine/jobs/JobHandle.h"

namespace Shardwork
{
/// Buffers and steps shared by the fragmenters.
class FragmenterBase : public VoxelJob, public IFragmenter
{
public:
    bool IsFinished() const override { return handle.IsCompleted(); }
    void DisposeAll() override;

    engine::JobHandle handle;
    engine::NativeList<int> removedVoxels;
    /// Copy of the grid's cells taken at each start.
    engine::NativeArray<Voxel> voxels;

protected:
    explicit FragmenterBase(const VoxelData& pData);
    /// Completes a running job and copies the grid and the in-range indices of the selection.
    void CopyInput(const VoxelData& pData, std::span<const int> pIndices);
    /// One grid per recorded box, each taking the next box-volume cells.
    static std::vector<std::unique_ptr<VoxelData>>
    GridsFromBoxes(const engine::NativeList<Voxel>& pCells,
                   const engine::NativeList<engine::Vector3Int>& pBoxes, const VoxelData& pData,
                   std::vector<engine::Vector3>& pPositions);

    engine::Vector3Int mSize;
};

class SingleFragmenter final : public FragmenterBase
{
public:
    explicit SingleFragmenter(const VoxelData& pData);
    ~SingleFragmenter() override { Dispose(); }

    void StartFragmenting(const VoxelData& pData, std::span<const int> pIndices,
                          const FragmentSettings& pFragmentData) override;
    std::vector<std::unique_ptr<VoxelData>>
    CreateFragments(const VoxelData& pData, std::vector<engine::Vector3>& pPositions) override;
    bool UseVoxelFragments() const override { return false; }
    void DisposeAll() override;

    SingleFragmenterJob fragmenterJob;
    engine::NativeList<Voxel> outputFragments;
    engine::NativeList<engine::Vector3Int> outputLengths;
    engine::NativeArray<int> positions;
};

class SphereFragmenter final : public FragmenterBase
{
public:
    explicit SphereFragmenter(const VoxelData& pData);
    ~SphereFragmenter() override { Dispose(); }

    /// Needs SphereFragmenterData; anything else raises std::logic_error and schedules nothing.
    void StartFragmenting(const VoxelData& pData, std::span<const int> pIndices,
                          const FragmentSettings& pFragmentData) override;
    std::vector<std::unique_ptr<VoxelData>>
    CreateFragments(const VoxelData& pData, std::vector<engine::Vector3>& pPositions) override;
    bool UseVoxelFragments() const override { return false; }
    void DisposeAll() override;

    SphereFragmenterJob fragmenterJob;
    engine::NativeList<Voxel> outputFragments;
    engine::NativeList<engine::Vector3Int> outputLengths;
    engine::NativeArray<int> positions;
};

class VoxelFragmenter final : public FragmenterBase
{
public:
    explicit VoxelFragmenter(const VoxelData& pData);
    ~VoxelFragmenter() override { Dispose(); }

    /// Needs VoxelFragmenterData; anything else raises std::logic_error and schedules nothing.
    void StartFragmenting(const VoxelData& pData, std::span<const int> pIndices,
                          const FragmentSettings& pFragmentData) override;
    std::vector<std::unique_ptr<VoxelData>>
    CreateFragments(const VoxelData& pData, std::vector<engine::Vector3>& pPositions) override;
    bool UseVoxelFragments() const override { return true; }
    void DisposeAll() override;

    VoxelFragmenterJob fragmenterJob;
    /// Selected cells' coordinates.
    engine::NativeList<engine::Vector3Int> outputFragments;
};

/// The seed of a random fragmenter run, drawn from the engine's global source on the main thread.
std::uint32_t DrawFragmenterSeed();
} // namespace Shardwork
