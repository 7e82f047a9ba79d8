// A chunk's save states across queued writes, the copy of its cells a write takes, and the
// lights, arrows and boxes a chunk keeps for its cells.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "WorldTestKit.h"

namespace {

using T = EBlockType;
using S = CChunk::SaveState;
using worldtest::TestWorld;

// Each test builds its own TestWorld, whose storage keeps records in memory and holds queued
// writes in pending until CompleteWrites is called. That lets a test stop between the handover and
// the answer and look at the chunk there. A change puts the chunk in WantsToSave and in
// chunksToSave, the handover makes it Saving, and the answer makes it Saved or sends it back to
// WantsToSave. Save(false) and removing a chunk that still wants to save skip pending and write at
// once.
class ChunkSave : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { worldtest::SetUpWorldSuite(); }
    void SetUp() override { worldtest::SetUpWorldTest(); }

    // Gives -1 when no record exists under the name, so a missing file can't be mistaken for a
    // stored chunk with 0 cells.
    int StoredCells(TestWorld& pWorld, const std::string& pName)
    {
        auto found = pWorld.storage.files.find(pName);
        return found == pWorld.storage.files.end() ? -1 : found->second->Count();
    }
};

TEST_F(ChunkSave, ChangesQueueOneSaveThatTheStepHandsToStorage)
{
    TestWorld w;
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    EXPECT_EQ(chunk->saveFileName, "chunk_0,0,0");
    // Repeated requests must not add entries: three calls still leave one in chunksToSave.
    for (int i = 0; i < 3; ++i) chunk->SaveNext();
    EXPECT_EQ(w.world->chunksToSave.size(), 1u);
    EXPECT_EQ(chunk->saveState, S::WantsToSave);
    w.world->Update();
    EXPECT_EQ(chunk->saveState, S::Saving);
    EXPECT_TRUE(w.world->chunksToSave.empty());
    ASSERT_EQ(w.storage.pending.size(), 1u);
    w.storage.CompleteWrites();
    EXPECT_EQ(chunk->saveState, S::Saved);
}

TEST_F(ChunkSave, OnlyTheNewestOfTwoQueuedWritesMarksTheChunkSaved)
{
    TestWorld w;
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    w.Place(T::Stones, {1, 1, 1});
    w.world->SaveChunksFromQueue(true);  // first write queued
    w.Place(T::Stones, {2, 1, 1});        // a change while it is pending
    EXPECT_EQ(chunk->saveState, S::WantsToSave);
    w.world->SaveChunksFromQueue(true);  // second write queued
    ASSERT_EQ(w.storage.pending.size(), 2u);

    // Finishes just one of the two writes. The file then holds the single cell of the first write,
    // while the chunk stays Saving because the second, with two cells, is still pending.
    w.storage.CompleteWrites(1);
    EXPECT_EQ(chunk->saveState, S::Saving);  // still pending: the pool must not take it back
    EXPECT_EQ(StoredCells(w, "chunk_0,0,0"), 1);
    w.storage.CompleteWrites(1);
    EXPECT_EQ(chunk->saveState, S::Saved);
    EXPECT_EQ(StoredCells(w, "chunk_0,0,0"), 2);
}

TEST_F(ChunkSave, AWriteCarriesTheCellsAsTheyWereWhenItWasQueued)
{
    TestWorld w;
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    w.Place(T::Stones, {1, 1, 1});
    w.Place(T::Grass, {1, 2, 1});
    // Set before the save is queued, because the record takes the flag along with the cells; it
    // comes back as record.p below.
    chunk->processed = true;
    w.world->SaveChunksFromQueue(true);
    // The chunk goes back to the pool and is emptied while the worker has not written yet.
    w.world->RemoveChunk(chunk);
    // The live chunk is already empty here, so the two cells found in the file can only come from
    // the copy taken at queueing.
    EXPECT_EQ(chunk->blocksCount, 0);
    w.storage.CompleteWrites();
    // An ASSERT, since the lines below index entries 0 and 1 of the record.
    ASSERT_EQ(StoredCells(w, "chunk_0,0,0"), 2);
    const CSerializedChunk& record = *w.storage.files.at("chunk_0,0,0");
    EXPECT_TRUE(record.p);
    EXPECT_EQ(record.k[0], CPosition3(1, 1, 1));
    EXPECT_EQ(record.v[0].t, T::Stones);
    EXPECT_EQ(record.v[0].h, 20);
    EXPECT_EQ(record.v[1].t, T::Grass);

    // A late answer for the chunk's earlier life changes nothing in its new one.
    engine::Ref<CChunk> again = w.Chunk({30, 0, 0});
    // The pool has to hand out the same object for the new position, otherwise the late answer
    // below would reach a chunk that was never reused.
    ASSERT_EQ(again, chunk);
    again->Save(true);
    // An answer counts only if its generation is the chunk's current one. One less stands for an
    // earlier write, so even a reported success leaves the state at Saving.
    chunk->OnSaveWritten(chunk->saveGeneration() - 1, true);
    EXPECT_EQ(again->saveState, S::Saving);
}

TEST_F(ChunkSave, AFailedWriteQueuesTheChunkAgain)
{
    TestWorld w;
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    w.Place(T::Stones, {1, 1, 1});
    w.storage.failWrites = true;
    w.world->SaveChunksFromQueue(true);
    w.storage.CompleteWrites();
    // The failed answer undoes Saving and puts the chunk back in the queue once, so the next pass
    // retries without any new change to the cells.
    EXPECT_EQ(chunk->saveState, S::WantsToSave);
    EXPECT_EQ(w.world->chunksToSave.size(), 1u);
    w.storage.failWrites = false;
    w.world->SaveChunksFromQueue(true);
    w.storage.CompleteWrites();
    EXPECT_EQ(chunk->saveState, S::Saved);
}

TEST_F(ChunkSave, AChunkWaitingForItsFileIsNotSaved)
{
    TestWorld w;
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    w.Place(T::Stones, {1, 1, 1});
    chunk->needsToLoad = true;
    w.world->SaveChunksFromQueue(true);
    EXPECT_EQ(chunk->saveState, S::WantsToSave);
    EXPECT_EQ(w.world->chunksToSave.size(), 1u);  // keeps its entry until it is loaded
    EXPECT_TRUE(w.storage.pending.empty());
    // The direct save has to decline as well, not just the pass over the queue.
    chunk->Save(false);
    EXPECT_EQ(chunk->saveState, S::WantsToSave);
}

TEST_F(ChunkSave, AChunkWithoutStorageIsNotReportedSaved)
{
    TestWorld w;
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    chunk->storage = nullptr;
    w.Place(T::Stones, {1, 1, 1});
    // Must exist before Save runs, as it has to catch the error that names the chunk's file.
    engine::log::ScopedCapture capture;
    chunk->Save(false);
    EXPECT_EQ(chunk->saveState, S::WantsToSave) << "nothing was written";
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "chunk_0,0,0"));
    chunk->storage = &w.storage;
    chunk->Save(false);
    EXPECT_EQ(chunk->saveState, S::Saved);
    EXPECT_EQ(StoredCells(w, "chunk_0,0,0"), 1);
}

TEST_F(ChunkSave, DisablingAChunkThatWantsToSaveWritesItFirst)
{
    TestWorld w;
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    w.Place(T::Stones, {1, 1, 1});
    // Placing the block left the chunk in WantsToSave and no queue pass has run, so removal is the
    // last moment its cells can be written.
    w.world->RemoveChunk(chunk);
    EXPECT_EQ(StoredCells(w, "chunk_0,0,0"), 1);  // at once, without the worker
    EXPECT_TRUE(w.storage.pending.empty());
    EXPECT_TRUE(w.world->chunksToSave.empty());
    EXPECT_FALSE(chunk->gameObject()->activeSelf());
    EXPECT_EQ(w.recycler.UnusedChunks(), 1);
}

TEST_F(ChunkSave, ADecoratorLoadsTheStoredChunkBeforePlacingIntoIt)
{
    TestWorld w;
    auto stored = std::make_shared<CSerializedChunk>(3);
    stored->Add({5, 0, 5}, SBlockInfo(T::Grass, EDirection::Front, EDirection::Front, ERotation::R0, ERotation::R0, 5));
    stored->p = false;
    w.storage.files["chunk_0,0,0"] = stored;
    w.world->SetChunkGeneratorStatus({0, 0, 0}, GeneratorStatus::NeedsToGenerate);
    ASSERT_NE(w.Place(T::Oak, {5, 1, 5}, ESource::TreeGenerator), nullptr);
    engine::Ref<CChunk> chunk = w.world->GetChunkByChunkPosition({0, 0, 0});
    // One Grass cell from the file plus the Oak just placed; a count of 1 would mean the stored
    // cells were lost.
    EXPECT_EQ(chunk->blocksCount, 2);
    EXPECT_FALSE(chunk->processed);

    // A damaged file: the block is placed all the same and the load is queued.
    TestWorld broken;
    broken.storage.damaged.insert("chunk_0,0,0");
    broken.world->SetChunkGeneratorStatus({0, 0, 0}, GeneratorStatus::Generated);
    ASSERT_NE(broken.Place(T::Oak, {5, 1, 5}, ESource::TreeGenerator), nullptr);
    EXPECT_TRUE(broken.world->GetChunkByChunkPosition({0, 0, 0})->needsToLoad);
    ASSERT_EQ(broken.world->chunksToLoad.size(), 1u);
    // The queued load keeps the source of the placement that asked for it.
    EXPECT_EQ(broken.world->chunksToLoad[0].source, ESource::TreeGenerator);
}

TEST_F(ChunkSave, ATorchLightsItsCellAndRebuildsTheChunksAroundIt)
{
    TestWorld w;
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    engine::Ref<CChunk> next = w.Chunk({10, 0, 0});
    engine::Ref<CChunk> far = w.Chunk({40, 0, 0});
    for (auto& c : {chunk, next, far}) w.Fill(c, T::Stones, 100);
    w.world->UpdateChunksInQueue();
    engine::Physics::SyncTransforms();
    // Filling the chunks touched the queues too. Emptying them here means registeredToUpdate below
    // can be set only by the torch.
    w.ClearQueues();

    ASSERT_NE(w.Place(T::Torch, {8, 2, 5}), nullptr);
    ASSERT_EQ(chunk->lights.size(), 1u);
    engine::Ref<engine::GameObject> light = chunk->lights.begin()->second;
    // The light sits half a unit above the cell's position: y 2 becomes 2.5, while x and z stay.
    EXPECT_EQ(light->transform()->position(), engine::Vector3(8, 2.5f, 5));
    engine::Ref<ITorchLight> torch = light->GetComponent<ITorchLight>();
    ASSERT_TRUE(torch);
    EXPECT_FLOAT_EQ(torch->intensity(), 2.0f);
    EXPECT_FLOAT_EQ(torch->range(), 15.0f);
    // With range 15 a torch at x 8 reaches x 23, so the chunk at 10 is within reach and the one at
    // 40 is not.
    EXPECT_TRUE(next->registeredToUpdate);
    EXPECT_FALSE(far->registeredToUpdate);

    // The rebuild shades blocks by the torch: full light at the torch, less further away.
    engine::Physics::SyncTransforms();
    w.world->UpdateChunksInQueue();
    float brightest = 0.0f;
    // The light value is in the x of the second UV set. The maximum is taken because vertices
    // further from the torch are darker.
    for (const engine::Vector2& uv : chunk->opaqueMeshes[0]->uv2()) brightest = std::max(brightest, uv.x);
    EXPECT_GT(brightest, 0.7f);
    // Cleared again so that the last check proves the removal, not the placing, registered the
    // neighbour.
    w.ClearQueues();
    EXPECT_TRUE(w.world->RemoveBlock({8, 2, 5}, ESource::PlayerOrNPC));
    EXPECT_TRUE(chunk->lights.empty());
    EXPECT_FALSE(light->activeSelf());  // back in the pool
    EXPECT_TRUE(next->registeredToUpdate);
}

TEST_F(ChunkSave, ArrowsFallOutOfARemovedBlock)
{
    TestWorld w;
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    w.Place(T::Stones, {3, 3, 3});
    engine::Ref<engine::GameObject> arrow = engine::GameObject::Create("Arrow", chunk->transform());
    // The arrow's cell is found by rounding to the nearest whole number: 3.4, 3.2 and 2.6 all give
    // 3. Cutting off the fraction would put z in cell 2.
    arrow->transform()->SetPosition({3.4f, 3.2f, 2.6f});
    chunk->AddArrow(arrow);
    ASSERT_EQ(chunk->arrows.count({3, 3, 3}), 1u);
    w.world->RemoveBlock({3, 3, 3}, ESource::PlayerOrNPC);
    EXPECT_TRUE(chunk->arrows.empty());
    EXPECT_FALSE(arrow->activeSelf());
    // The arrow was created under the chunk's transform, so it must be detached as well as
    // switched off.
    EXPECT_FALSE(arrow->transform()->parent());
}

}  // namespace
