#include "voxel_objects/isolation/CCL_Isolator.h"

#include "engine/jobs/Jobs.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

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

// Eight cells are 24 bytes, read as three words; the activity bytes sit at offsets 1, 4, 7, 10, 13, 16, 19
// and 22, which these masks pick out of the words.
constexpr std::uint64_t kActive0 = 0xFF0000FF0000FF00ull;
constexpr std::uint64_t kActive1 = 0x0000FF0000FF0000ull;
constexpr std::uint64_t kActive2 = 0x00FF0000FF0000FFull;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
constexpr std::uint64_t kHigh = 0x8080808080808080ull;

// Activity bits of eight cells, bit i for cell i. Mixed cells are gathered without a branch per cell, which
// would mispredict at every run boundary of a grid of scattered cells.
std::uint64_t EightCells(const Voxel* pCells)
{
    std::uint64_t w[3];
    std::memcpy(w, pCells, sizeof(w));
    const std::uint64_t v0 = w[0] & kActive0, v1 = w[1] & kActive1, v2 = w[2] & kActive2;
    // Empty stretches (the air inside a building) cost only this test.
    if ((v0 | v1 | v2) == 0) return 0;
    auto nonZero = [](std::uint64_t pV) { return (((pV & kLow7) + kLow7) | pV) & kHigh; };
    const std::uint64_t a = nonZero(v0); // cells 0, 1, 2 at bits 15, 39, 63
    const std::uint64_t b = nonZero(v1); // cells 3, 4 at bits 23, 47
    const std::uint64_t c = nonZero(v2); // cells 5, 6, 7 at bits 7, 31, 55
    if (a == (kActive0 & kHigh) && b == (kActive1 & kHigh) && c == (kActive2 & kHigh)) return 0xFF;
    return ((a >> 15) & 1u) | ((a >> 38) & 2u) | ((a >> 61) & 4u) | ((b >> 20) & 8u) | ((b >> 43) & 16u) |
           ((c >> 2) & 32u) | ((c >> 25) & 64u) | ((c >> 48) & 128u);
}
static_assert(sizeof(Voxel) * 8 == sizeof(std::uint64_t) * 3 && std::endian::native == std::endian::little);

/// Activity bits of up to 64 cells of a row.
std::uint64_t ActiveBits(const Voxel* pCells, int pCount)
{
    std::uint64_t bits = 0;
    int i = 0;
    for (; i + 8 <= pCount; i += 8)
        bits |= EightCells(pCells + i) << i;
    for (; i < pCount; ++i)
        bits |= static_cast<std::uint64_t>(pCells[i].active != 0) << i;
    return bits;
}

/// Appends the runs of active cells of one row, 64 cells a word: empty and full words cost no search.
void ScanRow(const Voxel* pLine, int pX, std::vector<CCL_Job::Run>& pRuns)
{
    int open = -1; // start of a run that reaches the end of the word before
    for (int base = 0; base < pX; base += 64)
    {
        const int n = std::min(64, pX - base);
        const std::uint64_t bits = ActiveBits(pLine + base, n);
        int pos = 0;
        while (pos < n)
        {
            if (open < 0)
            {
                const std::uint64_t rest = bits >> pos;
                if (rest == 0) break;
                pos += std::countr_zero(rest);
                open = base + pos;
            }
            // Cells past n read as empty, so a run stops there unless the word is full to its end.
            pos += std::countr_zero(~bits >> pos);
            if (pos >= n) break;
            pRuns.push_back({open, base + pos});
            open = -1;
        }
    }
    if (open >= 0) pRuns.push_back({open, pX});
}

/// Clears the cells of the previous runs of a row that its new runs do not cover (both sorted, disjoint).
void ClearUncovered(IsolationLabel* pLine, const CCL_Job::Run* pOld, const CCL_Job::Run* pOldEnd,
                    const CCL_Job::Run* pNew, const CCL_Job::Run* pNewEnd)
{
    for (; pOld != pOldEnd; ++pOld)
    {
        int x = pOld->x0;
        while (x < pOld->x1)
        {
            while (pNew != pNewEnd && pNew->x1 <= x)
                ++pNew;
            if (pNew == pNewEnd || pNew->x0 >= pOld->x1)
            {
                std::fill(pLine + x, pLine + pOld->x1, IsolationLabel{0});
                break;
            }
            if (pNew->x0 > x) std::fill(pLine + x, pLine + pNew->x0, IsolationLabel{0});
            x = pNew->x1;
        }
    }
}
} // namespace

void CCL_Job::Execute()
{
    const int X = length.x;
    const int Y = length.y;
    const int Z = length.z;
    const int rows = Y * Z;
    Scratch& s = *scratch;
    // The runs of the previous pass tell which labels the output holds, when it is the same buffer of the
    // same shape: then only the new runs are written and the old cells they no longer cover cleared, rather
    // than the whole grid.
    const bool incremental = s.writtenTo == labeling.data() && s.writtenCells == labeling.Length() &&
                             s.writtenLength == length && s.rowStart.size() == static_cast<std::size_t>(rows) + 1;
    std::swap(s.runs, s.previousRuns);
    std::swap(s.rowStart, s.previousRowStart);
    s.writtenTo = nullptr;
    s.runs.clear();
    s.rowStart.assign(static_cast<std::size_t>(rows) + 1, 0);
    const Voxel* cells = inputVoxels.data();

    // Runs of active cells, row by row in index order.
    for (int row = 0; row < rows; ++row)
    {
        s.rowStart[static_cast<std::size_t>(row)] = static_cast<int>(s.runs.size());
        ScanRow(cells + static_cast<std::size_t>(row) * static_cast<std::size_t>(X), X, s.runs);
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
        const int first = s.rowStart[static_cast<std::size_t>(row)];
        const int end = s.rowStart[static_cast<std::size_t>(row) + 1];
        int x = 0;
        for (int r = first; r < end; ++r)
        {
            const Run& run = s.runs[static_cast<std::size_t>(r)];
            IsolationLabel& label = s.rootLabel[static_cast<std::size_t>(Find(s.parent, r))];
            if (label == kUnset) label = next++;
            if (!incremental) std::fill(line + x, line + run.x0, IsolationLabel{0});
            std::fill(line + run.x0, line + run.x1, label);
            x = run.x1;
        }
        if (!incremental)
            std::fill(line + x, line + X, IsolationLabel{0});
        else
        {
            const Run* old = s.previousRuns.data();
            ClearUncovered(line, old + s.previousRowStart[static_cast<std::size_t>(row)],
                           old + s.previousRowStart[static_cast<std::size_t>(row) + 1], s.runs.data() + first,
                           s.runs.data() + end);
        }
    }
    s.writtenTo = labeling.data();
    s.writtenCells = labeling.Length();
    s.writtenLength = length;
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
    // Runs on the main thread over every cell, and almost every label is 0 or 1: four labels are tested at
    // once for a bit above the lowest.
    static_assert(sizeof(IsolationLabel) == 4);
    constexpr std::uint64_t kAboveOne = 0xFFFFFFFEFFFFFFFEull;
    const std::size_t n = std::min(voxels.size(), data.size());
    const IsolationLabel* labels = data.data();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4)
    {
        std::uint64_t w[2];
        std::memcpy(w, labels + i, sizeof(w));
        if (((w[0] | w[1]) & kAboveOne) == 0) continue;
        for (std::size_t j = i; j < i + 4; ++j)
            if (labels[j] > 1) voxels[j] = Voxel::emptyVoxel();
    }
    for (; i < n; ++i)
        if (labels[i] > 1) voxels[i] = Voxel::emptyVoxel();
}
} // namespace Shardwork
