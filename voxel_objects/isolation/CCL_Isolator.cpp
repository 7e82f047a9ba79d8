#include "voxel_objects/isolation/CCL_Isolator.h"

#include "engine/jobs/Jobs.h"

#include <algorithm>

namespace Shardwork
{
namespace
{
int Find(std::vector<int>& pParent, int pRun)
{
    while (pParent[static_cast<std::size_t>(pRun)] != pRun)
    {
        // Path halving keeps the trees flat without a second pass.
        int& up = pParent[static_cast<std::size_t>(pRun)];
        up = pParent[static_cast<std::size_t>(up)];
        pRun = up;
    }
    return pRun;
}

void Union(std::vector<int>& pParent, int pA, int pB)
{
    pA = Find(pParent, pA);
    pB = Find(pParent, pB);
    if (pA == pB) return;
    // The smaller run index becomes the root, so a component's root is its first run in index order.
    if (pA < pB)
        pParent[static_cast<std::size_t>(pB)] = pA;
    else
        pParent[static_cast<std::size_t>(pA)] = pB;
}

/// Joins every run of one row with the runs of another row it shares a face with.
void JoinRows(std::vector<int>& pParent, const std::vector<CCL_Job::Run>& pRuns, int pA, int pAEnd, int pB,
              int pBEnd)
{
    while (pA < pAEnd && pB < pBEnd)
    {
        const CCL_Job::Run& a = pRuns[static_cast<std::size_t>(pA)];
        const CCL_Job::Run& b = pRuns[static_cast<std::size_t>(pB)];
        if (a.x0 < b.x1 && b.x0 < a.x1) Union(pParent, pA, pB);
        // Step past the run that ends first; the other may still overlap the next one.
        if (a.x1 < b.x1)
            ++pA;
        else
            ++pB;
    }
}

bool TouchesOrigin(IsolationOrigin pOrigin, const CCL_Job::Run& pRun, int pY, int pZ,
                   engine::Vector3Int pSize)
{
    switch (pOrigin)
    {
    case IsolationOrigin::XPos: return pRun.x1 == pSize.x;
    case IsolationOrigin::XNeg: return pRun.x0 == 0;
    case IsolationOrigin::YPos: return pY == pSize.y - 1;
    case IsolationOrigin::YNeg: return pY == 0;
    case IsolationOrigin::ZPos: return pZ == pSize.z - 1;
    case IsolationOrigin::ZNeg: return pZ == 0;
    case IsolationOrigin::None: return false;
    }
    return false;
}
} // namespace

void CCL_Job::Execute()
{
    const int X = length.x;
    const int Y = length.y;
    const int Z = length.z;
    const int rows = Y * Z;
    Scratch& s = *scratch;
    s.runs.clear();
    s.rowStart.assign(static_cast<std::size_t>(rows) + 1, 0);
    const Voxel* cells = inputVoxels.data();

    // Runs of active cells, row by row in index order.
    for (int row = 0; row < rows; ++row)
    {
        s.rowStart[static_cast<std::size_t>(row)] = static_cast<int>(s.runs.size());
        const Voxel* line = cells + static_cast<std::size_t>(row) * static_cast<std::size_t>(X);
        int x = 0;
        while (x < X)
        {
            while (x < X && line[x].active == 0)
                ++x;
            if (x == X) break;
            const int x0 = x;
            while (x < X && line[x].active != 0)
                ++x;
            s.runs.push_back({x0, x});
        }
    }
    s.rowStart[static_cast<std::size_t>(rows)] = static_cast<int>(s.runs.size());

    const int runCount = static_cast<int>(s.runs.size());
    s.parent.resize(static_cast<std::size_t>(runCount));
    for (int r = 0; r < runCount; ++r)
        s.parent[static_cast<std::size_t>(r)] = r;

    // Join with the row below (y - 1) and the row behind (z - 1); runs within a row never touch.
    for (int z = 0; z < Z; ++z)
        for (int y = 0; y < Y; ++y)
        {
            const int row = y + Y * z;
            const int a = s.rowStart[static_cast<std::size_t>(row)];
            const int aEnd = s.rowStart[static_cast<std::size_t>(row) + 1];
            if (a == aEnd) continue;
            if (y > 0)
                JoinRows(s.parent, s.runs, a, aEnd, s.rowStart[static_cast<std::size_t>(row - 1)],
                         s.rowStart[static_cast<std::size_t>(row)]);
            if (z > 0)
                JoinRows(s.parent, s.runs, a, aEnd, s.rowStart[static_cast<std::size_t>(row - Y)],
                         s.rowStart[static_cast<std::size_t>(row - Y) + 1]);
        }

    // Anchoring: components with a run on the origin face keep label 1. Without an origin the component of
    // the first active cell stays.
    constexpr IsolationLabel kUnset = 0;
    s.rootLabel.assign(static_cast<std::size_t>(runCount), kUnset);
    if (originType == IsolationOrigin::None)
    {
        if (runCount > 0) s.rootLabel[static_cast<std::size_t>(Find(s.parent, 0))] = 1;
    }
    else
        for (int z = 0; z < Z; ++z)
            for (int y = 0; y < Y; ++y)
            {
                const int row = y + Y * z;
                for (int r = s.rowStart[static_cast<std::size_t>(row)];
                     r < s.rowStart[static_cast<std::size_t>(row) + 1]; ++r)
                    if (TouchesOrigin(originType, s.runs[static_cast<std::size_t>(r)], y, z, length))
                        s.rootLabel[static_cast<std::size_t>(Find(s.parent, r))] = 1;
            }

    // Loose components are numbered from 2 in the order of their first run, which is the order of their
    // first cell; the labels are written row by row.
    IsolationLabel next = 2;
    IsolationLabel* out = labeling.data();
    for (int row = 0; row < rows; ++row)
    {
        IsolationLabel* line = out + static_cast<std::size_t>(row) * static_cast<std::size_t>(X);
        int x = 0;
        for (int r = s.rowStart[static_cast<std::size_t>(row)]; r < s.rowStart[static_cast<std::size_t>(row) + 1];
             ++r)
        {
            const Run& run = s.runs[static_cast<std::size_t>(r)];
            IsolationLabel& label = s.rootLabel[static_cast<std::size_t>(Find(s.parent, r))];
            if (label == kUnset) label = next++;
            std::fill(line + x, line + run.x0, IsolationLabel{0});
            std::fill(line + run.x0, line + run.x1, label);
            x = run.x1;
        }
        std::fill(line + x, line + X, IsolationLabel{0});
    }
}

CCL_Isolator::CCL_Isolator(IsolationOrigin pOrigin, const VoxelData& pData)
    : voxelNative(pData.cellCount()), labelingNative(pData.cellCount())
{
    cclJob.length = pData.length;
    cclJob.inputVoxels = voxelNative;
    cclJob.labeling = labelingNative;
    cclJob.originType = pOrigin;
    cclJob.scratch = &mScratch;
}

void CCL_Isolator::Begin(const VoxelData& pData)
{
    if (dataDisposed) return;
    CompleteQuietly(handle);
    // A grid of another size than the one the isolator was made for gets buffers of its own size.
    if (pData.cellCount() != voxelNative.Length())
    {
        voxelNative.Dispose();
        labelingNative.Dispose();
        voxelNative = engine::NativeArray<Voxel>(pData.cellCount());
        labelingNative = engine::NativeArray<IsolationLabel>(pData.cellCount());
        cclJob.inputVoxels = voxelNative;
        cclJob.labeling = labelingNative;
    }
    cclJob.length = pData.length;
    voxelNative.CopyFrom(pData.voxels.AsSpan());
    handle = engine::jobs::Schedule(cclJob);
}

std::span<const IsolationLabel> CCL_Isolator::GetResults()
{
    handle.Complete();
    if (dataDisposed) return {};
    return labelingNative.AsSpan();
}

void CCL_Isolator::DisposeAll()
{
    CompleteQuietly(handle);
    voxelNative.Dispose();
    labelingNative.Dispose();
    mScratch = {};
}

void VoxelOverride::Execute() const
{
    const std::size_t n = std::min(voxels.size(), data.size());
    for (std::size_t i = 0; i < n; ++i)
        if (data[i] > 1) voxels[i] = Voxel::emptyVoxel();
}
} // namespace Shardwork
