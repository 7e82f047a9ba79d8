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
    // Runs stacked in a wall mostly hang from the same root already.
    if (pParent[static_cast<std::size_t>(pA)] == pParent[static_cast<std::size_t>(pB)]) return;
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

/// Appends the runs of active cells of one row from its occupancy words: empty and full words cost no search.
void ScanRow(const std::uint64_t* pWords, int pWordCount, int pX, std::vector<CCL_Job::Run>& pRuns)
{
    int open = -1; // start of a run that reaches the end of the word before
    for (int k = 0; k < pWordCount; ++k)
    {
        const std::uint64_t bits = pWords[k];
        const int base = k * 64;
        if (bits == 0)
        {
            if (open >= 0) pRuns.push_back({open, base});
            open = -1;
            continue;
        }
        if (bits == ~std::uint64_t{0})
        {
            if (open < 0) open = base;
            continue;
        }
        int pos = 0;
        while (pos < 64)
        {
            if (open < 0)
            {
                const std::uint64_t rest = bits >> pos;
                if (rest == 0) break;
                pos += std::countr_zero(rest);
                open = base + pos;
            }
            pos += std::countr_zero(~bits >> pos);
            if (pos >= 64) break; // the run goes on into the next word
            pRuns.push_back({open, base + pos});
            open = -1;
        }
    }
    // Bits past the row's end are 0, so only a row of whole words ends a run here.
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
    const int wordsPerRow = (X + 63) / 64;
    std::swap(s.runs, s.previousRuns);
    std::swap(s.rowStart, s.previousRowStart);
    std::swap(s.runLabel, s.previousRunLabel);
    s.writtenTo = nullptr;
    s.runs.clear();
    s.rowStart.assign(static_cast<std::size_t>(rows) + 1, 0);
    const std::uint64_t* words = occupancy.data();

    // Runs of active cells, row by row in index order.
    for (int row = 0; row < rows; ++row)
    {
        s.rowStart[static_cast<std::size_t>(row)] = static_cast<int>(s.runs.size());
        ScanRow(words + static_cast<std::size_t>(row) * static_cast<std::size_t>(wordsPerRow), wordsPerRow, X, s.runs);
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
    {
        // Only the rows of the origin face are looked at for the y and z faces.
        auto anchorRow = [&](int pRow, auto pTouches)
        {
            for (int r = s.rowStart[static_cast<std::size_t>(pRow)]; r < s.rowStart[static_cast<std::size_t>(pRow) + 1]; ++r)
                if (pTouches(s.runs[static_cast<std::size_t>(r)]))
                    s.rootLabel[static_cast<std::size_t>(Find(s.parent, r))] = 1;
        };
        auto any = [](const Run&) { return true; };
        switch (originType)
        {
        case IsolationOrigin::YNeg:
        case IsolationOrigin::YPos:
            if (Y > 0)
                for (int z = 0; z < Z; ++z)
                    anchorRow((originType == IsolationOrigin::YNeg ? 0 : Y - 1) + Y * z, any);
            break;
        case IsolationOrigin::ZNeg:
        case IsolationOrigin::ZPos:
            if (Z > 0)
                for (int y = 0; y < Y; ++y)
                    anchorRow(y + Y * (originType == IsolationOrigin::ZNeg ? 0 : Z - 1), any);
            break;
        case IsolationOrigin::XNeg:
        case IsolationOrigin::XPos:
            for (int row = 0; row < rows; ++row)
                anchorRow(row, [&](const Run& pRun)
                          { return originType == IsolationOrigin::XNeg ? pRun.x0 == 0 : pRun.x1 == X; });
            break;
        case IsolationOrigin::None: break;
        }
    }

    // Loose components are numbered from 2 in the order of their first run, which is the order of their
    // first cell; the labels are written row by row.
    IsolationLabel next = 2;
    IsolationLabel* out = labeling.data();
    s.runLabel.resize(static_cast<std::size_t>(runCount));
    for (int row = 0; row < rows; ++row)
    {
        IsolationLabel* line = out + static_cast<std::size_t>(row) * static_cast<std::size_t>(X);
        const int first = s.rowStart[static_cast<std::size_t>(row)];
        const int end = s.rowStart[static_cast<std::size_t>(row) + 1];
        int x = 0;
        // Incrementally, a run the pass before wrote with the same extent and label is in the output already.
        int old = incremental ? s.previousRowStart[static_cast<std::size_t>(row)] : 0;
        const int oldEnd = incremental ? s.previousRowStart[static_cast<std::size_t>(row) + 1] : 0;
        for (int r = first; r < end; ++r)
        {
            const Run& run = s.runs[static_cast<std::size_t>(r)];
            IsolationLabel& label = s.rootLabel[static_cast<std::size_t>(Find(s.parent, r))];
            if (label == kUnset) label = next++;
            s.runLabel[static_cast<std::size_t>(r)] = label;
            if (!incremental) std::fill(line + x, line + run.x0, IsolationLabel{0});
            x = run.x1;
            while (old < oldEnd && s.previousRuns[static_cast<std::size_t>(old)].x0 < run.x0)
                ++old;
            if (old < oldEnd && s.previousRuns[static_cast<std::size_t>(old)].x0 == run.x0 &&
                s.previousRuns[static_cast<std::size_t>(old)].x1 == run.x1 &&
                s.previousRunLabel[static_cast<std::size_t>(old)] == label)
                continue;
            std::fill(line + run.x0, line + run.x1, label);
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


void VoxelOccupancy::Build(const VoxelData& pData)
{
    length = pData.length;
    wordsPerRow = (length.x + 63) / 64;
    const int rows = length.y * length.z;
    words.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(wordsPerRow));
    const Voxel* cells = pData.voxels.data();
    std::uint64_t* out = words.data();
    for (int row = 0; row < rows; ++row)
    {
        const Voxel* line = cells + static_cast<std::size_t>(row) * static_cast<std::size_t>(length.x);
        for (int base = 0; base < length.x; base += 64)
            *out++ = ActiveBits(line + base, std::min(64, length.x - base));
    }
}

CCL_Isolator::CCL_Isolator(IsolationOrigin pOrigin, const VoxelData& pData) : labelingNative(pData.cellCount())
{
    cclJob.length = pData.length;
    cclJob.labeling = labelingNative;
    cclJob.originType = pOrigin;
    cclJob.scratch = &mScratch;
}

void CCL_Isolator::Begin(const VoxelData& pData)
{
    if (dataDisposed) return;
    CompleteQuietly(handle);
    mPass.Build(pData);
    Schedule(pData);
}

void CCL_Isolator::BeginTracked(const VoxelData& pData)
{
    if (dataDisposed) return;
    CompleteQuietly(handle);
    if (!mTrackedValid || mTracked.length != pData.length)
    {
        mTracked.Build(pData);
        mTrackedValid = true;
    }
    // The job gets its own copy: the owner's edits while it runs go to the tracked bits only.
    mPass.length = mTracked.length;
    mPass.wordsPerRow = mTracked.wordsPerRow;
    mPass.words.assign(mTracked.words.begin(), mTracked.words.end());
    Schedule(pData);
}

void CCL_Isolator::Schedule(const VoxelData& pData)
{
    // A grid of another size than the one the isolator was made for gets a label buffer of its own size.
    if (pData.cellCount() != labelingNative.Length())
    {
        labelingNative.Dispose();
        labelingNative = engine::NativeArray<IsolationLabel>(pData.cellCount());
        cclJob.labeling = labelingNative;
    }
    cclJob.length = pData.length;
    cclJob.occupancy = mPass.words;
    handle = engine::jobs::Schedule(cclJob);
}

void CCL_Isolator::EmptyCells(std::span<const int> pIndices)
{
    if (!mTrackedValid) return;
    const int cells = mTracked.cellCount();
    for (int index : pIndices)
        if (index >= 0 && index < cells) mTracked.Clear(index);
}

int CCL_Isolator::TrackedActiveCount(const VoxelData& pData) const
{
    if (!mTrackedValid || mTracked.length != pData.length) return -1;
    int count = 0;
    for (const std::uint64_t word : mTracked.words)
        count += std::popcount(word);
    return count;
}

void CCL_Isolator::EmptyLooseCells(std::span<Voxel> pCells)
{
    handle.Complete();
    if (dataDisposed) return;
    const CCL_Job::Scratch& s = mScratch;
    const engine::Vector3Int length = cclJob.length;
    if (pCells.size() != static_cast<std::size_t>(length.x) * length.y * length.z) return;
    const bool tracked = mTrackedValid && mTracked.length == length;
    const int rows = length.y * length.z;
    if (s.rowStart.size() != static_cast<std::size_t>(rows) + 1) return;
    for (int row = 0; row < rows; ++row)
        for (int r = s.rowStart[static_cast<std::size_t>(row)]; r < s.rowStart[static_cast<std::size_t>(row) + 1]; ++r)
        {
            if (s.runLabel[static_cast<std::size_t>(r)] <= 1) continue;
            const CCL_Job::Run& run = s.runs[static_cast<std::size_t>(r)];
            const int first = row * length.x;
            std::fill(pCells.begin() + first + run.x0, pCells.begin() + first + run.x1, Voxel::emptyVoxel());
            if (tracked)
                for (int x = run.x0; x < run.x1; ++x)
                    mTracked.Clear(first + x);
        }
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
    labelingNative.Dispose();
    mScratch = {};
    mTracked = {};
    mPass = {};
    mTrackedValid = false;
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
