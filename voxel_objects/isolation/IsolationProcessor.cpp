/*
 * Turns a labelled grid into one separate grid per loose component, in two stages. The job walks
 * the labels once to find the components' boxes, then writes the boxes' cells back to back into
 * one list and their corners into another. CreateFragments completes the job and cuts the cell
 * list apart by those corners, so the two must agree on box order and on x running fastest, then
 * y, then z.
 */
#include "voxel_objects/isolation/IsolationProcessor.h"

#include "engine/jobs/Jobs.h"

#include <algorithm>
#include <climits>

namespace Shardwork
{
void IsolationProcessorJob::Execute()
{
    outputFragments.Clear();
    outputLengths.Clear();
    checkedLabels.Clear();
    const int X = indexLength.x;
    const int Y = indexLength.y;
    const int cells = std::min(static_cast<int>(isolationData.size()), voxels.Length());

    // One pass for every component's box instead of one scan of the labels per component. The boxes are
    // kept in the order of each component's first cell.
    struct Box
    {
        // Starts inside out, so the first cell added sets both corners.
        engine::Vector3Int min{INT_MAX, INT_MAX, INT_MAX};
        engine::Vector3Int max{INT_MIN, INT_MIN, INT_MIN};
    };
    std::vector<Box> boxes;
    std::vector<int> slotOfLabel;
    for (int i = 0; i < cells; ++i)
    {
        const IsolationLabel m = isolationData[static_cast<std::size_t>(i)];
        if (m < 2) continue;
        // Label 2 maps to entry 0, and -1 marks a label not met yet. If label 5 comes first and
        // label 2 later, entry 3 gets slot 0 and entry 0 gets slot 1, so boxes[slot] and
        // checkedLabels[slot] describe the same component.
        const std::size_t key = m - 2;
        if (key >= slotOfLabel.size()) slotOfLabel.resize(key + 1, -1);
        int& slot = slotOfLabel[key];
        if (slot < 0)
        {
            slot = static_cast<int>(boxes.size());
            boxes.emplace_back();
            checkedLabels.Add(m);
        }
        // Inverts i = x + X * (y + Y * z): with X = 4 and Y = 3, cell 17 is (1, 1, 1).
        const engine::Vector3Int p(i % X, (i / X) % Y, i / (X * Y));
        Box& b = boxes[static_cast<std::size_t>(slot)];
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }

    for (std::size_t c = 0; c < boxes.size(); ++c)
    {
        const IsolationLabel m = checkedLabels[static_cast<int>(c)];
        const Box& b = boxes[c];
        outputLengths.Add(b.min);
        // Storing the maximum plus one lets the reader get the size by plain subtraction.
        outputLengths.Add(b.max + engine::Vector3Int(1, 1, 1));
        for (int z = b.min.z; z <= b.max.z; ++z)
            for (int y = b.min.y; y <= b.max.y; ++y)
                for (int x = b.min.x; x <= b.max.x; ++x)
                {
                    const int i = x + X * (y + Y * z);
                    // Boxes of different components may overlap, so a cell with another label is
                    // written as empty here; the box stays dense without duplicating a neighbour's
                    // cells.
                    outputFragments.Add(isolationData[static_cast<std::size_t>(i)] == m ? voxels[i]
                                                                                         : Voxel::emptyVoxel());
                }
    }
}

IsolationProcessor::IsolationProcessor(const VoxelData& pData)
    : voxels(pData.voxels.AsSpan()), outputFragments(0), outputLengths(0), checkedLabels(0)
{
    processorJob.voxels = voxels;
    processorJob.outputFragments = outputFragments;
    processorJob.outputLengths = outputLengths;
    processorJob.checkedLabels = checkedLabels;
    processorJob.indexLength = pData.length;
}

void IsolationProcessor::ProcessIsolationData(std::span<const IsolationLabel> pData)
{
    if (dataDisposed) return;
    // The previous run must end first, since it reads the old labels and fills the same lists.
    CompleteQuietly(handle);
    processorJob.isolationData = pData;
    handle = engine::jobs::Schedule(processorJob);
}

std::vector<std::unique_ptr<VoxelData>> IsolationProcessor::CreateFragments(const VoxelData& pData,
                                                                            std::vector<engine::Vector3>& pPositions)
{
    pPositions.clear();
    handle.Complete();
    std::vector<std::unique_ptr<VoxelData>> grids;
    if (dataDisposed || outputLengths.Length() < 2) return grids;
    const std::span<const Voxel> cells = outputFragments.AsSpan();
    std::size_t next = 0;
    for (int b = 0; b + 1 < outputLengths.Length(); b += 2)
    {
        const engine::Vector3Int min = outputLengths[b];
        const engine::Vector3Int size = outputLengths[b + 1] - min;
        const std::size_t volume = static_cast<std::size_t>(size.x) * size.y * size.z;
        // Stops rather than read past the cells when the corners claim more than the list holds.
        if (next + volume > cells.size()) break;
        grids.push_back(std::make_unique<VoxelData>(cells.subspan(next, volume), pData.palette, size));
        pPositions.emplace_back(static_cast<float>(min.x), static_cast<float>(min.y), static_cast<float>(min.z));
        next += volume;
    }
    return grids;
}

void IsolationProcessor::DisposeAll()
{
    CompleteQuietly(handle);
    // The labels are only viewed, not owned, so the view is dropped instead of disposed.
    processorJob.isolationData = {};
    voxels.Dispose();
    outputFragments.Dispose();
    outputLengths.Dispose();
    checkedLabels.Dispose();
}
} // namespace Shardwork
