// The chunk streamer's passes and pool, and the level generator's steps, plain level and walls.
#include <gtest/gtest.h>

#include <set>

#include "GenerationTestKit.h"
#include "engine/physics/BoxCollider.h"
#include "world/CChunk.h"
#include "world/storage/CStorage.h"
#include "world/CConfigDebug.h"

namespace
{

// Each test builds its own GenWorld, but CConfigDebug is one object shared by the tests.
// RemovalQueueRules turns readOnly on, so TearDown turns it off again; otherwise later tests would
// run with a setting under which chunks are not kept back for saving.
class Streaming : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { worldtest::SetUpWorldSuite(); }
    void SetUp() override { worldtest::SetUpWorldTest(); }
    void TearDown() override { CConfigDebug::Get().readOnly = false; }

    // Drops the height of the queued entries, so several chunks above one another count as one
    // column and the tests can compare plain x, z squares.
    static std::set<std::pair<int, int>> QueuedColumns(const CWorld& pWorld)
    {
        std::set<std::pair<int, int>> columns;
        for (const auto& entry : pWorld.chunksToGenerateList)
            columns.insert({entry.position.x, entry.position.z});
        return columns;
    }
    // Empties the list and its hash set together, so the two still agree when the next Update
    // fills them.
    static void ClearGenerateQueue(CWorld& pWorld)
    {
        pWorld.chunksToGenerateList.clear();
        pWorld.chunksToGenerateHashSet.clear();
    }
};

} // namespace

TEST_F(Streaming, ColumnChangeRequestsTheSquareAroundThePlayer)
{
    gentest::GenWorld g({5, 40, 5}, 2);
    EXPECT_EQ(g.recycler->lastVisibleChunkPos(), 30.0f);
    // The recycler stays disabled until OnDynamicWorldGenerated, so the tests that call Update
    // directly make that call first.
    EXPECT_FALSE(g.recycler->enabled());
    g.recycler->OnDynamicWorldGenerated();
    ASSERT_TRUE(g.recycler->enabled());
    g.recycler->Update();

    // With visibility 2 the columns run from -20 to 20 in steps of 10, which gives 5 x 5 = 25. The
    // player's own column 0, 0 is not requested here, and 24 remain.
    const auto columns = QueuedColumns(*g.world);
    EXPECT_EQ(columns.size(), 24u);
    EXPECT_FALSE(columns.contains({0, 0}));
    for (const auto& [x, z] : columns)
    {
        EXPECT_LE(std::abs(x), 20);
        EXPECT_LE(std::abs(z), 20);
    }

    // Only the height changed: the own column and the eight around it.
    ClearGenerateQueue(*g.world);
    // Going from y 40 to y 55 changes the chunk height from 40 to 50 while x and z stay in column
    // 0, 0. This smaller request does include the player's own column, so 9 columns are expected.
    g.player->SetPosition({5, 55, 5});
    g.recycler->Update();
    std::set<std::pair<int, int>> ring;
    for (int x = -10; x <= 10; x += 10)
        for (int z = -10; z <= 10; z += 10)
            ring.insert({x, z});
    EXPECT_EQ(QueuedColumns(*g.world), ring);
}

// Follows the chunk count from pool to world and back. Update both fills the removal queue and
// works it off, so the expected numbers depend on how often it has been called.
TEST_F(Streaming, FarChunksGoBackToThePoolThreeAFrame)
{
    gentest::GenWorld g({5, 40, 5}, 2);
    g.recycler->OnDynamicWorldGenerated();
    // The level build has filled the pool with 20 spare chunks; the six received below come out of
    // it.
    EXPECT_EQ(g.recycler->UnusedChunks(), 20);
    for (CPosition3 corner :
         {CPosition3{30, 0, 0}, {40, 0, 0}, {-40, 0, 0}, {0, 0, 50}, {0, 0, -50}, {-30, 0, 30}})
        ASSERT_TRUE(g.recycler->ReceiveNewChunk(corner));
    // The limit of 30 holds per axis and includes 30 itself: the chunk at -30, 30 stays although
    // it is about 42 blocks away along the diagonal. The player's height of 40 above these chunks
    // does not count either. All four are still queued after this call, so removal begins with the
    // next one.
    g.recycler->Update(); // full pass: queues the four beyond 30 blocks
    EXPECT_EQ(g.recycler->chunksToRemove.Count(), 4u);

    // Three of the four queued chunks go in this frame, leaving 6 - 3 = 3 in the world. The last
    // one goes in the next frame and leaves 2.
    g.recycler->Update();
    EXPECT_EQ(g.recycler->chunksToRemove.Count(), 1u);
    EXPECT_EQ(g.world->currentChunks.size(), 3u);
    g.recycler->Update();
    EXPECT_EQ(g.recycler->chunksToRemove.Count(), 0u);
    EXPECT_EQ(g.world->currentChunks.size(), 2u);
    EXPECT_TRUE(g.world->GetChunkByChunkPosition({30, 0, 0}));
    EXPECT_TRUE(g.world->GetChunkByChunkPosition({-30, 0, 30}));
    // Six chunks were taken and four came back: 20 - 6 + 4 = 18. The second build then makes it
    // 38.
    EXPECT_EQ(g.recycler->UnusedChunks(), 20 - 6 + 4);

    // A second level build adds another twenty spare chunks.
    g.recycler->OnDynamicWorldGenerated();
    EXPECT_EQ(g.recycler->UnusedChunks(), 38);
}

// Calls RemoveOldChunks and RecycleChunk directly, so that no full pass refills the queue between
// the steps.
TEST_F(Streaming, RemovalQueueRules)
{
    gentest::GenWorld g({5, 40, 5}, 2);
    const CPosition3 current(0, 40, 0);
    // This chunk is 20 blocks away and so within the limit of 30, while those in far start at 100.
    // It is queued first to show that an entry which is dropped does not count as one of the three
    // removals.
    engine::Ref<CChunk> back = g.recycler->ReceiveNewChunk({20, 0, 0});
    std::vector<engine::Ref<CChunk>> far;
    for (int i = 0; i < 4; ++i)
        far.push_back(g.recycler->ReceiveNewChunk({100 + 10 * i, 0, 0}));

    // The returning chunk leaves the queue without using the budget.
    g.recycler->chunksToRemove.Enqueue(back);
    for (const auto& chunk : far)
        g.recycler->chunksToRemove.Enqueue(chunk);
    g.recycler->RemoveOldChunks(current);
    EXPECT_TRUE(g.world->GetChunkByChunkPosition({20, 0, 0}));
    EXPECT_EQ(g.recycler->chunksToRemove.Count(), 1u);
    // The queue works in order: far[0] to far[2] are recycled and far[3], at x 130, is left for
    // the next call.
    EXPECT_EQ(g.recycler->chunksToRemove.Peek(), far[3]);

    // A chunk waiting for its save stays, and is out of the queue until the next pass.
    far[3]->saveState = CChunk::SaveState::WantsToSave;
    g.recycler->RemoveOldChunks(current);
    EXPECT_TRUE(g.world->GetChunkByChunkPosition(far[3]->position));
    EXPECT_EQ(g.recycler->chunksToRemove.Count(), 0u);
    // Read-only worlds never save, so nothing is kept back.
    CConfigDebug::Get().readOnly = true;
    // The chunk still has the state WantsToSave that held it back a moment ago; only the read-only
    // setting lets it go now.
    g.recycler->RecycleChunk(far[3]);
    EXPECT_FALSE(g.world->GetChunkByChunkPosition({130, 0, 0}));

    // A chunk given back already is not pooled twice.
    const int pooled = g.recycler->UnusedChunks();
    g.recycler->RecycleChunk(far[3]);
    EXPECT_EQ(g.recycler->UnusedChunks(), pooled);

    // A corner at y 320 is refused and one at 310 is accepted, so the top chunk covers the cells
    // 310 to 319. The caller gets an empty reference for a refused corner and has to check for it.
    EXPECT_FALSE(g.recycler->ReceiveNewChunk({0, 320, 0}));
    EXPECT_TRUE(g.recycler->ReceiveNewChunk({0, 310, 0}));
}

TEST_F(Streaming, StartAreaStepsAndProgress)
{
    // The bounds are chunk corners, and both ends belong to the square.
    struct Case
    {
        int visibility;
        engine::Vector3 player;
        int xMin, xMax, zMin, zMax;
    };
    // Negative positions round down to their column. In the first case x 15 lies in column 10 and
    // z -3 in column -10; 20 blocks each way give -10 to 30 and -30 to 10. In the second, x -5
    // lies in column -10, and 10 blocks each way give -20 to 0.
    for (Case c : {Case{2, {15, 40, -3}, -10, 30, -30, 10}, Case{1, {-5, 40, 5}, -20, 0, -10, 10}})
    {
        SCOPED_TRACE(c.visibility);
        gentest::GenWorld g(c.player, c.visibility);
        const std::vector<float> progress = g.BuildLevel();
        // One step per column: 25 for visibility 2, so progress goes 4, 8, 12 up to 100, and 9 for
        // visibility 1.
        const int steps = (2 * c.visibility + 1) * (2 * c.visibility + 1);
        ASSERT_EQ(progress.size(), static_cast<std::size_t>(steps));
        for (int i = 0; i < steps; ++i)
            EXPECT_NEAR(progress[static_cast<std::size_t>(i)], 100.0f * static_cast<float>(i + 1) / steps,
                        1e-3f);
        std::set<std::pair<int, int>> expected, made;
        for (int x = c.xMin; x <= c.xMax; x += 10)
            for (int z = c.zMin; z <= c.zMax; z += 10)
                expected.insert({x, z});
        // Trees and structures at the edge may start chunks outside; only the square is generated.
        for (const auto& [key, chunk] : g.world->currentChunks)
            if (chunk->processed) made.insert({chunk->position.x, chunk->position.z});
        EXPECT_EQ(made, expected);
        // Made at once with their meshes, nothing left queued.
        EXPECT_TRUE(g.world->chunksToGenerateList.empty());
        EXPECT_TRUE(g.world->chunksToUpdate.empty());
    }
}

TEST_F(Streaming, PlainEditorLevel)
{
    gentest::GenWorld g;
    g.level->terrainType = ETerrainType::Plain;
    // The sequence does its work only as it is advanced. After the first MoveNext the column at
    // -30, -30 stands and its neighbour at -20 is still empty.
    CLevelGenerator::Sequence steps = g.level->GenerateLevel(0, 0, ESource::InitWorldGenerator);
    // Columns from -30 to 30 on both axes: 7 x 7 = 49.
    EXPECT_EQ(steps.Count(), 49);
    ASSERT_TRUE(steps.MoveNext());
    EXPECT_EQ(g.TypeAt({-30, 0, -30}), EBlockType::Grass);
    EXPECT_EQ(g.TypeAt({-20, 0, -30}), EBlockType::None);
    while (steps.MoveNext())
    {
    }
    EXPECT_FLOAT_EQ(steps.Current(), 100.0f);
    EXPECT_EQ(g.TypeAt({30, 0, 30}), EBlockType::Grass);
    // The ground ends at x 30, inside the chunk that covers 30 to 39, so the outermost chunks on
    // this side are only partly filled.
    EXPECT_EQ(g.TypeAt({31, 0, 0}), EBlockType::None);
    EXPECT_EQ(g.TypeAt({0, 1, 0}), EBlockType::None);
    for (const auto& [key, chunk] : g.world->currentChunks)
        EXPECT_TRUE(chunk->processed);

    // A column with stored statuses is loaded from its files, not rebuilt.
    gentest::GenWorld saved;
    // The key counts columns, not blocks: 10, 10 is the column whose corner is at 100, 100.
    saved.world->allChunks2D[CPosition2(10, 10)] = {GeneratorStatus::Generated};
    CSerializedChunk record;
    record.Add({1, 0, 1}, SBlockInfo(EBlockType::Stones, EDirection::Front, EDirection::Front, ERotation::R0,
                                     ERotation::R0, 0));
    saved.storage.files[worldtest::MemoryStorage::FileName({100, 0, 100})] =
        std::make_shared<CSerializedChunk>(record);
    saved.level->GeneratePlainVerticalChunks(100, 100, 3, false, EBlockType::Ground, EBlockType::Grass);
    // The record's local cell 1, 0, 1 appears at 101, 0, 101. Had the column been rebuilt, 100, 0,
    // 100 would hold ground instead of nothing.
    EXPECT_EQ(saved.TypeAt({101, 0, 101}), EBlockType::Stones);
    EXPECT_EQ(saved.TypeAt({100, 0, 100}), EBlockType::None);
    // Through the storage's own column load, which keeps to the world's height.
    EXPECT_EQ(saved.storage.columnLoads, (std::vector<std::pair<int, int>>{{100, 100}}));
}

TEST_F(Streaming, MapEditorLevelHasItsOwnSizeAndBlocksOnly)
{
    gentest::GenWorld g;
    CConfigDebug::Get().gameMode = EGameMode::EditorMap;
    g.level->terrainType = ETerrainType::Plain;
    // The sizes on x and z reach out to both sides of the origin, so the cells run from -15 to 15
    // and from -12 to 12. The height counts up from 0: layers 0 and 1 take the inside block and
    // layer 2 the top block.
    g.world->EditorMapSize = CPosition3(15, 3, 12);
    g.world->EditorInsideBlock = EBlockType::Stones;
    g.world->EditorTopBlock = EBlockType::Sand;
    CLevelGenerator::Sequence steps = g.level->GenerateLevel(0, 0, ESource::InitWorldGenerator);
    // Corners -20 .. 10 on both axes.
    EXPECT_EQ(steps.Count(), 16);
    std::vector<float> progress;
    while (steps.MoveNext()) progress.push_back(steps.Current());
    ASSERT_EQ(progress.size(), 16u);
    EXPECT_FLOAT_EQ(progress.back(), 100.0f) << "progress runs once";
    struct Case
    {
        CPosition3 cell;
        EBlockType type;
    };
    for (const Case& c : {Case{{0, 0, 0}, EBlockType::Stones}, Case{{-15, 1, -12}, EBlockType::Stones},
                          Case{{15, 2, 12}, EBlockType::Sand}, Case{{0, 2, 0}, EBlockType::Sand},
                          Case{{16, 2, 0}, EBlockType::None}, Case{{0, 2, -13}, EBlockType::None},
                          Case{{-30, 0, -30}, EBlockType::None}, Case{{0, 3, 0}, EBlockType::None}})
        EXPECT_EQ(g.TypeAt(c.cell), c.type) << c.cell.ToString();
}

TEST_F(Streaming, BorderWallsStandJustOutsideTheOutermostChunks)
{
    gentest::GenWorld g;
    auto wall = [](const char* pName)
    {
        // The start values differ from one another, so a component that ComputeBorders should
        // leave alone is noticed when it changes.
        auto collider = engine::GameObject::Create(pName)->AddComponent<engine::BoxCollider>();
        collider->SetCenter({1, 50, 2});
        collider->SetSize({3, 100, 4});
        return collider;
    };
    g.level->northCollider = wall("North");
    g.level->southCollider = wall("South");
    g.level->eastCollider = wall("East");
    g.level->westCollider = wall("West");
    g.level->ComputeBorders();
    struct Case
    {
        engine::Ref<engine::BoxCollider> wall;
        engine::Vector3 center, size;
    };
    // Only the position across the wall and the length along it are replaced. The north wall gets
    // centre z 10000 and size x 39980, and keeps its centre x 1, height 100 and thickness 4.
    for (const Case& c : {Case{g.level->northCollider, {1, 50, 10000}, {39980, 100, 4}},
                          Case{g.level->southCollider, {1, 50, -10001}, {39980, 100, 4}},
                          Case{g.level->eastCollider, {10000, 50, 2}, {3, 100, 39980}},
                          Case{g.level->westCollider, {-10001, 50, 2}, {3, 100, 39980}}})
    {
        EXPECT_EQ(c.wall->center(), c.center) << c.wall->gameObject()->name();
        EXPECT_EQ(c.wall->size(), c.size) << c.wall->gameObject()->name();
    }
}
