/*
 * Checks how voxels are broken out of a grid, from picking the cells to building the pieces.
 * VoxelDestructor turns a shape into flat cell indices; a fragmenter takes such indices in
 * StartFragmenting and hands back its result in CreateFragments, as small grids, as positions, or
 * both. Most tests follow that path on small grids whose results can be counted by hand. Two of
 * them run a job's Execute directly with a seed of 0, which makes the random picks predictable,
 * and the arithmetic helpers are checked on their own.
 */
#include "VoxelTestGrids.h"

#include "voxel_objects/destruction/Fragmenters.h"
#include "voxel_objects/destruction/VoxelDestructor.h"
#include "voxel_objects/destruction/XorShift.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace Shardwork;
using engine::Vector3;
using engine::Vector3Int;

namespace
{
// Runs one request on a new destructor and copies the picked flat indices out, so the result
// outlives the destructor.
std::vector<int> Select(Vector3Int pSize, const DestructionData& pData)
{
    VoxelDestructor destructor(pSize);
    destructor.Prepare(pData);
    return destructor.GetData().ToVector();
}

// Turns flat indices back into cell coordinates by flooring each cell's centre. Only the x and y
// sizes are needed, as z is the slowest axis of the index.
std::vector<Vector3Int> Cells(const std::vector<int>& pIndices, Vector3Int pSize)
{
    std::vector<Vector3Int> cells;
    for (int i : pIndices)
        cells.push_back(Vector3Int::FloorToInt(CellCentre(i, {pSize.x, pSize.y})));
    return cells;
}

// Selects the whole grid, empty cells included, in ascending order.
std::vector<int> AllIndices(const VoxelData& pGrid)
{
    std::vector<int> all(static_cast<std::size_t>(pGrid.cellCount()));
    for (int i = 0; i < pGrid.cellCount(); ++i)
        all[static_cast<std::size_t>(i)] = i;
    return all;
}

int ActiveCells(const std::vector<std::unique_ptr<VoxelData>>& pGrids)
{
    int count = 0;
    for (const auto& g : pGrids)
        count += g->GetActiveVoxelCount();
    return count;
}
} // namespace

TEST(DestructionShapes, SelectCellsWithinTheirShape)
{
    const Vector3Int size(12, 5, 5);
    // Expected counts: a sphere of range 1 is the centre and its 6 face neighbours, 7 cells. A
    // cube of half extent 1 is 3^3 = 27, and 2^3 = 8 when centred on a corner, as the rest lies
    // outside the grid. The line covers x 0 to 10 with 5 cells per slice plus the tip at x = 11,
    // so 56; the tip at x = -1 is cut off. A line of no length is a sphere again, and an unknown
    // shape picks nothing.
    const struct
    {
        const char* name;
        DestructionData data;
        std::size_t cells;
    } cases[] = {
        {"sphere range 1", {DestructionType::Sphere, {2, 2, 2}, {}, 1.0f}, 7},
        {"cube half extent 1", {DestructionType::Cube, {2, 2, 2}, {}, 1.0f}, 27},
        {"cube at a corner", {DestructionType::Cube, {0, 0, 0}, {}, 1.0f}, 8},
        {"line along x", {DestructionType::Line, {0, 2, 2}, {10, 2, 2}, 1.0f}, 11 * 5 + 1},
        {"line of no length", {DestructionType::Line, {3, 2, 2}, {3, 2, 2}, 1.0f}, 7},
        {"unknown shape", {static_cast<DestructionType>(7), {2, 2, 2}, {}, 3.0f}, 0},
    };
    for (const auto& c : cases)
    {
        const std::vector<int> picked = Select(size, c.data);
        EXPECT_EQ(picked.size(), c.cells) << c.name;
        // Indices come out ascending whatever the shape.
        EXPECT_TRUE(std::is_sorted(picked.begin(), picked.end())) << c.name;
    }
    // The capsule: the disc of y^2 + z^2 <= 1 around every x of the segment, and the caps' tips past its
    // ends.
    for (const Vector3Int& cell : Cells(Select(size, cases[3].data), size))
    {
        const int dy = cell.y - 2, dz = cell.z - 2;
        const bool tip = (cell.x == 11 || cell.x == -1) && dy == 0 && dz == 0;
        EXPECT_TRUE((cell.x <= 10 && dy * dy + dz * dz <= 1) || tip)
            << cell.x << "," << cell.y << "," << cell.z;
    }
}

// A second Prepare replaces the first result instead of adding to it: 27 cells, then 7, not 34.
// After Dispose a request must still leave the destructor reporting finished.
TEST(DestructionShapes, OneDestructorServesRequestAfterRequest)
{
    VoxelDestructor destructor({6, 6, 6});
    destructor.Prepare({DestructionType::Cube, {2, 2, 2}, {}, 1.0f});
    EXPECT_EQ(destructor.GetData().Length(), 27);
    destructor.Prepare({DestructionType::Sphere, {2, 2, 2}, {}, 1.0f});
    EXPECT_EQ(destructor.GetData().Length(), 7);
    destructor.Dispose();
    destructor.Prepare({DestructionType::Sphere, {2, 2, 2}, {}, 1.0f});
    EXPECT_TRUE(destructor.isFinished());
}

TEST(Xorshift, StepsAndPicksAreFixed)
{
    // From 1, shifting left by 13, right by 17 and left by 5 gives 8193, 8193 and 270369. Zero has
    // no bits to shift, so it stays zero for good; the job tests below build on that.
    EXPECT_EQ(xorshift::Step(1), 270369u);
    EXPECT_EQ(xorshift::Step(0), 0u);
    std::uint32_t s = 2463534242u;
    for (int i = 0; i < 3; ++i)
        s = xorshift::Step(s);
    EXPECT_EQ(s, xorshift::Step(xorshift::Step(xorshift::Step(2463534242u))));
    // Pick scales the seed over the range rather than taking a remainder: the largest seed gives
    // the last index, 9 of 10, and half the seed range gives 2 of 4, where a remainder would give
    // 5 and 0.
    EXPECT_EQ(xorshift::Pick(10, 0), 0);
    EXPECT_EQ(xorshift::Pick(10, 0xFFFFFFFFu), 9);
    EXPECT_EQ(xorshift::Pick(4, 0x80000000u), 2);
}

TEST(Fragmenting, BudgetsAndCountsFollowTheCover)
{
    // The rows fit cover * cells / 7.5, the mean of the radii 5 and 10, rounded down: 0.5 * 75 /
    // 7.5 = 5, while 14 cells give 0.93 and so 0.
    const struct
    {
        float cover;
        int cells;
        int budget;
    } budgets[] = {{0.5f, 75, 5}, {0.5f, 14, 0}, {0.5f, 15, 1}, {0.0f, 1000, 0}, {1.0f, 30, 4}};
    for (const auto& b : budgets)
        EXPECT_EQ(SphereFragmentBudget(b.cover, b.cells, 5, 10), b.budget) << b.cells;
    // Radii of 0 would make the mean 0, so this case has to answer 0 instead of dividing by it.
    EXPECT_EQ(SphereFragmentBudget(0.5f, 100, 0, 0), 0);

    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 4.5 gives 4. A cover above
    // 1 is held to all the cells, a negative one to none, and NaN counts as full cover.
    const struct
    {
        float cover;
        int cells;
        int picked;
    } counts[] = {{0.5f, 5, 2}, {0.5f, 7, 4},  {0.5f, 9, 4},
                  {2.0f, 5, 5}, {-1.0f, 5, 0}, {std::nanf(""), 5, 5}};
    for (const auto& c : counts)
        EXPECT_EQ(VoxelFragmentCount(c.cover, c.cells), c.picked) << c.cover << " " << c.cells;
}

TEST(Fragmenting, SingleFragmentSpansEveryRemovedCell)
{
    // Two clusters far apart, and one selected cell that is empty.
    const auto grid = voxeltest::Grid(
        {10, 4, 4}, [](int x, int y, int z)
        { return Voxel(static_cast<std::uint8_t>(x % 3), (x < 2 || x > 7) && y < 2 && z == 1); });
    std::vector<int> selected;
    for (int x : {0, 1, 8, 9})
        for (int y : {0, 1})
            selected.push_back(VoxelData::To1D(x, y, 1, grid->length));
    selected.push_back(VoxelData::To1D(5, 3, 3, grid->length));

    SingleFragmenter fragmenter(*grid);
    fragmenter.StartFragmenting(*grid, selected, {});
    std::vector<Vector3> positions;
    const auto fragments = fragmenter.CreateFragments(*grid, positions);
    ASSERT_EQ(fragments.size(), 1u);
    // The box runs from (0, 0, 1) to (9, 1, 1). The empty cell at (5, 3, 3) must not widen it, or
    // y and z would grow to 4 and 3.
    EXPECT_EQ(fragments[0]->length, Vector3Int(10, 2, 1));
    EXPECT_EQ(positions, std::vector<Vector3>{Vector3(0, 0, 1)});
    EXPECT_EQ(fragments[0]->GetActiveVoxelCount(), 8);
    // Index 5 is x = 5 in the gap between the clusters, inside the box but empty. Index 9 is x =
    // 9, whose colour is 9 % 3 = 0.
    EXPECT_FALSE(fragments[0]->voxels[5].active);
    EXPECT_EQ(fragments[0]->voxels[9], Voxel(0, 1));
    EXPECT_EQ(fragments[0]->palette.ToVector(), grid->palette.ToVector());

    // Nothing active selected: no fragment.
    fragmenter.StartFragmenting(*grid, std::vector<int>{VoxelData::To1D(5, 3, 3, grid->length)}, {});
    EXPECT_TRUE(fragmenter.CreateFragments(*grid, positions).empty());
    // The list still held the first run's position, so CreateFragments has to clear it even when
    // it makes no fragment.
    EXPECT_TRUE(positions.empty());
}

TEST(Fragmenting, SphereFragmentsAreWholeBallsOfSelectedCells)
{
    const auto grid = voxeltest::Solid({20, 20, 20});
    const std::vector<int> selected = AllIndices(*grid);
    SphereFragmenterJob job;
    job.removedVoxels = engine::NativeList<int>(0);
    job.removedVoxels.AddRange(selected);
    job.voxels = grid->voxels;
    job.outputFragments = engine::NativeList<Voxel>(0);
    job.outputLengths = engine::NativeList<Vector3Int>(0);
    // The table has one entry per grid cell and is handed over filled with -1; the job must put it
    // back that way, which the last loop checks.
    job.positions = engine::NativeArray<int>(grid->cellCount());
    for (int& p : job.positions)
        p = -1;
    job.indexLength = grid->length;
    job.sphereMin = job.sphereMax = 3;
    job.fragmentCover = 0.01f;
    job.seed = 0; // every pick takes the first remaining cell, every radius is the minimum
    job.Execute();

    // Each fragment writes two entries, its lowest corner and then its size. The budget is 8000 *
    // 0.01 / 3 = 26.7, so 26 fragments and 52 entries.
    ASSERT_EQ(job.outputLengths.Length(), 2 * SphereFragmentBudget(0.01f, 8000, 3, 3));
    // The first fragment: the ball of radius 3 around cell 0, cut to the grid, so one octant of 4^3 cells.
    EXPECT_EQ(job.outputLengths[0], Vector3Int(0, 0, 0));
    EXPECT_EQ(job.outputLengths[1], Vector3Int(4, 4, 4));
    int inBall = 0;
    for (int i = 0; i < 64; ++i)
    {
        // Splits the flat index with x fastest: i = 21 is (1, 1, 1), inside the ball at 3 <= 9,
        // and i = 63 is (3, 3, 3), outside at 27.
        const int x = i % 4, y = (i / 4) % 4, z = i / 16;
        const bool inside = x * x + y * y + z * z <= 9;
        EXPECT_EQ(job.outputFragments[i].active != 0, inside) << x << "," << y << "," << z;
        inBall += inside;
    }
    // 29 of the 64 cells lie within a squared distance of 9, but only 8 within 3, so the bound
    // tells a squared radius from a plain one.
    EXPECT_GT(inBall, 20); // far more than the cells with x^2 + y^2 + z^2 <= 3
    for (int& p : job.positions)
        EXPECT_EQ(p, -1) << "the position table is left clean";
}

TEST(Fragmenting, SphereFragmenterIsDeterministicForOneSeedAndTakesEachCellOnce)
{
    const auto grid =
        voxeltest::Grid({24, 24, 24}, [](int x, int y, int z)
                        { return Voxel(static_cast<std::uint8_t>((x + y) % 4), (x + y + z) % 5 != 0); });
    // A range of 9 around 12 spans 3 to 21, so the grid's edges do not cut the ball.
    const std::vector<int> selected = Select(grid->length, {DestructionType::Sphere, {12, 12, 12}, {}, 9.0f});
    std::vector<std::vector<Vector3>> runs;
    for (int run = 0; run < 2; ++run)
    {
        // Seeded before the fragmenter is built, so both runs draw the same numbers from the
        // start.
        engine::Random::InitState(42);
        SphereFragmenter fragmenter(*grid);
        fragmenter.StartFragmenting(*grid, selected, SphereFragmenterData{2, 5, 0.8f});
        std::vector<Vector3> positions;
        const auto fragments = fragmenter.CreateFragments(*grid, positions);
        ASSERT_FALSE(fragments.empty());
        int selectedActive = 0;
        for (int i : selected)
            selectedActive += grid->voxels[i].active;
        // Cells handed to two fragments would be counted twice here and could push the sum past
        // the selection.
        EXPECT_LE(ActiveCells(fragments), selectedActive);
        EXPECT_LE(static_cast<int>(fragments.size()), SphereFragmentBudget(0.8f, selectedActive, 2, 5));
        for (const auto& f : fragments)
            EXPECT_EQ(f->palette.Length(), 4);
        runs.push_back(positions);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(Fragmenting, VoxelFragmenterPicksAShareOfTheActiveCells)
{
    // Cells 0 to 6 are active and 7 to 9 empty. The share is taken of the active ones: all ten
    // selected still give 7 * 0.5 = 3.5, rounded to 4, and {8, 9} gives none.
    const auto grid = voxeltest::Grid({10, 1, 1}, [](int x, int, int) { return Voxel(0, x < 7); });
    VoxelFragmenter fragmenter(*grid);
    EXPECT_TRUE(fragmenter.UseVoxelFragments());
    const struct
    {
        std::vector<int> selected;
        std::size_t picked;
    } cases[] = {
        {{0, 1, 2, 3, 4}, 2}, {{0, 1, 2, 3, 4, 5, 6}, 4}, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 4}, {{8, 9}, 0}};
    for (const auto& c : cases)
    {
        fragmenter.StartFragmenting(*grid, c.selected, VoxelFragmenterData{0.5f});
        std::vector<Vector3> positions;
        // This fragmenter builds no grids; its whole result is the positions, one per picked cell.
        EXPECT_TRUE(fragmenter.CreateFragments(*grid, positions).empty());
        ASSERT_EQ(positions.size(), c.picked);
        std::set<float> distinct;
        for (const Vector3& p : positions)
        {
            EXPECT_LT(p.x, 7.0f);
            distinct.insert(p.x);
        }
        EXPECT_EQ(distinct.size(), c.picked);
    }

    // A seed of 0 stays 0: every pick takes the first remaining entry.
    VoxelFragmenterJob job{
        engine::NativeList<int>(0), grid->voxels, engine::NativeList<Vector3Int>(0), 0, 0.5f, grid->length};
    job.removedVoxels.AddRange(std::vector<int>{4, 2, 6, 0});
    job.Execute();
    ASSERT_EQ(job.outputVoxels.Length(), 2);
    // Cell 4 is first in the list though not the lowest, so picks follow the list's order.
    EXPECT_EQ(job.outputVoxels[0], Vector3Int(4, 0, 0));
}

// Each fragmenter accepts only its own settings type, and the sphere one also refuses empty
// settings. A refused start must leave nothing pending, so both still report finished.
TEST(Fragmenting, WrongSettingsKindIsRefused)
{
    const auto grid = voxeltest::Solid({4, 4, 4});
    const std::vector<int> all = AllIndices(*grid);
    SphereFragmenter sphere(*grid);
    VoxelFragmenter voxels(*grid);
    EXPECT_THROW(sphere.StartFragmenting(*grid, all, {}), std::logic_error);
    EXPECT_THROW(sphere.StartFragmenting(*grid, all, VoxelFragmenterData{}), std::logic_error);
    EXPECT_THROW(voxels.StartFragmenting(*grid, all, SphereFragmenterData{}), std::logic_error);
    EXPECT_TRUE(sphere.IsFinished());
    EXPECT_TRUE(voxels.IsFinished());
}

TEST(Fragmenting, FragmentersCopyTheirInputSoTheGridMayChangeAtOnce)
{
    auto grid = voxeltest::Solid({8, 8, 8});
    const std::vector<int> all = AllIndices(*grid);
    SingleFragmenter fragmenter(*grid);
    fragmenter.StartFragmenting(*grid, all, {});
    // Emptying the grid between start and collection would lose cells if the fragmenter still read
    // it; all 8^3 = 512 must survive.
    for (Voxel& v : grid->voxels)
        v = Voxel();
    std::vector<Vector3> positions;
    const auto fragments = fragmenter.CreateFragments(*grid, positions);
    ASSERT_EQ(fragments.size(), 1u);
    EXPECT_EQ(fragments[0]->GetActiveVoxelCount(), 512);
}
