/*
 * Turns the cells carved out of a grid into fragments, as one box, as a number of balls or as
 * single voxels. The box and ball jobs wrap the selection in Remaining, so a cell goes to one
 * fragment at most, and write through AppendBox. Each of their fragments adds two entries to
 * outputLengths, the box's first corner and its exclusive end, and the box's cells to
 * outputFragments, so a reader finds a fragment's cells by adding up the volumes before it. The
 * jobs consume removedVoxels as they run.
 */
#include "voxel_objects/destruction/FragmenterJobs.h"

#include "voxel_objects/destruction/XorShift.h"

#include <algorithm>
#include <cmath>

namespace Shardwork
{
namespace
{
using engine::Vector3Int;

// Inverse of Index. In a 4x3x2 grid a layer has 12 cells, so index 17 gives x = 17 % 4 = 1, y = 5
// / 4 = 1 and z = 17 / 12 = 1.
Vector3Int Coordinates(int pIndex, Vector3Int pSize)
{
    const int layer = pSize.x * pSize.y;
    return {pIndex % pSize.x, (pIndex % layer) / pSize.x, pIndex / layer};
}

int Index(Vector3Int pCell, Vector3Int pSize)
{
    return pCell.x + pSize.x * (pCell.y + pSize.y * pCell.z);
}

/// The remaining selection with constant-time membership: removal swaps the last entry into the gap, and
/// the position table follows every move. The table is left all -1 again when the set ends.
class Remaining
{
public:
    // pPositions needs an entry for each grid cell, all -1 on entry: any other value makes a cell
    // look like a repeat and drops it.
    Remaining(engine::NativeList<int>& pList, engine::NativeArray<int>& pPositions, const Voxel* pCells)
        : mList(pList), mPositions(pPositions.data())
    {
        // Inactive and repeated indices drop out, walking from the end.
        for (int i = mList.Length() - 1; i >= 0; --i)
        {
            const int cell = mList[i];
            // Going backwards means that the entry swapped into the gap has already been checked
            // and recorded, so it needs no second visit.
            if (pCells[cell].active == 0 || mPositions[cell] != -1)
            {
                MoveLastInto(i);
                continue;
            }
            mPositions[cell] = i;
        }
    }
    // Taken cells were reset by Take, so resetting those still listed restores the whole table
    // without a pass over the grid.
    ~Remaining()
    {
        for (int i = 0; i < mList.Length(); ++i)
            mPositions[mList[i]] = -1;
    }
    Remaining(const Remaining&) = delete;
    Remaining& operator=(const Remaining&) = delete;

    int size() const { return mList.Length(); }
    bool empty() const { return mList.Length() == 0; }
    int operator[](int pAt) const { return mList[pAt]; }

    /// Removes the cell when it is selected and answers whether it was.
    bool Take(int pCell)
    {
        const int at = mPositions[pCell];
        if (at < 0) return false;
        // Cleared before the move, so that a second Take of the same cell answers false.
        mPositions[pCell] = -1;
        MoveLastInto(at);
        return true;
    }

private:
    void MoveLastInto(int pAt)
    {
        const int last = mList.Length() - 1;
        if (pAt != last)
        {
            const int moved = mList[last];
            mList[pAt] = moved;
            // The table has to follow the moved entry, or a later Take of that cell would remove
            // the wrong one.
            if (mPositions[moved] == last) mPositions[moved] = pAt;
        }
        mList.RemoveAtSwapBack(last);
    }

    engine::NativeList<int>& mList;
    int* mPositions;
};

/// Appends the box [pMin, pMax) of cells, taking the selected ones and leaving the rest empty; pInside
/// says which box cells may belong to the fragment at all.
template <typename TInside>
void AppendBox(Remaining& pRemaining, const Voxel* pCells, Vector3Int pSize, Vector3Int pMin, Vector3Int pMax,
               engine::NativeList<Voxel>& pOut, TInside pInside)
{
    // x runs fastest, then y, then z, the same order as Index, so the appended cells form a dense
    // grid of the box's own size. Cells that don't qualify are added as empty ones to keep that
    // layout.
    for (int z = pMin.z; z < pMax.z; ++z)
        for (int y = pMin.y; y < pMax.y; ++y)
            for (int x = pMin.x; x < pMax.x; ++x)
            {
                const Vector3Int p(x, y, z);
                const bool inGrid = x >= 0 && y >= 0 && z >= 0 && x < pSize.x && y < pSize.y && z < pSize.z;
                if (inGrid && pInside(p))
                {
                    const int cell = Index(p, pSize);
                    // Take also withholds active cells that were not selected or already went to
                    // an earlier fragment.
                    pOut.Add(pRemaining.Take(cell) ? pCells[cell] : Voxel::emptyVoxel());
                }
                else
                    pOut.Add(Voxel::emptyVoxel());
            }
}
} // namespace

// Estimates the number of balls as the covered share of the cells divided by the mean of the two
// sphere limits. With cover 0.5, 100 cells and limits 2 and 6 that is 50 / 4 = 12.5, cut to 12.
int SphereFragmentBudget(float pFragmentCover, int pCount, int pSphereMin, int pSphereMax)
{
    const float average = (static_cast<float>(pSphereMin) + static_cast<float>(pSphereMax)) * 0.5f;
    // Written as a negated comparison so that NaN also ends in 0, as in the budget test below.
    if (!(average > 0.0f)) return 0;
    const float budget = pFragmentCover * static_cast<float>(pCount) / average;
    if (!(budget >= 1.0f)) return 0;
    // 2147483520 is the largest float below 2^31. Converting anything larger to int would be
    // undefined, so the result is capped first.
    return budget >= 2147483520.0f ? 2147483647 : static_cast<int>(budget);
}

// A NaN cover counts as full cover. Under the default rounding mode halves go to the even number:
// cover 0.5 gives 2 of 5 cells, but 4 of 7.
int VoxelFragmentCount(float pCover, int pCount)
{
    const float cover = std::isnan(pCover) ? 1.0f : std::clamp(pCover, 0.0f, 1.0f);
    return static_cast<int>(std::nearbyint(cover * static_cast<float>(pCount)));
}

void SingleFragmenterJob::Execute()
{
    outputFragments.Clear();
    outputLengths.Clear();
    const Voxel* cells = voxels.data();
    Remaining remaining(removedVoxels, positions, cells);
    if (remaining.empty()) return;

    // Both corners start beyond the grid on the wrong side, so the first cell sets all six limits.
    Vector3Int min(indexLength.x, indexLength.y, indexLength.z);
    Vector3Int max(-1, -1, -1);
    for (int i = 0; i < remaining.size(); ++i)
    {
        const Vector3Int c = Coordinates(remaining[i], indexLength);
        min = Vector3Int(std::min(min.x, c.x), std::min(min.y, c.y), std::min(min.z, c.z));
        max = Vector3Int(std::max(max.x, c.x), std::max(max.y, c.y), std::max(max.z, c.z));
    }
    // The end is exclusive: cells (1, 2, 0) and (3, 2, 1) give min (1, 2, 0) and end (4, 3, 2), a
    // box of 3 * 1 * 2 = 6 cells with two filled.
    const Vector3Int end = max + Vector3Int::one();
    outputLengths.Add(min);
    outputLengths.Add(end);
    AppendBox(remaining, cells, indexLength, min, end, outputFragments, [](Vector3Int) { return true; });
}

// Cuts balls around randomly picked remaining cells until the budget or the selection runs out.
// Cells no ball reached stay in removedVoxels. A budget below 1 leaves both outputs empty.
void SphereFragmenterJob::Execute()
{
    outputFragments.Clear();
    outputLengths.Clear();
    const Voxel* cells = voxels.data();
    Remaining remaining(removedVoxels, positions, cells);
    if (remaining.empty()) return;

    int budget = SphereFragmentBudget(fragmentCover, remaining.size(), sphereMin, sphereMax);
    if (budget < 1) return;
    const int spread = std::max(0, sphereMax - sphereMin);
    std::uint32_t s = xorshift::Step(seed);
    while (true)
    {
        const std::uint32_t t = xorshift::Step(s);
        const Vector3Int c = Coordinates(remaining[xorshift::Pick(remaining.size(), s)], indexLength);
        // A radius of 0 is valid and gives a box of one cell.
        const int r = std::max(0, sphereMin + xorshift::Pick(spread, t));
        // A whole ball of radius r around the picked cell, its box cut to the grid.
        const Vector3Int min(std::max(0, c.x - r), std::max(0, c.y - r), std::max(0, c.z - r));
        // At (0, 5, 5) in a 10x10x10 grid, radius 1 gives min (0, 4, 4) and end (2, 7, 7): 18
        // cells are appended, of which 6 lie within the ball.
        const Vector3Int end(std::min(indexLength.x, c.x + r + 1), std::min(indexLength.y, c.y + r + 1),
                             std::min(indexLength.z, c.z + r + 1));
        outputLengths.Add(min);
        outputLengths.Add(end);
        const long long radiusSqr = static_cast<long long>(r) * r;
        AppendBox(remaining, cells, indexLength, min, end, outputFragments,
                  [c, radiusSqr](Vector3Int p)
                  {
                      const long long dx = p.x - c.x, dy = p.y - c.y, dz = p.z - c.z;
                      return dx * dx + dy * dy + dz * dz <= radiusSqr;
                  });
        // The picked cell lies at distance 0 from its own centre, so each pass takes at least one
        // cell and no fragment is empty. Testing for an empty selection here protects the next
        // Pick.
        if (budget < 2 || remaining.empty()) break;
        --budget;
        s = xorshift::Step(t);
    }
}

void VoxelFragmenterJob::Execute()
{
    outputVoxels.Clear();
    const Voxel* cells = voxels.data();
    // Inactive cells must go before the count is taken, or they would raise the number of
    // fragments.
    for (int i = removedVoxels.Length() - 1; i >= 0; --i)
        if (cells[removedVoxels[i]].active == 0) removedVoxels.RemoveAtSwapBack(i);
    if (removedVoxels.Length() == 0) return;

    cover = std::isnan(cover) ? 1.0f : std::clamp(cover, 0.0f, 1.0f);
    const int count = VoxelFragmentCount(cover, removedVoxels.Length());
    std::uint32_t s = xorshift::Step(seed);
    for (int n = 0; n < count && removedVoxels.Length() > 0; ++n)
    {
        const int at = xorshift::Pick(removedVoxels.Length(), s);
        outputVoxels.Add(Coordinates(removedVoxels[at], indexLength));
        // Removing the drawn entry keeps it from being drawn again; the last entry fills its
        // place, as order does not matter to a random pick.
        removedVoxels.RemoveAtSwapBack(at);
        s = xorshift::Step(s);
    }
}
} // namespace Shardwork
