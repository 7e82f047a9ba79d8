#pragma once
// Labels the face-connected components of a grid copy on a worker. Components touching the origin face get
// label 1, every other component its own label of 2 or more, numbered in the order of its first cell.
#include "voxel_objects/VoxelJob.h"
#include "voxel_objects/VoxelSettings.h"
#include "voxel_objects/isolation/IVoxIsolation.h"

#include "engine/jobs/JobHandle.h"
#include "engine/jobs/NativeArray.h"

#include <vector>

namespace Shardwork
{
/// The labelling job. Works on runs of active cells along x: runs that share a face with a run of the row
/// below or behind are joined in a union-find over runs, so its cost follows the number of runs rather than
/// merges. Labels are 32 bits wide, enough for any grid of the engine's sizes.
struct CCL_Job
{
    engine::Vector3Int length;
    engine::NativeArray<Voxel> inputVoxels;
    engine::NativeArray<IsolationLabel> labeling;
    IsolationOrigin originType = IsolationOrigin::YNeg;

    void Execute();

    /// A run of active cells [x0, x1) in one row.
    struct Run
    {
        int x0;
        int x1;
    };
    /// Buffers of the owner, refilled by every run, so labelling a grid again allocates nothing.
    struct Scratch
    {
        std::vector<Run> runs;
        /// Per row (y + Y * z) the first run; one more entry closes the last row.
        std::vector<int> rowStart;
        std::vector<int> parent;
        std::vector<IsolationLabel> rootLabel;
        /// The runs of the pass before, and the output they were written into (null: none known).
        std::vector<Run> previousRuns;
        std::vector<int> previousRowStart;
        const IsolationLabel* writtenTo = nullptr;
        int writtenCells = 0;
        engine::Vector3Int writtenLength;
    };
    Scratch* scratch = nullptr;
};

class CCL_Isolator final : public VoxelJob, public IVoxIsolation
{
public:
    CCL_Isolator(IsolationOrigin pOrigin, const VoxelData& pData);
    ~CCL_Isolator() override { Dispose(); }

    void Begin(const VoxelData& pData) override;
    bool IsFinished() const override { return handle.IsCompleted(); }
    std::span<const IsolationLabel> GetResults() override;
    void DisposeAll() override;

    CCL_Job cclJob;
    engine::JobHandle handle;
    engine::NativeArray<Voxel> voxelNative;
    engine::NativeArray<IsolationLabel> labelingNative;

private:
    CCL_Job::Scratch mScratch;
};

/// Empties every cell of pVoxels whose label is above 1 (run on the main thread over the object's grid).
struct VoxelOverride
{
    std::span<Voxel> voxels;
    std::span<const IsolationLabel> data;

    void Execute() const;
};
} // namespace Shardwork
