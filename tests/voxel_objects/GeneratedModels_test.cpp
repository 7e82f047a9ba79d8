// The sandbox's generated models, read the way the game reads them: through the file provider's cache from
// the build's streaming assets, meshed in jobs and baked for their colliders.
#include "voxel_objects/VoxDataProvider.h"
#include "voxel_objects/VoxelManager.h"
#include "voxel_objects/VoxelParser.h"
#include "voxel_objects/meshing/ColliderBaker.h"
#include "voxel_objects/meshing/TripleGreedyMesher.h"

#include "engine/core/Log.h"
#include "engine/physics/BakedMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Application.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <deque>

using namespace Shardwork;

namespace
{
// Each of these is read as a single grid at index 0, whereas a boss file holds several parts read
// by rising index.
const char* const kBuildings[] = {
    "Voxels/Buildings/House",     "Voxels/Buildings/Tower", "Voxels/Buildings/Apartment",
    "Voxels/Buildings/Warehouse", "Voxels/Buildings/Barn",  "Voxels/City/OfficeTower",
    "Voxels/City/CornerShop",     "Voxels/City/Hotel",      "Voxels/City/Bank"};
const char* const kBosses[] = {"Voxels/Bosses/Golem", "Voxels/Bosses/Sentinel"};

/// Cells reachable from the seed cells through shared faces.
int Reachable(const VoxelData& pGrid, const std::function<bool(int, int, int)>& pSeed)
{
    const engine::Vector3Int s = pGrid.length;
    std::vector<bool> seen(static_cast<std::size_t>(pGrid.cellCount()), false);
    std::deque<engine::Vector3Int> open;
    // Marks a cell as seen when it is queued, not when it is taken out, so a cell reached from
    // several neighbours is queued and counted once.
    auto visit = [&](int x, int y, int z)
    {
        // The bounds test has to come before To1D: with a width of 4, (-1, 1, 0) would turn into
        // index 3, which is the cell (3, 0, 0).
        if (x < 0 || y < 0 || z < 0 || x >= s.x || y >= s.y || z >= s.z) return;
        const int i = VoxelData::To1D(x, y, z, s);
        if (seen[static_cast<std::size_t>(i)] || !pGrid.voxels[i].active) return;
        seen[static_cast<std::size_t>(i)] = true;
        open.emplace_back(x, y, z);
    };
    // Seeds go through visit as well, so the predicate may name empty cells; they are dropped
    // there.
    for (int z = 0; z < s.z; ++z)
        for (int y = 0; y < s.y; ++y)
            for (int x = 0; x < s.x; ++x)
                if (pSeed(x, y, z)) visit(x, y, z);
    int count = 0;
    // Spreads over the six faces only. Cells that touch just at an edge or a corner count as
    // separate.
    while (!open.empty())
    {
        const engine::Vector3Int c = open.front();
        open.pop_front();
        ++count;
        visit(c.x + 1, c.y, c.z);
        visit(c.x - 1, c.y, c.z);
        visit(c.x, c.y + 1, c.z);
        visit(c.x, c.y - 1, c.z);
        visit(c.x, c.y, c.z + 1);
        visit(c.x, c.y, c.z - 1);
    }
    return count;
}

class GeneratedModels : public ::testing::Test
{
protected:
    // gtest calls this after the fixture's members are built, so the manager is created in the
    // engine state the runner has set up. The tests reach it through VoxelManager::Instance() and
    // need it before their first load.
    void SetUp() override
    {
        engine::Application::ResetAssetRoots();
        engine::GameObject::Create("Voxel Manager")->AddComponent<VoxelManager>();
    }

    engine::TestRunner runner;
};
} // namespace

TEST_F(GeneratedModels, BuildingsStandOnTheGroundInOnePiece)
{
    for (const char* path : kBuildings)
    {
        const auto grid = VoxelManager::Instance()->LoadAndCacheVoxFile(path, 0);
        ASSERT_TRUE(grid) << path;
        for (int edge : {grid->length.x, grid->length.y, grid->length.z})
        {
            EXPECT_GE(edge, 16) << path;
            EXPECT_LE(edge, 64) << path;
        }
        // Carving starts from the ground: nothing may float, or the first loose-part pass would drop it.
        EXPECT_EQ(Reachable(*grid, [](int, int y, int) { return y == 0; }), grid->GetActiveVoxelCount())
            << path;
        EXPECT_GE(grid->palette.Length(), 4) << path;
        // Looks for one active cell in the highest layer and stops at the first, which shows that
        // the grid's height is really used.
        bool roof = false;
        for (int z = 0; z < grid->length.z && !roof; ++z)
            for (int x = 0; x < grid->length.x && !roof; ++x)
                roof = grid->voxels[VoxelData::To1D(x, grid->length.y - 1, z, grid->length)].active != 0;
        EXPECT_TRUE(roof) << path << ": nothing reaches the top layer";
    }
}

// The part at index 0 is the core. It must have fewer than four times the active cells of each
// other part: against a part of 100 cells, 399 passes and 400 fails.
TEST_F(GeneratedModels, BossesHaveACoreAndPartsEachInOnePiece)
{
    for (const char* path : kBosses)
    {
        std::vector<std::unique_ptr<VoxelData>> parts;
        // The number of parts is not known beforehand, so loading goes on until an index gives
        // null. That last load is meant to fail, and the capture keeps what it logs out of the
        // test's output.
        for (int index = 0;; ++index)
        {
            engine::log::ScopedCapture quiet;
            auto part = VoxelManager::Instance()->LoadAndCacheVoxFile(path, index);
            if (!part) break;
            parts.push_back(std::move(part));
        }
        ASSERT_GE(parts.size(), 4u) << path;
        for (std::size_t i = 0; i < parts.size(); ++i)
        {
            const VoxelData& part = *parts[i];
            // Finds the lowest active index, or -1 for an empty part. A flood from that single
            // cell reaches the part's full active count only if everything hangs together.
            const int first = [&]
            {
                for (int c = 0; c < part.cellCount(); ++c)
                    if (part.voxels[c].active) return c;
                return -1;
            }();
            ASSERT_GE(first, 0) << path << " part " << i;
            EXPECT_EQ(Reachable(part, [&](int x, int y, int z)
                                { return VoxelData::To1D(x, y, z, part.length) == first; }),
                      part.GetActiveVoxelCount())
                << path << " part " << i;
        }
        // The core is the small part the others shield.
        for (std::size_t i = 1; i < parts.size(); ++i)
            EXPECT_LT(parts[0]->GetActiveVoxelCount(), parts[i]->GetActiveVoxelCount() * 4) << path;
    }
}

TEST_F(GeneratedModels, ABuildingLoadsMeshesInJobsAndBakesItsCollider)
{
    auto object = engine::GameObject::Create("building");
    // Stands in for the object that shows a model: it takes ownership of the grid the provider
    // delivers and keeps it for the mesher below.
    struct Holder : engine::Behaviour, IVoxelDataTarget
    {
        void AssignVoxelData(std::unique_ptr<VoxelData> pData, bool) override { grid = std::move(pData); }
        void Clear() override {}
        std::unique_ptr<VoxelData> grid;
    };
    auto holder = object->AddComponent<Holder>();
    auto provider = object->AddComponent<VoxFileDataProvider>();
    // Set before the first Step, because that is when the provider reads the path.
    provider->modelPath = "Voxels/Buildings/Apartment";
    auto collider = object->AddComponent<engine::MeshCollider>();
    runner.Step(); // the provider loads at its start step
    ASSERT_TRUE(holder->grid);

    TripleGreedyMesher mesher(0.25f, *holder->grid);
    // Frames pass while the jobs run; each step completes what it needs, so no timing decides the result.
    mesher.Prepare(*holder->grid);
    runner.Step();
    mesher.StartBuildMesh();
    runner.Step();
    const std::shared_ptr<engine::Mesh> mesh = mesher.CompleteMeshBuilding();
    ASSERT_GT(mesh->vertexCount(), 0);
    // The mesh spans the full grid only if the model touches all its sides; an edge of 32 cells
    // becomes 8 units. A quarter is exact in binary, so the sizes can be compared for equality.
    const engine::Vector3 size = engine::Vector3(holder->grid->length) * 0.25f;
    EXPECT_EQ(mesh->bounds().size(), size);

    ColliderBaker baker;
    baker.BakeCollider(collider, mesh);
    runner.Step();
    baker.FinishBaking();
    ASSERT_TRUE(collider->bakedMesh());
    // Three indices make a triangle, so the bake must have kept every triangle of the mesh.
    EXPECT_EQ(collider->bakedMesh()->triangleCount(), mesh->indexCount() / 3);
}
