/*
 * Runs the fragment jobs and turns their output into voxel grids or positions. A start ends the
 * previous job, copies the cells and the usable indices into buffers the fragmenter owns, and
 * schedules a job on them. CreateFragments waits for that job and reads the output lists, whose
 * storage the job's containers share. Starting, collecting and disposing all go through the one
 * handle, so no buffer is replaced or freed under a running job.
 */
#include "voxel_objects/destruction/Fragmenters.h"

#include "engine/core/Random.h"
#include "engine/jobs/Jobs.h"

#include <stdexcept>

namespace Shardwork
{
std::uint32_t DrawFragmenterSeed()
{
    // The product is taken in double, which keeps it from being rounded to float precision; a draw
    // of 0.5 gives the seed 61728396.
    return static_cast<std::uint32_t>(static_cast<double>(engine::Random::value()) * 123456792.0);
}

FragmenterBase::FragmenterBase(const VoxelData& pData)
    : removedVoxels(0), voxels(pData.cellCount()), mSize(pData.length)
{
}

void FragmenterBase::CopyInput(const VoxelData& pData, std::span<const int> pIndices)
{
    // A job still running uses these same buffers, so it has to end before they are replaced or
    // overwritten.
    CompleteQuietly(handle);
    // Only the cell count decides on a new buffer: going from 4x4x2 to 2x4x4 keeps the 32 slots
    // and just changes mSize.
    if (pData.cellCount() != voxels.Length())
    {
        voxels.Dispose();
        voxels = engine::NativeArray<Voxel>(pData.cellCount());
    }
    mSize = pData.length;
    voxels.CopyFrom(pData.voxels.AsSpan());
    removedVoxels.Clear();
    const int cells = voxels.Length();
    // Order and duplicates are kept; with 32 cells, -1 and 32 are dropped because neither names a
    // cell of the copy.
    for (int index : pIndices)
        if (index >= 0 && index < cells) removedVoxels.Add(index);
}

void FragmenterBase::DisposeAll()
{
    CompleteQuietly(handle);
    removedVoxels.Dispose();
    voxels.Dispose();
}

// The cell list has no separators, so next tracks where each box begins: boxes of 2 and 6 cells
// take entries 0..1 and 2..7. Positions are appended without clearing, so callers empty the list
// first to keep entry i matching grid i.
std::vector<std::unique_ptr<VoxelData>>
FragmenterBase::GridsFromBoxes(const engine::NativeList<Voxel>& pCells,
                               const engine::NativeList<engine::Vector3Int>& pBoxes, const VoxelData& pData,
                               std::vector<engine::Vector3>& pPositions)
{
    std::vector<std::unique_ptr<VoxelData>> grids;
    const std::span<const Voxel> cells = pCells.AsSpan();
    std::size_t next = 0;
    for (int b = 0; b + 1 < pBoxes.Length(); b += 2)
    {
        const engine::Vector3Int min = pBoxes[b];
        const engine::Vector3Int size = pBoxes[b + 1] - min;
        const std::size_t volume = static_cast<std::size_t>(size.x) * size.y * size.z;
        // A box the remaining cells cannot fill ends the walk before its grid or position is
        // added, so both lists stay equally long.
        if (next + volume > cells.size()) break;
        grids.push_back(std::make_unique<VoxelData>(cells.subspan(next, volume), pData.palette, size));
        pPositions.emplace_back(static_cast<float>(min.x), static_cast<float>(min.y),
                                static_cast<float>(min.z));
        next += volume;
    }
    return grids;
}

namespace
{
engine::NativeArray<int> EmptyPositions(int pCells)
{
    engine::NativeArray<int> positions(pCells);
    for (int& p : positions)
        p = -1;
    return positions;
}

// Call after CopyInput, which ends the job using the array and settles the cell count. A fitting
// array keeps its contents; only a new one is filled with -1.
void FitPositions(engine::NativeArray<int>& pPositions, int pCells)
{
    if (pPositions.Length() == pCells) return;
    pPositions.Dispose();
    pPositions = EmptyPositions(pCells);
}
} // namespace

// --- Single -----------------------------------------------------------------------------------------------

SingleFragmenter::SingleFragmenter(const VoxelData& pData)
    : FragmenterBase(pData), outputFragments(0), outputLengths(0),
      positions(EmptyPositions(pData.cellCount()))
{
}

void SingleFragmenter::StartFragmenting(const VoxelData& pData, std::span<const int> pIndices,
                                        const FragmentSettings&)
{
    if (dataDisposed) return;
    CopyInput(pData, pIndices);
    FitPositions(positions, voxels.Length());
    // Rebuilt at each start, since CopyInput and FitPositions may have replaced the arrays the
    // last job held.
    fragmenterJob =
        SingleFragmenterJob{removedVoxels, voxels, outputFragments, outputLengths, mSize, positions};
    handle = engine::jobs::Schedule(fragmenterJob);
}

std::vector<std::unique_ptr<VoxelData>>
SingleFragmenter::CreateFragments(const VoxelData& pData, std::vector<engine::Vector3>& pPositions)
{
    pPositions.clear();
    handle.Complete();
    // A box takes two entries, so fewer than two means there is no fragment to build.
    if (dataDisposed || outputLengths.Length() < 2) return {};
    return GridsFromBoxes(outputFragments, outputLengths, pData, pPositions);
}

void SingleFragmenter::DisposeAll()
{
    // The base call comes first because it ends the job that may still be writing the lists
    // released below.
    FragmenterBase::DisposeAll();
    outputFragments.Dispose();
    outputLengths.Dispose();
    positions.Dispose();
}

// --- Sphere -----------------------------------------------------------------------------------------------

SphereFragmenter::SphereFragmenter(const VoxelData& pData)
    : FragmenterBase(pData), outputFragments(0), outputLengths(0),
      positions(EmptyPositions(pData.cellCount()))
{
}

void SphereFragmenter::StartFragmenting(const VoxelData& pData, std::span<const int> pIndices,
                                        const FragmentSettings& pFragmentData)
{
    const auto* settings = std::get_if<SphereFragmenterData>(&pFragmentData);
    // Checked before anything else, so wrong settings leave a running job and its buffers
    // untouched.
    if (!settings) throw std::logic_error("The sphere fragmenter needs sphere fragmenter settings");
    if (dataDisposed) return;
    CopyInput(pData, pIndices);
    FitPositions(positions, voxels.Length());
    fragmenterJob.removedVoxels = removedVoxels;
    fragmenterJob.voxels = voxels;
    fragmenterJob.outputFragments = outputFragments;
    fragmenterJob.outputLengths = outputLengths;
    fragmenterJob.seed = DrawFragmenterSeed();
    fragmenterJob.sphereMin = settings->minSphereRadius;
    fragmenterJob.sphereMax = settings->maxSphereRadius;
    fragmenterJob.fragmentCover = settings->fragmentCover;
    fragmenterJob.indexLength = mSize;
    fragmenterJob.positions = positions;
    handle = engine::jobs::Schedule(fragmenterJob);
}

std::vector<std::unique_ptr<VoxelData>>
SphereFragmenter::CreateFragments(const VoxelData& pData, std::vector<engine::Vector3>& pPositions)
{
    pPositions.clear();
    handle.Complete();
    if (dataDisposed || outputLengths.Length() < 2) return {};
    return GridsFromBoxes(outputFragments, outputLengths, pData, pPositions);
}

void SphereFragmenter::DisposeAll()
{
    FragmenterBase::DisposeAll();
    outputFragments.Dispose();
    outputLengths.Dispose();
    positions.Dispose();
}

// --- Single voxels ----------------------------------------------------------------------------------------

VoxelFragmenter::VoxelFragmenter(const VoxelData& pData) : FragmenterBase(pData), outputFragments(0) {}

void VoxelFragmenter::StartFragmenting(const VoxelData& pData, std::span<const int> pIndices,
                                       const FragmentSettings& pFragmentData)
{
    const auto* settings = std::get_if<VoxelFragmenterData>(&pFragmentData);
    if (!settings) throw std::logic_error("The voxel fragmenter needs voxel fragmenter settings");
    if (dataDisposed) return;
    CopyInput(pData, pIndices);
    fragmenterJob.removedVoxels = removedVoxels;
    fragmenterJob.voxels = voxels;
    fragmenterJob.outputVoxels = outputFragments;
    fragmenterJob.seed = DrawFragmenterSeed();
    fragmenterJob.cover = settings->cover;
    fragmenterJob.indexLength = mSize;
    handle = engine::jobs::Schedule(fragmenterJob);
}

std::vector<std::unique_ptr<VoxelData>>
VoxelFragmenter::CreateFragments(const VoxelData&, std::vector<engine::Vector3>& pPositions)
{
    pPositions.clear();
    handle.Complete();
    // DisposeAll releases the list, so it is read only past this check.
    if (dataDisposed) return {};
    for (const engine::Vector3Int& cell : outputFragments.AsSpan())
        pPositions.emplace_back(static_cast<float>(cell.x), static_cast<float>(cell.y),
                                static_cast<float>(cell.z));
    return {};
}

void VoxelFragmenter::DisposeAll()
{
    FragmenterBase::DisposeAll();
    outputFragments.Dispose();
}
} // namespace Shardwork
