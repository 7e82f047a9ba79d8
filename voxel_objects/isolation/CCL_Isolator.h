#pragma once
// Labels the face-connected components of a grid's occupancy on a worker. Components touching the origin face
// get label 1, every other component its own label of 2 or more, numbered in the order of its first cell.
#include "voxel_objects/VoxelJob.h"
#include "voxel_objects/VoxelSettings.h"
#include "voxel_objects/isolation/IVoxIsolation.h"

#include "engine/jobs/JobHandle.h"
#include "engine/jobs/NativeArray.h"

#include <cstdint>
#include <vector>

namespace Shardwork
{
/// One bit per cell of a grid: row (y + Y * z) in `wordsPerRow` 64-bit words, cell x at bit x % 64 of word
/// x / 64, bits past the row's end 0. A pass reads this instead of the three-byte cells, 1/24 of the bytes.
struct VoxelOccupancy
{
    engine::Vector3Int length;
    int wordsPerRow = 0;
    std::vector<std::uint64_t> words;

    /// Fills the bits from the cells' activity bytes.
    void Build(const VoxelData& pData);
    void Clear(int pIndex)
    {
        const int x = pIndex % length.x;
        const int row = pIndex / length.x;
        words[static_cast<std::size_t>(row) * static_cast<std::size_t>(wordsPerRow) + static_cast<std::size_t>(x >> 6)] &=
            ~(std::uint64_t{1} << (x & 63));
    }
    int cellCount() const { return length.x * length.y * length.z; }
};

/// The labelling job. Works on runs of active cells along x: runs that share a face with a run of the row
/// below or behind are joined in a union-find over runs, so its cost follows the number of runs rather than
/// merges. Labels are 32 bits wide, enough for any grid of the engine's sizes.
struct CCL_Job
{
    engine::Vector3Int length;
    /// The occupancy of `length` (see VoxelOccupancy), unchanged while the job runs.
    std::span<const std::uint64_t> occupancy;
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
        /// The label written for each run.
        std::vector<IsolationLabel> runLabel;
        /// The runs of the pass before, and the output they were written into (null: none known).
        std::vector<Run> previousRuns;
        std::vector<int> previousRowStart;
        std::vector<IsolationLabel> previousRunLabel;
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

    /// Takes the grid's occupancy from its cells and schedules the labelling.
    void Begin(const VoxelData& pData) override;
    /// Schedules the labelling of the owner's grid over the occupancy this isolator keeps for it: taken from
    /// the cells on the first pass (or after CellsChanged), then kept by EmptyCells and EmptyLooseCells, so a
    /// later pass copies one bit per cell on the calling thread instead of the cells.
    void BeginTracked(const VoxelData& pData);
    bool IsFinished() const override { return handle.IsCompleted(); }
    std::span<const IsolationLabel> GetResults() override;
    void DisposeAll() override;

    /// The owner emptied these cells of its grid (indices outside it are ignored).
    void EmptyCells(std::span<const int> pIndices);
    /// The active cells of pData counted from the kept occupancy; -1 while none is kept for a grid of its
    /// shape (before the first tracked pass, or after CellsChanged).
    int TrackedActiveCount(const VoxelData& pData) const;
    /// The owner changed its grid some other way: the next tracked pass takes the occupancy from the cells.
    void CellsChanged() { mTrackedValid = false; }
    /// Completes the pass and empties the cells of its loose components (labels above 1) in pCells, the
    /// grid the pass labelled, as VoxelOverride does with the labels, but run by run instead of cell by cell.
    void EmptyLooseCells(std::span<Voxel> pCells);

    CCL_Job cclJob;
    engine::JobHandle handle;
    engine::NativeArray<IsolationLabel> labelingNative;

private:
    void Schedule(const VoxelData& pData);

    CCL_Job::Scratch mScratch;
    /// The occupancy of the owner's grid as it stands (tracked passes), and the job's copy of a pass.
    VoxelOccupancy mTracked;
    bool mTrackedValid = false;
    VoxelOccupancy mPass;
};

/// Empties every cell of pVoxels whose label is above 1 (run on the main thread over the object's grid).
struct VoxelOverride
{
    std::span<Voxel> voxels;
    std::span<const IsolationLabel> data;

    void Execute() const;
};
} // namespace Shardwork
