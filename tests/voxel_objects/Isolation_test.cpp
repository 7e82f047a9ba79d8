#include "VoxelTestGrids.h"

#include "voxel_objects/isolation/CCL_Isolator.h"
#include "voxel_objects/isolation/IsolationProcessor.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>
#include <vector>

using namespace Shardwork;
using voxeltest::Grid;

namespace
{
std::vector<IsolationLabel> Label(const VoxelData& pGrid, IsolationOrigin pOrigin)
{
    CCL_Isolator isolator(pOrigin, pGrid);
    isolator.Begin(pGrid);
    const std::span<const IsolationLabel> labels = isolator.GetResults();
    return {labels.begin(), labels.end()};
}

/// Reference: plain union-find over cells with all six face neighbours, anchored on the origin face.
std::vector<IsolationLabel> ReferenceLabels(const VoxelData& pGrid, IsolationOrigin pOrigin)
{
    const engine::Vector3Int s = pGrid.length;
    const int n = pGrid.cellCount();
    std::vector<int> parent(static_cast<std::size_t>(n));
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](int a)
    {
        while (parent[static_cast<std::size_t>(a)] != a)
            a = parent[static_cast<std::size_t>(a)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(a)])];
        return a;
    };
    auto active = [&](int x, int y, int z) { return pGrid.voxels[VoxelData::To1D(x, y, z, s)].active != 0; };
    for (int z = 0; z < s.z; ++z)
        for (int y = 0; y < s.y; ++y)
            for (int x = 0; x < s.x; ++x)
            {
                if (!active(x, y, z)) continue;
                const int i = VoxelData::To1D(x, y, z, s);
                auto join = [&](int j) { parent[static_cast<std::size_t>(find(i))] = find(j); };
                if (x > 0 && active(x - 1, y, z)) join(i - 1);
                if (y > 0 && active(x, y - 1, z)) join(i - s.x);
                if (z > 0 && active(x, y, z - 1)) join(i - s.x * s.y);
            }
    auto onFace = [&](int x, int y, int z)
    {
        switch (pOrigin)
        {
        case IsolationOrigin::XPos: return x == s.x - 1;
        case IsolationOrigin::XNeg: return x == 0;
        case IsolationOrigin::YPos: return y == s.y - 1;
        case IsolationOrigin::YNeg: return y == 0;
        case IsolationOrigin::ZPos: return z == s.z - 1;
        case IsolationOrigin::ZNeg: return z == 0;
        case IsolationOrigin::None: return false;
        }
        return false;
    };
    std::set<int> anchored;
    bool first = true;
    for (int z = 0; z < s.z; ++z)
        for (int y = 0; y < s.y; ++y)
            for (int x = 0; x < s.x; ++x)
                if (active(x, y, z))
                {
                    const int root = find(VoxelData::To1D(x, y, z, s));
                    if (onFace(x, y, z) || (pOrigin == IsolationOrigin::None && first)) anchored.insert(root);
                    first = false;
                }
    std::vector<IsolationLabel> labels(static_cast<std::size_t>(n), 0);
    std::map<int, IsolationLabel> loose;
    for (int i = 0; i < n; ++i)
    {
        if (pGrid.voxels[i].active == 0) continue;
        const int root = find(i);
        if (anchored.count(root))
            labels[static_cast<std::size_t>(i)] = 1;
        else
        {
            auto [it, added] = loose.emplace(root, static_cast<IsolationLabel>(loose.size() + 2));
            labels[static_cast<std::size_t>(i)] = it->second;
        }
    }
    return labels;
}

int CountAbove1(const std::vector<IsolationLabel>& pLabels)
{
    return static_cast<int>(std::count_if(pLabels.begin(), pLabels.end(), [](IsolationLabel l) { return l > 1; }));
}

std::set<IsolationLabel> Distinct(const std::vector<IsolationLabel>& pLabels)
{
    return {pLabels.begin(), pLabels.end()};
}
} // namespace

TEST(Isolation, ComponentsAndAnchoringFollowFaceConnectivity)
{
    struct Case
    {
        const char* name;
        engine::Vector3Int size;
        std::function<bool(int, int, int)> filled;
        IsolationOrigin origin;
        int anchoredCells;
        int looseComponents;
    };
    const Case cases[] = {
        // Two cells meeting only at an edge: the lower one stands on the ground, the upper one is loose.
        {"edge contact", {2, 2, 1}, [](int x, int y, int) { return x == y; }, IsolationOrigin::YNeg, 1, 1},
        {"corner contact", {2, 2, 2}, [](int x, int y, int z) { return x == y && y == z; }, IsolationOrigin::YNeg,
         1, 1},
        // A tower on the ground and a floating cube beside it.
        {"floating cube", {8, 8, 4},
         [](int x, int y, int z) { return (x == 0 && z == 0) || (x >= 4 && x < 6 && y >= 4 && y < 6 && z < 2); },
         IsolationOrigin::YNeg, 8, 1},
        // A U upside down: both arms stand on the ground and meet only at the top, late in the scan.
        {"arch", {5, 4, 1}, [](int x, int y, int) { return x == 0 || x == 4 || y == 3; }, IsolationOrigin::YNeg,
         11, 0},
        // A U whose arms meet at the top, hanging free: one loose component, not two.
        {"hanging U", {5, 5, 1}, [](int x, int y, int) { return y >= 1 && (x == 0 || x == 4 || y == 4); },
         IsolationOrigin::YNeg, 0, 1},
        // Without an origin the cluster holding the first active cell stays.
        {"no origin", {6, 1, 1}, [](int x, int, int) { return x == 1 || x == 2 || x == 4; }, IsolationOrigin::None,
         2, 1},
        // An origin face without any cell: everything is loose.
        {"empty origin face", {3, 3, 3}, [](int, int y, int) { return y == 1; }, IsolationOrigin::YNeg, 0, 1},
        {"side origin", {4, 2, 1}, [](int x, int y, int) { return (x == 3 && y == 0) || (x == 0 && y == 1); },
         IsolationOrigin::XPos, 1, 1},
        {"empty grid", {3, 3, 3}, [](int, int, int) { return false; }, IsolationOrigin::YNeg, 0, 0},
    };
    for (const Case& c : cases)
    {
        const auto grid = Grid(c.size, [&](int x, int y, int z) { return c.filled(x, y, z) ? Voxel(1, 1) : Voxel(); });
        const std::vector<IsolationLabel> labels = Label(*grid, c.origin);
        EXPECT_EQ(std::count(labels.begin(), labels.end(), 1u), c.anchoredCells) << c.name;
        std::set<IsolationLabel> loose = Distinct(labels);
        loose.erase(0);
        loose.erase(1);
        EXPECT_EQ(static_cast<int>(loose.size()), c.looseComponents) << c.name;
        for (int i = 0; i < grid->cellCount(); ++i)
            EXPECT_EQ(labels[static_cast<std::size_t>(i)] == 0, grid->voxels[i].active == 0) << c.name << " cell " << i;
    }
}

TEST(Isolation, OverrideEmptiesOnlyLooseCells)
{
    auto grid = Grid({8, 8, 4}, [](int x, int y, int z)
                     { return (x == 0 && z == 0) || (x >= 4 && x < 6 && y >= 4 && y < 6 && z < 2) ? Voxel(2, 1) : Voxel(); });
    const std::vector<IsolationLabel> labels = Label(*grid, IsolationOrigin::YNeg);
    VoxelOverride{grid->voxels.AsSpan(), labels}.Execute();
    EXPECT_EQ(grid->GetActiveVoxelCount(), 8);
    for (int y = 0; y < 8; ++y)
        EXPECT_TRUE(grid->voxels[VoxelData::To1D(0, y, 0, grid->length)].active) << y;
}

TEST(Isolation, LabelsMatchAReferenceUnionFindOnRandomGrids)
{
    engine::Random::InitState(12345);
    const IsolationOrigin origins[] = {IsolationOrigin::XPos, IsolationOrigin::XNeg, IsolationOrigin::YPos,
                                       IsolationOrigin::YNeg, IsolationOrigin::ZPos, IsolationOrigin::ZNeg,
                                       IsolationOrigin::None};
    for (int round = 0; round < 60; ++round)
    {
        const engine::Vector3Int size(engine::Random::Range(1, 24), engine::Random::Range(1, 24),
                                      engine::Random::Range(1, 24));
        // Densities around the percolation threshold give many components of every shape.
        const float density = 0.15f + 0.1f * static_cast<float>(round % 6);
        const auto grid = Grid(size, [&](int, int, int) { return engine::Random::value() < density ? Voxel(1, 1) : Voxel(); });
        const IsolationOrigin origin = origins[round % 7];
        // Loose labels come out in the order of each component's first cell, as the reference numbers them.
        ASSERT_EQ(Label(*grid, origin), ReferenceLabels(*grid, origin))
            << "round " << round << " size " << size.x << "x" << size.y << "x" << size.z;
    }
}

TEST(Isolation, AnIsolatorUsedAgainLabelsEachGridAsAFreshOne)
{
    // One isolator over a grid that is carved, refilled, resized and reshaped between passes: each pass
    // must give exactly the reference labels, whatever the pass before left in its output. Rows up to 70
    // cells wide cross the eight-cell steps; empty cells keep colour and normal bytes, so only the
    // activity byte tells them apart.
    engine::Random::InitState(777);
    const engine::Vector3Int shapes[] = {{70, 5, 4}, {70, 5, 4}, {70, 5, 4}, {35, 10, 4}, {9, 3, 2}, {70, 5, 4}};
    auto grid = Grid(shapes[0], [](int, int, int) { return Voxel(); });
    CCL_Isolator isolator(IsolationOrigin::YNeg, *grid);
    int pass = 0;
    for (const engine::Vector3Int& shape : shapes)
        for (int round = 0; round < 8; ++round, ++pass)
        {
            if (grid->length != shape || round == 0)
            {
                const float density = 0.2f + 0.1f * static_cast<float>(pass % 8);
                grid = Grid(shape,
                            [&](int x, int, int)
                            {
                                if (x % 23 < 9 && engine::Random::value() < 0.9f) return Voxel(2, 1);
                                return engine::Random::value() < density ? Voxel(1, 1) : Voxel(3, 0, 1);
                            });
            }
            else
                for (int i = 0; i < grid->cellCount(); ++i)
                {
                    // Carve most passes, refill some.
                    const float r = engine::Random::value();
                    if (r < 0.15f) grid->voxels[i] = Voxel(3, 0);
                    if (r > 0.97f) grid->voxels[i] = Voxel(2, 1);
                }
            isolator.Begin(*grid);
            const std::span<const IsolationLabel> labels = isolator.GetResults();
            const std::vector<IsolationLabel> reference = ReferenceLabels(*grid, IsolationOrigin::YNeg);
            ASSERT_EQ(std::vector<IsolationLabel>(labels.begin(), labels.end()), reference)
                << "pass " << pass << " shape " << shape.x << "x" << shape.y << "x" << shape.z;
            // The override empties exactly the loose cells, the grid's tail cells included.
            auto copy = Grid(shape, [&](int x, int y, int z) { return grid->voxels[VoxelData::To1D(x, y, z, shape)]; });
            VoxelOverride{copy->voxels.AsSpan(), labels}.Execute();
            for (int i = 0; i < grid->cellCount(); ++i)
                ASSERT_EQ(copy->voxels[i].active != 0, grid->voxels[i].active != 0 && reference[static_cast<std::size_t>(i)] <= 1)
                    << "pass " << pass << " cell " << i;
        }
}

TEST(Isolation, ATrackedIsolatorFollowsItsOwnersCarvingAcrossPasses)
{
    // An object's road: the isolator keeps the grid's occupancy and is told of the cells its owner empties,
    // some while a pass runs, and empties the loose cells run by run. Every pass must equal the reference
    // labels of the grid as it stood when the pass began, and the emptying must leave exactly what the
    // override of those labels leaves, byte for byte. Rows of 1 to 130 cells cross the 64-cell words.
    struct Case
    {
        engine::Vector3Int size;
        IsolationOrigin origin;
    };
    const Case cases[] = {{{130, 6, 5}, IsolationOrigin::YNeg}, {{64, 9, 7}, IsolationOrigin::XPos},
                          {{65, 8, 8}, IsolationOrigin::XNeg}, {{1, 20, 9}, IsolationOrigin::ZPos},
                          {{7, 11, 13}, IsolationOrigin::ZNeg}, {{128, 4, 4}, IsolationOrigin::YPos},
                          {{33, 12, 10}, IsolationOrigin::None}};
    engine::Random::InitState(4242);
    for (const Case& c : cases)
    {
        auto grid = Grid(c.size, [](int, int, int)
                         { return engine::Random::value() < 0.6f ? Voxel(2, 1) : Voxel(3, 0, 1); });
        CCL_Isolator isolator(c.origin, *grid);
        const int cells = grid->cellCount();
        auto carve = [&](float pShare)
        {
            std::vector<int> emptied = {-1, cells};
            for (int i = 0; i < cells; ++i)
                if (grid->voxels[i].active && engine::Random::value() < pShare)
                {
                    grid->voxels[i] = Voxel(1, 0);
                    emptied.push_back(i);
                }
            isolator.EmptyCells(emptied);
        };
        for (int pass = 0; pass < 12; ++pass)
        {
            const auto asBegun = Grid(c.size, [&](int x, int y, int z) { return grid->voxels[VoxelData::To1D(x, y, z, c.size)]; });
            isolator.BeginTracked(*grid);
            ASSERT_EQ(isolator.TrackedActiveCount(*grid), grid->GetActiveVoxelCount()) << "pass " << pass;
            // The owner carves on while the pass runs: the pass must not see it.
            carve(0.05f);
            ASSERT_EQ(isolator.TrackedActiveCount(*grid), grid->GetActiveVoxelCount()) << "pass " << pass;
            const std::span<const IsolationLabel> labels = isolator.GetResults();
            ASSERT_EQ(std::vector<IsolationLabel>(labels.begin(), labels.end()), ReferenceLabels(*asBegun, c.origin))
                << "size " << c.size.x << "x" << c.size.y << "x" << c.size.z << " pass " << pass;
            auto expected = Grid(c.size, [&](int x, int y, int z) { return grid->voxels[VoxelData::To1D(x, y, z, c.size)]; });
            VoxelOverride{expected->voxels.AsSpan(), labels}.Execute();
            isolator.EmptyLooseCells(grid->voxels.AsSpan());
            for (int i = 0; i < cells; ++i)
            {
                const Voxel a = grid->voxels[i], b = expected->voxels[i];
                ASSERT_TRUE(a.color == b.color && a.active == b.active && a.normal == b.normal)
                    << "size " << c.size.x << "x" << c.size.y << "x" << c.size.z << " pass " << pass << " cell " << i;
            }
            carve(0.04f);
            ASSERT_EQ(isolator.TrackedActiveCount(*grid), grid->GetActiveVoxelCount()) << "pass " << pass;
            if (pass % 4 == 3)
            {
                // A change the isolator is not told of cell by cell: refilled cells.
                for (int i = 0; i < cells; ++i)
                    if (engine::Random::value() < 0.1f) grid->voxels[i] = Voxel(0, 1);
                isolator.CellsChanged();
                EXPECT_EQ(isolator.TrackedActiveCount(*grid), -1);
            }
        }
    }
}

TEST(Isolation, ManyComponentsKeepTheirOwnLabels)
{
    // A checker of isolated cells: about 70,000 loose components, more than a 16-bit counter could number.
    const auto grid = Grid({140, 1, 1000}, [](int x, int, int z) { return (x + z) % 2 == 0 ? Voxel(0, 1) : Voxel(); });
    const std::vector<IsolationLabel> labels = Label(*grid, IsolationOrigin::YPos);
    // y = 0 is also the top layer here: every cell is anchored.
    EXPECT_EQ(CountAbove1(labels), 0);
    const std::vector<IsolationLabel> free = Label(*grid, IsolationOrigin::XPos);
    std::set<IsolationLabel> loose = Distinct(free);
    loose.erase(0);
    loose.erase(1);
    // Cells at x = 139 touch the origin face; the rest are one component each.
    const int anchored = static_cast<int>(std::count(free.begin(), free.end(), 1u));
    EXPECT_EQ(static_cast<int>(loose.size()), grid->GetActiveVoxelCount() - anchored);
    EXPECT_GT(loose.size(), 65535u);
}

TEST(Isolation, ProcessorBuildsOneGridPerLooseComponentAtItsCorner)
{
    // A slab of 2 x 3 x 1 floating at (3, 2, 1), a single cell at (0, 4, 3), and a ground row.
    const auto grid = Grid({6, 6, 4}, [](int x, int y, int z)
                           {
                               if (y == 0 && z == 0) return Voxel(0, 1);
                               if (x >= 3 && x < 5 && y >= 2 && y < 5 && z == 1) return Voxel(static_cast<std::uint8_t>(x - 2), 1);
                               if (x == 0 && y == 4 && z == 3) return Voxel(3, 1);
                               return Voxel();
                           });
    IsolationProcessor processor(*grid);
    const std::vector<IsolationLabel> labels = Label(*grid, IsolationOrigin::YNeg);
    processor.ProcessIsolationData(labels);
    std::vector<engine::Vector3> positions;
    const auto parts = processor.CreateFragments(*grid, positions);
    ASSERT_EQ(parts.size(), 2u);
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(parts[0]->length, engine::Vector3Int(2, 3, 1));
    EXPECT_EQ(positions[0], engine::Vector3(3, 2, 1));
    EXPECT_EQ(parts[0]->GetActiveVoxelCount(), 6);
    EXPECT_EQ(parts[0]->voxels[0].color, 1);
    EXPECT_EQ(parts[0]->voxels[1].color, 2);
    EXPECT_EQ(parts[0]->palette.Length(), grid->palette.Length());
    EXPECT_EQ(parts[1]->length, engine::Vector3Int(1, 1, 1));
    EXPECT_EQ(positions[1], engine::Vector3(0, 4, 3));

    // Nothing loose: no grids.
    std::vector<IsolationLabel> anchoredOnly(labels.size());
    std::transform(labels.begin(), labels.end(), anchoredOnly.begin(), [](IsolationLabel l) { return l > 0 ? 1u : 0u; });
    processor.ProcessIsolationData(anchoredOnly);
    EXPECT_TRUE(processor.CreateFragments(*grid, positions).empty());
    EXPECT_TRUE(positions.empty());
}

TEST(Isolation, AnIsolatorLabelsAgainAndDisposesOnce)
{
    auto grid = Grid({4, 4, 1}, [](int, int y, int) { return y != 1 ? Voxel(0, 1) : Voxel(); });
    CCL_Isolator isolator(IsolationOrigin::YNeg, *grid);
    isolator.Begin(*grid);
    EXPECT_EQ(CountAbove1({isolator.GetResults().begin(), isolator.GetResults().end()}), 8);
    grid->voxels[VoxelData::To1D(2, 1, 0, grid->length)] = Voxel(0, 1);
    isolator.Begin(*grid);
    EXPECT_EQ(CountAbove1({isolator.GetResults().begin(), isolator.GetResults().end()}), 0);
    isolator.Begin(*grid);
    isolator.Dispose();
    isolator.Dispose();
    EXPECT_TRUE(isolator.GetResults().empty());
    isolator.Begin(*grid);
    EXPECT_TRUE(isolator.IsFinished());
}
