// The world's per-frame step: the mesh budget, one expensive step per frame, the generation score
// and its removals, chunk loads that keep failing, the chunk lookup and the generation statuses.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "WorldTestKit.h"
#include "support/TempDir.h"
#include "world/storage/CChunkFile.h"
#include "world/storage/CStorage.h"
#include "world/storage/CSerializedWorld.h"

namespace {

namespace fs = std::filesystem;
using T = EBlockType;
using worldtest::TestWorld;

// Drives a world frame by frame and checks which queued work is done at once and which has to
// wait. Most tests fill the queues of a TestWorld, call Update a known number of times and compare
// what the generator, storage and recycler recorded. Storage writes stay pending until
// CompleteWrites, so a save takes two steps to settle; some tests use a real CStorage on a
// temporary folder instead. ProcessAllQueues is the way out that empties the queues in one call.
// The remaining tests cover chunk lookup, column statuses and the world record.
class WorldStep : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { worldtest::SetUpWorldSuite(); }
    void SetUp() override { worldtest::SetUpWorldTest(); }
};

// Makes one chunk for each count, in the same order, and registers them for a rebuild in that
// order. Corners lie 20 apart while a chunk is 10 wide, so no two of them touch and a rebuild of
// one has no neighbour to involve.
std::vector<engine::Ref<CChunk>> ChunksOf(TestWorld& pWorld, const std::vector<int>& pCounts)
{
    std::vector<engine::Ref<CChunk>> chunks;
    for (std::size_t i = 0; i < pCounts.size(); ++i) {
        engine::Ref<CChunk> chunk = pWorld.Chunk({static_cast<int>(i) * 20, 0, 0});
        pWorld.Fill(chunk, T::Stones, pCounts[i]);
        chunks.push_back(chunk);
    }
    // Drops whatever the filling queued, so the rebuild order comes from the loop below alone.
    pWorld.ClearQueues();
    for (auto& chunk : chunks) chunk->UpdateNext();
    return chunks;
}

TEST_F(WorldStep, MeshRebuildsStopOnceTheBlockCountsPassTheBudget)
{
    struct Case
    {
        const char* name;
        std::vector<int> counts;
        int rebuiltInFrameOne;
        bool generatesInFrameOne;
    };
    // Running totals decide the cut. Five of 20 reach 20, 40, 60 and stop after the third; an
    // empty chunk adds nothing, so the 60 behind it still gets its turn, but not the other way
    // round. 10 + 20 + 20 = 50 stays within the budget and leaves room for generation in the same
    // frame.
    for (const Case& c : {Case{"five of 20", {20, 20, 20, 20, 20}, 3, false},
                          Case{"empty then 60", {0, 60}, 2, false}, Case{"60 then empty", {60, 0}, 1, false},
                          Case{"one of 1000", {1000, 20}, 1, false}, Case{"within the budget", {10, 20, 20}, 3, true}}) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        std::vector<engine::Ref<CChunk>> chunks = ChunksOf(w, c.counts);
        w.world->AddPositionToGenerateQueue({0, 100, 0}, ESource::WorldGenerator, GeneratorStatus::NotGenerated,
                                            &w.generator, true);
        w.world->Update();
        int rebuilt = 0;
        // A rebuilt chunk clears its registeredToUpdate flag, so the flags that are down give the
        // number of rebuilds.
        for (auto& chunk : chunks) rebuilt += chunk->registeredToUpdate ? 0 : 1;
        EXPECT_EQ(rebuilt, c.rebuiltInFrameOne);
        EXPECT_EQ(w.generator.calls.size(), c.generatesInFrameOne ? 1u : 0u);
        // What was left over, at most two chunks of 20, fits into the second frame.
        w.world->Update();
        for (auto& chunk : chunks) EXPECT_FALSE(chunk->registeredToUpdate);
    }
}

TEST_F(WorldStep, AFrameDoesOneExpensiveStepInPriorityOrder)
{
    TestWorld w;
    // Reports success without placing a block, so generation brings no new chunk to rebuild into
    // the following frames.
    w.generator.override = [](const CPosition3&) { return true; };
    // A stored chunk to load, a position to generate and an empty pool.
    auto stored = std::make_shared<CSerializedChunk>(3);
    stored->Add({1, 1, 1}, SBlockInfo(T::Stones, EDirection::Front, EDirection::Front, ERotation::R0, ERotation::R0, 20));
    // The key is the file name built from the chunk's corner; it has to match the corner queued
    // for loading on the next line.
    w.storage.files["chunk_100,0,0"] = stored;
    w.world->AddChunkToLoadQueue({100, 0, 0}, ESource::DiskLoader);
    w.world->AddPositionToGenerateQueue({0, 50, 0}, ESource::WorldGenerator, GeneratorStatus::NotGenerated,
                                        &w.generator, true);

    w.world->Update();  // the load
    EXPECT_TRUE(w.world->chunksToLoad.empty());
    // The stored cell {1, 1, 1} is relative to the corner {100, 0, 0}, hence the world cell {101,
    // 1, 1}.
    EXPECT_NE(w.world->GetBlock({101, 1, 1}, true), nullptr);
    EXPECT_TRUE(w.generator.calls.empty());
    w.world->Update();  // the loaded chunk's rebuild (1 block), then the generation
    EXPECT_EQ(w.generator.calls.size(), 1u);
    // The pool is still empty because generation used up this frame; a spare chunk is made when no
    // load or generation is waiting.
    EXPECT_EQ(w.recycler.UnusedChunks(), 0);
    w.world->Update();  // one spare chunk
    EXPECT_EQ(w.recycler.UnusedChunks(), 1);
}

TEST_F(WorldStep, GenerationTakesTheBestScoreFirst)
{
    TestWorld w;
    w.generator.override = [](const CPosition3&) { return true; };
    // Scores are measured from this position. Its x and z give both entries the same distance,
    // which leaves height as the difference.
    w.world->fallbackPlayerPosition = {5, 5, 45};
    // Same horizontal distance: the upper chunk scores 15 lower.
    w.world->AddPositionToGenerateQueue({0, 0, 0}, ESource::WorldGenerator, GeneratorStatus::NotGenerated,
                                        &w.generator, true);
    // Queued second but expected first, so plain queue order could not pass this test.
    w.world->AddPositionToGenerateQueue({0, 10, 0}, ESource::WorldGenerator, GeneratorStatus::NotGenerated,
                                        &w.generator, true);
    w.world->AddPositionToGenerateQueue({0, 10, 0}, ESource::WorldGenerator, GeneratorStatus::NotGenerated,
                                        &w.generator, true);  // refused: already queued
    EXPECT_EQ(w.world->chunksToGenerateList.size(), 2u);
    w.world->Update();
    w.world->Update();
    ASSERT_EQ(w.generator.calls.size(), 2u);
    EXPECT_EQ(w.generator.calls[0], CPosition3(0, 10, 0));
    EXPECT_EQ(w.generator.calls[1], CPosition3(0, 0, 0));
}

// The player is at x = 5 and the visible distance is 60, so the corner at x = 200 is far outside.
// It is dropped when a better entry came before it, yet generated when it is itself the best one
// so far.
TEST_F(WorldStep, EntriesOutsideTheVisibleSquareAreDroppedUnlessBest)
{
    struct Case
    {
        const char* name;
        std::vector<CPosition3> queue;
        std::vector<CPosition3> generated;
    };
    for (const Case& c : {Case{"after a better entry", {{0, 0, 0}, {200, 0, 0}}, {{0, 0, 0}}},
                          Case{"first and unbeaten", {{200, 0, 0}}, {{200, 0, 0}}}}) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        w.recycler.visible = 60;
        w.generator.override = [](const CPosition3&) { return true; };
        w.world->fallbackPlayerPosition = {5, 5, 5};
        for (const CPosition3& corner : c.queue)
            w.world->AddPositionToGenerateQueue(corner, ESource::WorldGenerator, GeneratorStatus::NotGenerated,
                                                &w.generator, true);
        // Three frames are more than the queues need, so an entry wrongly kept would have had time
        // to be generated.
        for (int frame = 0; frame < 3; ++frame) w.world->Update();
        EXPECT_EQ(w.generator.calls, c.generated);
        // The list and the hash set describe the same queue and must be emptied together, for
        // dropped entries as well as generated ones.
        EXPECT_TRUE(w.world->chunksToGenerateList.empty());
        EXPECT_TRUE(w.world->chunksToGenerateHashSet.empty());
    }
}

TEST_F(WorldStep, BuriedEntriesBecomePlaceholdersThreeNewObjectsAtMost)
{
    TestWorld w;
    w.generator.override = [](const CPosition3&) { return true; };
    // The player is placed high above the layer, so the entries at height 0 are hidden beneath it.
    w.world->fallbackPlayerPosition = {5, 60, 5};
    // A full layer of chunks at height 10 covers the four buried entries below it.
    const std::vector<CPosition3> buried = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
    for (const CPosition3& corner : buried) w.Fill(w.Chunk(corner + CPosition3(0, 10, 0)), T::Stones);
    // The covering chunks need their meshes rebuilt and the physics state synced before generation
    // runs, or there would be nothing to hide the entries.
    w.world->UpdateChunksInQueue();
    engine::Physics::SyncTransforms();
    for (const CPosition3& corner : buried)
        w.world->AddPositionToGenerateQueue(corner, ESource::WorldGenerator, GeneratorStatus::NotGenerated,
                                            &w.generator, true);
    // Clears other pending work; the generate list survives, since the call below still finds its
    // four entries.
    w.ClearQueues();
    // Returns true although the generator is not called: making placeholders counts as the frame's
    // work. Four entries minus three placeholders leave one in the list.
    EXPECT_TRUE(w.world->GenerateClosestChunkFromQueue());  // ends after the third new placeholder
    EXPECT_TRUE(w.generator.calls.empty());
    ASSERT_EQ(w.world->chunksToGenerateList.size(), 1u);
    int placeholders = 0;
    for (const CPosition3& corner : buried) {
        engine::Ref<CChunk> chunk = w.world->GetChunkByChunkPosition(corner);
        // The entry still waiting in the list has no chunk yet, so one of the four lookups comes
        // back empty.
        if (!chunk) continue;
        ++placeholders;
        // A placeholder is marked as not created, but its box collider is on, so it already takes
        // up its space for physics.
        EXPECT_TRUE(chunk->notCreated);
        EXPECT_TRUE(chunk->mainBoxCollider->enabled());
    }
    EXPECT_EQ(placeholders, 3);
}

TEST_F(WorldStep, AChunkFileThatKeepsFailingIsGivenUp)
{
    TestWorld w;
    // Makes reads of this chunk fail until the name is taken out of the set again.
    w.storage.damaged.insert("chunk_0,0,0");
    w.world->AddChunkToLoadQueue({0, 0, 0}, ESource::DiskLoader);
    w.world->AddChunkToLoadQueue({0, 0, 0}, ESource::DiskLoader);  // one entry per corner and source
    w.world->AddPositionToGenerateQueue({50, 0, 0}, ESource::WorldGenerator, GeneratorStatus::NotGenerated,
                                        &w.generator, true);
    w.generator.override = [](const CPosition3&) { return true; };
    // One attempt a frame: the entry stays queued after a failure and is removed with the last
    // permitted one, so the size is checked before each Update.
    for (int frame = 0; frame < CWorld::C_MAX_LOAD_FAILURES; ++frame) {
        EXPECT_EQ(w.world->chunksToLoad.size(), 1u);
        w.world->Update();
        EXPECT_TRUE(w.generator.calls.empty());  // a load ends the frame
    }
    // Had the second request been queued too, the count of loads would be higher than this limit.
    EXPECT_EQ(w.storage.loads, CWorld::C_MAX_LOAD_FAILURES);
    EXPECT_TRUE(w.world->chunksToLoad.empty());
    // With the load given up, the generation that waited behind it gets its turn in the very next
    // frame.
    w.world->Update();
    EXPECT_EQ(w.generator.calls.size(), 1u);
}

TEST_F(WorldStep, AChunkWhoseLoadEndsWithoutCellsIsEditedAndSavedAgain)
{
    // A tree reaches into a stored chunk whose file does not read: the oak is placed and the load queued.
    // Then either the file turns out to be gone, or it keeps failing and is given up.
    struct Case
    {
        const char* name;
        bool fileStaysDamaged;
        int frames;
    };
    for (const Case& c : {Case{"no file", false, 1}, Case{"given up", true, CWorld::C_MAX_LOAD_FAILURES}}) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        w.storage.damaged.insert("chunk_0,0,0");
        // The corner counts as generated although no chunk is in memory, so placing a block there
        // turns to the stored file.
        w.world->SetChunkGeneratorStatus({0, 0, 0}, GeneratorStatus::Generated);
        ASSERT_NE(w.Place(T::Oak, {5, 1, 5}, ESource::TreeGenerator), nullptr);
        engine::Ref<CChunk> chunk = w.world->GetChunkByChunkPosition({0, 0, 0});
        ASSERT_TRUE(chunk->needsToLoad);
        // Storage holds no file under this name, so once the damage is lifted the next load finds
        // nothing, and a single frame settles it.
        if (!c.fileStaysDamaged) w.storage.damaged.clear();

        for (int frame = 0; frame < c.frames; ++frame) w.world->Update();
        EXPECT_TRUE(w.world->chunksToLoad.empty());
        // Both endings must clear this flag; the edit and the save below depend on the chunk no
        // longer waiting for its cells.
        EXPECT_FALSE(chunk->needsToLoad);
        // A file that exists but does not read is kept aside; one that is missing leaves nothing
        // to keep.
        EXPECT_EQ(w.storage.keptAside.size(), c.fileStaysDamaged ? 1u : 0u);

        // The player's edit is written as any other, and the chunk settles, so the streamer may take it.
        ASSERT_NE(w.Place(T::Stones, {2, 2, 2}), nullptr);
        w.world->Update();
        w.storage.CompleteWrites();
        ASSERT_TRUE(w.storage.files.contains("chunk_0,0,0"));
        // The oak placed before the load ended and the stone placed after it are both in the file.
        EXPECT_EQ(w.storage.files["chunk_0,0,0"]->Count(), 2);
        EXPECT_EQ(chunk->saveState, CChunk::SaveState::Saved);
    }
}

TEST_F(WorldStep, AGivenUpChunkFileIsKeptAsideInTheDamagedFolder)
{
    vmtest::TempDir dir;
    // Declared before the world, so it is destroyed after it and the pointer set below stays valid
    // for the world's whole life.
    CStorage storage(nullptr, dir.path().string());
    storage.SetWorldName("w", true);
    TestWorld w;
    w.world->worldName = "w";
    w.world->storage = &storage;
    const std::string broken = "not a chunk file";
    // The second round damages the same chunk file again, to meet a Damaged folder that already
    // has a copy under that name.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        dir.Write("Saves/w/chunk_0,0,0", broken);
        w.world->SetChunkGeneratorStatus({0, 0, 0}, GeneratorStatus::Generated);
        ASSERT_NE(w.Place(T::Oak, {5, 1, 5}, ESource::TreeGenerator), nullptr);
        engine::Ref<CChunk> chunk = w.world->GetChunkByChunkPosition({0, 0, 0});
        ASSERT_TRUE(chunk->needsToLoad);
        for (int frame = 0; frame < CWorld::C_MAX_LOAD_FAILURES; ++frame) w.world->Update();
        EXPECT_FALSE(chunk->needsToLoad);
        // An earlier damaged copy stays; the next one takes a new name beside it.
        EXPECT_EQ(dir.Read(round == 0 ? "Damaged/Saves/w/chunk_0,0,0" : "Damaged/Saves/w/chunk_0,0,0_1"), broken);
        w.world->Update();  // the oak's save, in a fresh file
        // Reads the file back through the real storage; a result that is not null shows that the
        // damaged content was replaced.
        std::unique_ptr<CSerializedChunk> saved = storage.LoadChunk({0, 0, 0}, "w", true, true, CompressionMethod::ZL4);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->Count(), 1);
        // Takes the chunk out of memory, so the next round has to go to the file again instead of
        // finding the chunk.
        w.world->RemoveChunk(chunk);
    }
    w.world->storage = nullptr;
}

TEST_F(WorldStep, AGeneratorGivingBackAFailedChunkDoesNotStallTheFrame)
{
    TestWorld w;
    CWorld& world = *w.world;
    // As a generator does when the chunk's file throws: the corner goes back into the queue.
    w.generator.override = [&](const CPosition3& pCorner) {
        world.AddPositionToGenerateQueue(pCorner, ESource::WorldGenerator, GeneratorStatus::Generated, &w.generator,
                                         false);
        return false;
    };
    world.AddPositionToGenerateQueue({0, 0, 0}, ESource::WorldGenerator, GeneratorStatus::Generated, &w.generator,
                                     true);
    for (int frame = 1; frame <= 5; ++frame) {
        world.Update();
        // The count grows by one a frame, so the corner put back is not tried again in the same
        // frame, and it stops growing at the failure limit. After that the corner is no longer
        // accepted, and the list ends up empty.
        EXPECT_EQ(static_cast<int>(w.generator.calls.size()), std::min(frame, CWorld::C_MAX_LOAD_FAILURES));
    }
    EXPECT_TRUE(world.chunksToGenerateList.empty());
}

TEST_F(WorldStep, ChunkLookupAndItsCache)
{
    // Corners round down to a multiple of 10 on each axis, below zero too: -1 gives -10 where
    // plain integer division would give 0, and -10.1 gives -20.
    EXPECT_EQ(CWorld::GetClosestChunkPosition(-1, 0, 9), CPosition3(-10, 0, 0));
    EXPECT_EQ(CWorld::GetClosestChunkPosition(10, 25, -10), CPosition3(10, 20, -10));
    EXPECT_EQ(CWorld::GetClosestChunkPosition(engine::Vector3(-0.5f, 19.9f, -10.1f)), CPosition3(-10, 10, -20));

    TestWorld w;
    engine::Ref<CChunk> first = w.Chunk({-10, 0, 0});
    // The lookup also fills the cache, which the next line reads.
    EXPECT_EQ(w.world->GetChunkByChunkPosition({-10, 0, 0}), first);
    EXPECT_EQ(w.world->GetChunkFromCache(), first);
    w.world->RemoveChunk(first);
    EXPECT_FALSE(w.world->GetChunkByChunkPosition({-10, 0, 0}));
    // Removal has to clear the cache. The object is pooled and soon reused at {20, 0, 0}, so a
    // stale entry would answer for {-10, 0, 0} with a chunk that now lies elsewhere.
    EXPECT_FALSE(w.world->GetChunkFromCache());
    engine::Ref<CChunk> second = w.Chunk({20, 0, 0});  // the pooled object again
    EXPECT_EQ(second, first);
    EXPECT_FALSE(w.world->GetChunkByChunkPosition({-10, 0, 0}));
    EXPECT_EQ(w.world->GetChunkByChunkPosition({20, 0, 0}), second);
    // The second argument counts in chunks, not blocks: {10, 0, 0} plus one chunk along x is {20,
    // 0, 0}.
    EXPECT_EQ(w.world->GetChunkByChunkPosition({10, 0, 0}, {1, 0, 0}), second);
    // The position rounds down to the column x = 20, z = 0; its height of 57 is far above the
    // chunk and does not matter.
    EXPECT_EQ(w.world->GetHighestChunkByWorldPosition({25, 57, 3}), second);
}

TEST_F(WorldStep, GenerationStatusesPerColumn)
{
    TestWorld w;
    CWorld& world = *w.world;
    EXPECT_EQ(world.GetChunkGeneratorStatus({0, 30, 0}), GeneratorStatus::NotGenerated);
    world.SetChunkGeneratorStatus({0, 30, 0}, GeneratorStatus::NeedsToGenerate);
    world.SetChunkGeneratorStatus({0, 10, 0}, GeneratorStatus::Generated);
    // A column is a list indexed by height / 10. Setting height 30 needs index 3, so the list
    // grows to four entries, and the later write at index 1 does not lengthen it.
    EXPECT_EQ(world.allChunks2D.at(CPosition2(0, 0)).size(), 4u);
    // Index 2 was filled in as the list grew and reads as not generated, the same as a column that
    // does not exist.
    EXPECT_EQ(world.GetChunkGeneratorStatus({0, 20, 0}), GeneratorStatus::NotGenerated);
    EXPECT_EQ(world.GetChunkGeneratorStatus({0, 30, 0}), GeneratorStatus::NeedsToGenerate);
    // Taking out a lower entry would shift the ones above it to wrong heights, so this is refused
    // and the status stays.
    EXPECT_FALSE(world.TryRemoveChunkGeneratorStatus({0, 10, 0}));  // below the top entry
    EXPECT_EQ(world.GetChunkGeneratorStatus({0, 10, 0}), GeneratorStatus::Generated);
    EXPECT_TRUE(world.TryRemoveChunkGeneratorStatus({0, 30, 0}));
    EXPECT_EQ(world.allChunks2D.at(CPosition2(0, 0)).size(), 3u);
    // A status that is not there counts as removed, so both of these calls return true.
    EXPECT_TRUE(world.TryRemoveChunkGeneratorStatus({0, 90, 0}));    // beyond the end
    EXPECT_TRUE(world.TryRemoveChunkGeneratorStatus({50, 10, 50}));  // no column
}

TEST_F(WorldStep, WorldRecordsOfOldVersionsAreUpgraded)
{
    struct Case
    {
        int version;
        // True means that the value comes from the record at this version, false that a default or
        // a fix function supplies it.
        bool doors, chests, limits, statusesFromRecord, beds, flags;
    };
    for (const Case& c : {Case{4, true, false, false, false, false, false},
                          Case{9, true, true, true, false, true, false},
                          Case{12, true, true, true, true, true, true}}) {
        SCOPED_TRACE(c.version);
        TestWorld w;
        CWorld::SWorldRecord record;
        record.version = c.version;
        record.minWorldSize = {-5, 0, -5};
        record.maxWorldSize = {4, 9, 4};
        record.generatorLimits = {3, 40};
        record.map2D = {{1, 2}};
        record.map2D_statuses = {{GeneratorStatus::Generated}};
        // Gives two statuses where the record has one, so the length of the column tells which
        // source was used.
        record.fixGeneratorStatus = [](int) {
            return std::vector<GeneratorStatus>{GeneratorStatus::NeedsToGenerate, GeneratorStatus::Generated};
        };
        // The bed at {9, 9, 9} differs from the record's {3, 3, 3} for the same reason.
        record.fixBeds = [] { return std::vector<CPosition3>{{9, 9, 9}}; };
        record.doors_k = {{1, 1, 1}};
        record.doors_v = {true};
        record.chests = {{{2, 2, 2}, nullptr}};
        record.bedPositions = {{3, 3, 3}};
        record.flagPositions = {{4, 4, 4}};
        record.seed = 0;
        w.world->Load("svet", record);
        EXPECT_EQ(w.world->worldName, "svet");
        EXPECT_EQ(w.world->IsDoorOpen({1, 1, 1}), c.doors);
        EXPECT_EQ(w.world->chestMap.contains({2, 2, 2}), c.chests);
        // A seed of 0 is replaced by 512 in the two newer cases and stays 0 for version 4, so the
        // chests column serves for both.
        EXPECT_EQ(w.recycler.seed, c.chests ? 512 : 0);
        // The record counts in chunks and the world in blocks: {4, 9, 4} becomes {40, 90, 40}.
        // Version 4 gets the default size.
        EXPECT_EQ(w.world->MaxWorldSizeBlocks, c.limits ? CPosition3(40, 90, 40) : CPosition3(9990, 310, 9990));
        EXPECT_EQ(w.world->allChunks2D.at(CPosition2(1, 2)).size(), c.statusesFromRecord ? 1u : 2u);
        // The generator limits switch to the record in the same case as the statuses; before that
        // they are 5 to 64.
        EXPECT_EQ(w.world->generatorLimits, c.statusesFromRecord ? SMinMax<int>(3, 40) : SMinMax<int>(5, 64));
        const CPosition3 bed = c.beds ? CPosition3(3, 3, 3) : CPosition3(9, 9, 9);
        EXPECT_EQ(w.world->bedPositions, std::vector<CPosition3>{bed});
        EXPECT_EQ(w.world->flagPositions.size(), c.flags ? 1u : 0u);
    }
}

TEST_F(WorldStep, LeavingWritesEveryWaitingChunkAtOnce)
{
    TestWorld w;
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    w.Place(T::Stones, {1, 1, 1});
    w.world->AddPositionToGenerateQueue({0, 50, 0}, ESource::WorldGenerator, GeneratorStatus::NotGenerated,
                                        &w.generator, true);
    // No CompleteWrites follows, so this one call must do the rebuild, hand over the save and see
    // the write finished.
    w.world->ProcessAllQueues();
    EXPECT_TRUE(w.world->chunksToGenerateList.empty());
    EXPECT_TRUE(w.world->chunksToUpdate.empty());
    EXPECT_TRUE(w.storage.pending.empty());
    EXPECT_EQ(chunk->saveState, CChunk::SaveState::Saved);
    ASSERT_TRUE(w.storage.files.contains("chunk_0,0,0"));
    EXPECT_EQ(w.storage.files.at("chunk_0,0,0")->Count(), 1);
}

TEST_F(WorldStep, LeavingWritesEveryWaitingChunksFileWithItsCells)
{
    vmtest::TempDir dir;
    CStorage files(nullptr, dir.path().string()); // outlives the world, whose chunks point at it
    files.SetWorldName("w", true);
    files.CreateWorldFolder("w", true);
    TestWorld w;
    w.world->storage = &files; // the chunks take it as they wake
    w.world->worldName = "w";
    std::vector<engine::Ref<CChunk>> chunks;
    for (int i = 0; i < 24; ++i) {
        // A grid of six by four chunks in x and y; i = 7 gives the corner {10, 10, 0}.
        engine::Ref<CChunk> chunk = w.Chunk({(i % 6) * 10, (i / 6) * 10, 0});
        // Sizes run from 0 to 41 * 23 = 943 cells, below the 1000 a chunk holds, so the files
        // differ in length and content.
        w.Fill(chunk, i % 2 ? T::Stones : T::Ground, 41 * i);
        w.Place(T::Grass, chunk->position + CPosition3(i % 10, 9, 3));
        chunks.push_back(chunk);
    }
    w.world->ProcessAllQueues();
    EXPECT_TRUE(w.world->chunksToSave.empty());
    for (const engine::Ref<CChunk>& chunk : chunks) {
        SCOPED_TRACE(chunk->saveFileName);
        EXPECT_EQ(chunk->saveState, CChunk::SaveState::Saved);
        // The chunks have not changed since the save, so encoding them again with the world's own
        // settings must give the bytes on disk.
        EXPECT_EQ(engine::files::ReadBytes(dir / "Saves/w" / chunk->saveFileName),
                  CChunkFile::Encode(*chunk->CreateSaveData(), w.world->SupportBinnarySave,
                                     w.world->compressionMethod));
    }
}

TEST_F(WorldStep, ChunksWhoseFilesFailWhileLeavingAreWrittenOnceTheFolderIsUsableAgain)
{
    struct Case {
        const char* name;
        bool folderVanishes; // else one chunk's file is blocked by a folder of its name
    };
    for (const Case c : {Case{"the world folder vanished", true}, Case{"one chunk file cannot be replaced", false}}) {
        SCOPED_TRACE(c.name);
        vmtest::TempDir dir;
        engine::log::ScopedCapture capture;
        CStorage files(nullptr, dir.path().string());
        files.SetWorldName("w", true);
        files.CreateWorldFolder("w", true);
        const fs::path folder = dir / "Saves/w";
        // Encoded before leaving, because the chunks are gone by the time the files are compared.
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> expected;
        std::vector<std::string> failed;
        {
            // The inner block ends the world's life before the retry, so the unsaved bytes have to
            // be held by the storage.
            TestWorld w;
            w.world->storage = &files;
            w.world->worldName = "w";
            std::vector<engine::Ref<CChunk>> chunks;
            for (int i = 0; i < 6; ++i) {
                engine::Ref<CChunk> chunk = w.Chunk({i * 10, 0, 0});
                w.Fill(chunk, i % 2 ? T::Stones : T::Ground, 37 * i + 5);
                w.Place(T::Grass, chunk->position + CPosition3(i, 9, 2));
                chunks.push_back(chunk);
                expected.emplace_back(chunk->saveFileName,
                                      CChunkFile::Encode(*chunk->CreateSaveData(), w.world->SupportBinnarySave,
                                                         w.world->compressionMethod));
            }
            if (c.folderVanishes) {
                fs::remove_all(folder);
                for (const auto& chunk : chunks) failed.push_back(chunk->saveFileName);
            } else {
                // A folder with something in it stands where the chunk's file should go, so the
                // file cannot be put in its place while the other five are written.
                fs::create_directories(folder / chunks[3]->saveFileName / "in the way");
                failed.push_back(chunks[3]->saveFileName);
            }
            w.world->ProcessAllQueues(); // the leave completes
            for (const auto& chunk : chunks) {
                const bool fails = std::find(failed.begin(), failed.end(), chunk->saveFileName) != failed.end();
                // Holds in both directions: a chunk whose write failed must not claim to be saved,
                // and one failure must not hold back the others.
                EXPECT_EQ(chunk->saveState == CChunk::SaveState::Saved, !fails) << chunk->saveFileName;
            }
        } // the world is gone
        for (const std::string& name : failed)
            EXPECT_TRUE(capture.Contains(engine::log::Level::Error, name)) << name;
        EXPECT_EQ(files.keptChunkWrites(), failed.size());
        // The disk is back: the next world entered (here the same one) finds every change on disk.
        if (c.folderVanishes) fs::create_directories(folder);
        else fs::remove_all(folder / failed[0]);
        // Entering a world is what writes the kept chunks again, so the folder has to be usable
        // before this call.
        files.SetWorldName("w", true);
        EXPECT_EQ(files.keptChunkWrites(), 0u);
        for (const auto& [name, bytes] : expected)
            EXPECT_EQ(engine::files::ReadBytes(folder / name), bytes) << name;
        EXPECT_FALSE(engine::files::Exists(folder / "ok"));
    }
}

}  // namespace

namespace {

using worldtest::TestWorld;

TEST_F(WorldStep, SavingFillsTheWorldRecordThatLoadingTakesBack)
{
    TestWorld w;
    w.world->doorStateMap[{1, 2, 3}] = true;
    w.world->bedPositions = {{4, 5, 6}};
    // The record names a column by its corner's x and z divided by 10, so {10, 0, 20} is expected
    // as (1, 2).
    w.world->SetChunkGeneratorStatus({10, 0, 20}, GeneratorStatus::Generated);
    const CSerializedWorld& record = w.world->Save();
    EXPECT_EQ(record.version, CConfigGame::C_WORLD_VERSION);
    EXPECT_EQ(record.doors_k, std::vector<CPosition3>{CPosition3(1, 2, 3)});
    EXPECT_EQ(record.bedPositions, w.world->bedPositions);
    ASSERT_EQ(record.map2D.size(), 1u);
    EXPECT_EQ(record.map2D[0], CPosition2(1, 2));
}

}  // namespace

TEST_F(WorldStep, QueuedSavesAreSpreadOverFramesByTheirCellsAndAllGetWritten)
{
    // 26 chunks: 24 full ones and two of 500 cells, more than one frame's share of cells.
    TestWorld w;
    std::vector<int> counts(24, 1000);
    counts.push_back(500);
    counts.push_back(500);
    const std::vector<engine::Ref<CChunk>> chunks = ChunksOf(w, counts);
    // Cancels the rebuilds that ChunksOf registered. The list and the flags in the loop below are
    // reset together so that they agree, and saves are then the only work queued.
    w.world->chunksToUpdate.clear();
    for (const auto& chunk : chunks) {
        chunk->registeredToUpdate = false;
        chunk->SaveNext();
    }
    std::vector<int> savedPerFrame;
    // Runs at least one frame and at most four, so a queue that does not drain fails the
    // comparison instead of looping forever.
    for (int frame = 0; frame < 4 && (!w.world->chunksToSave.empty() || savedPerFrame.empty()); ++frame) {
        // Nothing completes a write inside the loop, so the growth of pending is the number of
        // saves handed over in this frame.
        const std::size_t before = w.storage.pending.size();
        w.world->Update();
        savedPerFrame.push_back(static_cast<int>(w.storage.pending.size() - before));
    }
    // Newest first: the two small chunks and 19 full ones reach 20,000 cells; the last five wait a frame.
    EXPECT_EQ(savedPerFrame, (std::vector<int>{21, 5}));
    w.storage.CompleteWrites();
    for (const auto& chunk : chunks) EXPECT_EQ(chunk->saveState, CChunk::SaveState::Saved) << chunk->ToString();
}
