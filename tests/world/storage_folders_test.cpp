// Save folders: names that may become paths, the listing that never deletes, writes through
// temporaries, queued writes around a rename, chunk writes gathered in a batch, the first save's marker
// and column loads.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "framework/threading/CThreadController.h"
#include "support/TempDir.h"
#include "world/storage/CChunkFile.h"
#include "world/storage/CStorage.h"
#include "world/CConfigDebug.h"

namespace fs = std::filesystem;

namespace
{
// Gives every test a fresh data folder, a running worker thread and a storage on top of both.
// Tests enter a world with SetWorldName, ask for writes, call WaitForWrites and then look at the
// files and at the captured log.
class Storage : public ::testing::Test
{
protected:
    // Declared first and so destroyed last: the folder outlives everything that may still write
    // into it.
    vmtest::TempDir dir;
    TolvarEngine::CThreadController threads;
    std::unique_ptr<CStorage> storage;
    // The storage reaches these three records through the pointers handed over in SetUp, so a test
    // changes what the next save holds by changing the member.
    CSerializedWorld world;
    CSerializedPlayer player;
    SerializedNPCs npcs;
    engine::log::ScopedCapture capture;

    void SetUp() override
    {
        // The storage is handed this controller for its queued writes, so the worker is started
        // before the storage is made.
        threads.Awake();
        threads.StartAsyncThread();
        storage = std::make_unique<CStorage>(&threads, dir.path().string());
        world.Init();
        player.Init();
        // The sources capture this and give out pointers into the fixture, so the storage must be
        // gone before the fixture's members are.
        storage->SetRecordSources({[this] { return &world; }, [this] { return &player; }, [this] { return &npcs; },
                                   [] { return std::string("w"); }, [] { return false; }});
    }
    void TearDown() override
    {
        // Waits for the queued writes first, then destroys the storage while the controller it
        // points to is still alive.
        storage->WaitForWrites();
        storage.reset();
        // The configuration is one object for the whole process. Without this, a test that turns
        // readOnly on would stop the writes of those that follow.
        CConfigDebug::Get().readOnly = false;
    }

    fs::path Save(const std::string& pName) const { return dir / "Saves" / pName; }
    // Lays out a save by hand: three records and, with pOk, the marker. Leaving out the marker or
    // emptying NPC gives the two kinds of damaged save that the listing must recognise.
    void MakeSave(const std::string& pName, bool pOk, bool pEmptyNpc = false)
    {
        dir.Write("Saves/" + pName + "/world", "{}");
        dir.Write("Saves/" + pName + "/player", "{}");
        dir.Write("Saves/" + pName + "/NPC", pEmptyNpc ? "" : "{}");
        if (pOk) dir.Write("Saves/" + pName + "/ok", "");
    }
    // One cell is enough, as StoredType tells two writes apart by the type of the first cell.
    std::shared_ptr<CSerializedChunk> Chunk(EBlockType pType)
    {
        auto chunk = std::make_shared<CSerializedChunk>();
        chunk->Add({1, 1, 1}, SBlockInfo(pType, EDirection::Front, EDirection::Front, ERotation::R0, ERotation::R0, 1));
        return chunk;
    }
    // The world name is "w" unless a test replaces it. The batch test enters "one" and still finds
    // these writes in Saves/one, so it is the entered world that decides where they land there.
    IChunkStorage::SChunkWrite Write(std::shared_ptr<CSerializedChunk> pChunk, const CPosition3& pCorner)
    {
        IChunkStorage::SChunkWrite write;
        write.record = std::move(pChunk);
        write.fileName = CStorage::GetChunkFileName(pCorner);
        write.worldName = "w";
        return write;
    }
    // A record of cells whose health is pGeneration, so the stored file tells which write it holds.
    std::shared_ptr<CSerializedChunk> ChunkOfGeneration(int pGeneration)
    {
        auto chunk = std::make_shared<CSerializedChunk>();
        // Ten cells along a diagonal, each with the same health, so reading the first cell back is
        // enough to know the write.
        for (int x = 0; x < 10; ++x)
            chunk->Add({x, 0, x}, SBlockInfo(EBlockType::Stones, EDirection::Front, EDirection::Front, ERotation::R0,
                                             ERotation::R0, static_cast<std::int16_t>(pGeneration)));
        return chunk;
    }
    int StoredGeneration(const fs::path& pFile)
    {
        // Reads the binary LZ4 form, so it suits writes left at the defaults. The generations used
        // start at 1, which keeps -1 free to mean a file without cells.
        std::unique_ptr<CSerializedChunk> chunk = CChunkFile::Load(pFile.string(), true, CompressionMethod::ZL4);
        return chunk->Count() ? chunk->v[0].h : -1;
    }
    EBlockType StoredType(const fs::path& pFile)
    {
        std::unique_ptr<CSerializedChunk> chunk = CChunkFile::Load(pFile.string(), true, CompressionMethod::ZL4);
        return chunk->Count() ? chunk->v[0].t : EBlockType::None;
    }
};

TEST_F(Storage, NamesThatCannotBecomePaths)
{
    MakeSave("keep", true);
    // Covers an empty name, the two dot names, both kinds of slash, a control character and a name
    // of 300 characters. "../keep" leads back to a real save, so a delete that followed the path
    // would do visible harm.
    for (const std::string& name : std::vector<std::string>{"", ".", "..", "a/b", "../keep", "a\\b", "a\nb", std::string(300, 'x')})
    {
        // Every entry point has to refuse by itself: deleting answers false, entering and renaming
        // throw.
        EXPECT_FALSE(CStorage::IsValidWorldName(name)) << name;
        EXPECT_FALSE(storage->DeleteSave(name, true)) << name;
        EXPECT_THROW(storage->SetWorldName(name, true), CStorageError) << name;
        EXPECT_THROW(storage->SetNewWorldName(name), CStorageError) << name;
    }
    EXPECT_TRUE(engine::files::Exists(Save("keep") / "ok"));
    // Spaces, letters outside ASCII and a dot within the name are allowed.
    for (const std::string name : {"Svet 1", "_生存1", "a.b"})
        EXPECT_TRUE(CStorage::IsValidWorldName(name)) << name;
    EXPECT_EQ(CStorage::GetChunkFileName({-10, 0, 20}), "chunk_-10,0,20");
}

// Three outcomes are told apart: listed, passed over in place, and moved under Damaged with its
// path kept. Nothing is deleted in any of them.
TEST_F(Storage, ListingMovesDamagedSavesAsideAndDeletesNothing)
{
    MakeSave("good", true);
    MakeSave("noOk", false);
    MakeSave("emptyNpc", true, true);
    dir.Write("Maps/good/ok", ""); // named like a save: not listed, stays
    dir.Write("Maps/good/world", "{}");
    dir.Write("Maps/map/ok", "");
    dir.Write("Maps/map/world", "{}");
    dir.Write("Maps/noWorld/ok", "");
    dir.Write("Maps/bare/world", "{}");
    std::vector<CStorage::SFileInfo> list = storage->GetSavedWorlds();
    // Two of the seven folders remain: the save "good" and the map "map". Maps/good shares its
    // name with a save, and Maps/noWorld has a marker but no world, so both are passed over.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "good");
    EXPECT_TRUE(list[0].isSave);
    EXPECT_EQ(list[1].name, "map");
    EXPECT_FALSE(list[1].isSave);
    EXPECT_TRUE(engine::files::Exists(dir / "Maps/good/ok"));
    EXPECT_TRUE(engine::files::Exists(dir / "Maps/noWorld/ok"));
    // The other files of a damaged save move along with it: emptyNpc is damaged because of NPC,
    // and its player file is found in the new place.
    for (const char* moved : {"Damaged/Saves/noOk/world", "Damaged/Saves/emptyNpc/player", "Damaged/Maps/bare/world"})
        EXPECT_TRUE(engine::files::Exists(dir / moved)) << moved;
    EXPECT_FALSE(engine::files::Exists(Save("noOk")));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Warning, "Save "));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Warning, "CStorage: Mapa je pozkozena: "));
}

TEST_F(Storage, ListingWithoutFoldersCreatesNothing)
{
    EXPECT_TRUE(storage->GetSavedWorlds().empty());
    EXPECT_FALSE(engine::files::Exists(dir / "Saves"));
    EXPECT_FALSE(engine::files::Exists(dir / "Maps"));
}

TEST_F(Storage, FirstSaveWritesTheMarkerAfterTheRecords)
{
    storage->SetWorldName("w", true);
    storage->CreateWorldFolder("w", true);
    std::promise<void> release;
    // Shared, because the task that captures the gate may have to be copied, which a plain future
    // does not allow. The wait also ends if the promise is destroyed unset, so an early return
    // from the test does not hang the worker.
    std::shared_future<void> gate = release.get_future().share();
    // The worker stops in this task, so everything queued after it stays queued until release is
    // set. The state in between can then be looked at without a race.
    threads.AddToAsyncThread([gate] { gate.wait(); });
    world.seed = 1;
    storage->OnWorldGenerated("w", true);
    world.seed = 2; // the game goes on changing its record; the queued copy keeps what was asked for
    EXPECT_FALSE(engine::files::Exists(Save("w") / "ok"));
    EXPECT_TRUE(storage->GetSavedWorlds().empty()); // young, not damaged: stays in place
    EXPECT_TRUE(engine::files::IsFolder(Save("w")));
    release.set_value();
    storage->WaitForWrites();
    for (const char* file : {"world", "player", "NPC", "ok"})
        EXPECT_TRUE(engine::files::Exists(Save("w") / file)) << file;
    // Seed 1 proves that the record was copied when the save was asked for, although it was
    // written after the seed had become 2.
    EXPECT_EQ(CSerializedWorld::Load((Save("w") / "world").string())->seed, 1);
    // Once the marker is there, the same folder that was passed over above is listed.
    ASSERT_EQ(storage->GetSavedWorlds().size(), 1u);
}

// Fails the first records in two ways, by removing the folder and by blocking one record. The
// marker must stay absent then and also after the held chunk write is tried again.
TEST_F(Storage, ANewWorldWhoseFirstRecordsFailGetsNoMarkerWhateverIsWrittenAgainLater)
{
    for (const bool folderVanishes : {true, false})
    {
        const std::string name = folderVanishes ? "vanished" : "blocked";
        SCOPED_TRACE(name);
        // A write held in the first round is still held in the second, so the count is taken as a
        // difference: 0 to 1, then 1 to 2.
        const std::size_t heldBefore = storage->keptChunkWrites();
        storage->SetWorldName(name, true);
        storage->CreateWorldFolder(name, true);
        // A chunk of the start area fails too, and is held.
        fs::create_directories(Save(name) / "chunk_0,0,0" / "in the way");
        IChunkStorage::SChunkWrite write = Write(Chunk(EBlockType::Stones), {0, 0, 0});
        write.worldName = name;
        storage->SaveChunk(std::move(write), false, {});
        if (folderVanishes)
            fs::remove_all(Save(name));
        else
            fs::create_directories(Save(name) / "player" / "in the way");
        storage->OnWorldGenerated(name, true);
        storage->WaitForWrites();
        EXPECT_FALSE(engine::files::Exists(Save(name) / "ok"));
        // The vanished folder fails at the first record, world, while the blocked one fails at
        // player.
        EXPECT_TRUE(capture.Contains(engine::log::Level::Error, folderVanishes ? "vanished/world" : "blocked/player"));
        // Entering a world writes what was held; the marker stays unwritten and no folder is made.
        storage->SetWorldName("next", true);
        EXPECT_FALSE(engine::files::Exists(Save(name) / "ok"));
        // Trying a held write again must not bring a vanished folder back; the blocked one was
        // there all along.
        EXPECT_EQ(engine::files::Exists(Save(name)), !folderVanishes);
        EXPECT_EQ(storage->keptChunkWrites(), heldBefore + 1);
    }
}

// The worker reaches the first world's records after the second world has been entered. Both
// records and marker have to go by the world they were asked for, not by the one that is current
// when they are written.
TEST_F(Storage, AFirstSavesMarkerGoesToItsOwnWorldWhenAnotherIsEnteredBeforeTheWorkerGetsToIt)
{
    storage->SetWorldName("first", true);
    storage->CreateWorldFolder("first", true);
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    threads.AddToAsyncThread([gate] { gate.wait(); });
    // Queued behind the gate, so none of the first world's records is on disk when the second
    // world is entered below.
    storage->OnWorldGenerated("first", true);
    // The player leaves and makes another world while the worker is still busy with the first one's writes.
    storage->SetWorldName("second", true);
    storage->CreateWorldFolder("second", true);
    // A listing meanwhile leaves the young world alone, though it is no longer the current one.
    EXPECT_TRUE(storage->GetSavedWorlds().empty());
    EXPECT_TRUE(engine::files::IsFolder(Save("first")));
    release.set_value();
    storage->WaitForWrites();
    for (const char* file : {"world", "player", "NPC", "ok"})
        EXPECT_TRUE(engine::files::Exists(Save("first") / file)) << file;
    // The second world has been entered but its generation was not reported yet, so it must have
    // no marker.
    EXPECT_FALSE(engine::files::Exists(Save("second") / "ok"));
    // The first world is listed, not taken for damaged and moved aside.
    storage->OnWorldGenerated("second", true);
    storage->WaitForWrites();
    const std::vector<CStorage::SFileInfo> list = storage->GetSavedWorlds();
    ASSERT_EQ(list.size(), 2u);
    // The folder is made when something is set aside, so its absence shows that neither young
    // world was taken for damaged.
    EXPECT_FALSE(engine::files::Exists(dir / "Damaged"));
}

TEST_F(Storage, TwoSavesThroughTemporariesLeaveOnlyTheFinalFiles)
{
    storage->SetWorldName("w", true);
    storage->CreateWorldFolder("w", true);
    world.seed = 1;
    storage->SaveGame(true, true);
    world.seed = 2;
    storage->SaveGame(true, true);
    storage->WaitForWrites();
    // Exactly world, player and NPC: no temporary is left, and SaveGame writes no marker.
    EXPECT_EQ(engine::files::ListFiles(Save("w")).size(), 3u);
    EXPECT_EQ(CSerializedWorld::Load((Save("w") / "world").string())->seed, 2);
}

// A record is written to a temporary that then replaces the old file. When the replacing fails,
// the new data must survive in the temporary, and the caller must hear of it.
TEST_F(Storage, FailedReplaceIsReportedAndTheTemporaryKept)
{
    storage->SetWorldName("w", true);
    storage->CreateWorldFolder("w", true);
    // The folder holds something, so the finished temporary cannot take its place.
    fs::create_directories(Save("w") / "world" / "blocker"); // a folder where the record should be
    EXPECT_THROW(storage->SaveWorld(world, "w", true, false, true), CStorageError);
    EXPECT_TRUE(engine::files::IsFile(Save("w") / "world_tmp"));
    fs::remove_all(Save("w") / "world");
    // The same call has to work once the obstacle is gone, in spite of the temporary left from the
    // failed try, and it must use that temporary up.
    storage->SaveWorld(world, "w", true, false, true); // the next save goes through
    EXPECT_TRUE(engine::files::IsFile(Save("w") / "world"));
    EXPECT_FALSE(engine::files::Exists(Save("w") / "world_tmp"));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "nelze nahradit"));

    // A chunk write at once that fails is told to the chunk, not thrown at the world's save loop.
    fs::create_directories(Save("w") / "chunk_0,0,0" / "blocker");
    std::vector<bool> answers;
    // The answer is there as soon as the call returns. A write at once tells its result directly,
    // so no threads.Update is needed.
    storage->SaveChunk(Write(Chunk(EBlockType::Stones), {0, 0, 0}), false, [&](bool pOk) { answers.push_back(pOk); });
    EXPECT_EQ(answers, std::vector<bool>{false});
}

// One chunk is queued before the rename and one after it. Both must end in the renamed folder, and
// no write may bring the old folder back.
TEST_F(Storage, RenameKeepsQueuedWritesInOrder)
{
    storage->SetWorldName("old", true);
    storage->CreateWorldFolder("old", true);
    // Hold the worker so that the writes and the rename queue up behind each other.
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    threads.AddToAsyncThread([gate] { gate.wait(); });
    storage->SaveChunk(Write(Chunk(EBlockType::Stones), {0, 0, 0}), true, {});
    storage->SetNewWorldName("new");
    // Asked for while the folder on disk still has the old name, but run after the move. Its path
    // has to be settled with the rename in mind.
    storage->SaveChunk(Write(Chunk(EBlockType::Ground), {10, 0, 0}), true, {});
    release.set_value();
    storage->WaitForWrites();
    EXPECT_FALSE(engine::files::Exists(Save("old")));
    EXPECT_EQ(StoredType(Save("new") / "chunk_0,0,0"), EBlockType::Stones);
    EXPECT_EQ(StoredType(Save("new") / "chunk_10,0,0"), EBlockType::Ground);
    EXPECT_EQ(storage->actualWorldFolderName(), Save("new").string() + "/");
    // The rename counts as finished once the worker has carried it out, not when it was asked for.
    EXPECT_FALSE(storage->worldRenamed());

    storage->SetNewWorldName("new"); // the current name: nothing moves
    storage->WaitForWrites();
    EXPECT_TRUE(engine::files::IsFolder(Save("new")));
}

TEST_F(Storage, ANewerWriteAtOnceStaysWhenAnOlderQueuedOneLandsAfterTheRename)
{
    // The worker is held so that the rename and an older write queue up behind it while a newer state of
    // the same file is written at once, into the folder the rename then moves.
    for (const bool together : {false, true})
    {
        // Each round has its own pair of names, because the folder renamed in the first round
        // still exists in the second.
        const std::string from = together ? "old batch" : "old";
        const std::string to = together ? "new batch" : "new";
        storage->SetWorldName(from, true);
        storage->CreateWorldFolder(from, true);
        std::promise<void> release;
        threads.AddToAsyncThread([gate = release.get_future().share()] { gate.wait(); });
        // Order on the worker: the move to the new name, then generation 1. Generation 2 goes to
        // disk at once under the old name and is carried along by the move, so generation 1 must
        // be recognised as older though the path has changed.
        storage->SetNewWorldName(to);
        storage->SaveChunk(Write(ChunkOfGeneration(1), {0, 0, 0}), true, {});
        {
            // The batch writes when it is destroyed, at the end of this block. It has to end
            // before the worker is released, or generation 2 would not be on disk when the folder
            // moves.
            std::optional<IChunkStorage::ChunkBatch> batch;
            if (together) batch.emplace(storage.get());
            storage->SaveChunk(Write(ChunkOfGeneration(2), {0, 0, 0}), false, {});
        }
        release.set_value();
        storage->WaitForWrites();
        EXPECT_EQ(StoredGeneration(Save(to) / "chunk_0,0,0"), 2) << (together ? "in a batch" : "alone");
    }
}

// The target exists, so the rename fails on the worker. The storage then has to go back to the old
// path, or later chunks would be mixed into the other world.
TEST_F(Storage, RenameOntoAnExistingWorldKeepsTheOldPaths)
{
    MakeSave("other", true);
    storage->SetWorldName("w", true);
    storage->CreateWorldFolder("w", true);
    storage->SetNewWorldName("other");
    storage->WaitForWrites();
    EXPECT_EQ(storage->actualWorldFolderName(), Save("w").string() + "/");
    // Written after the failed rename, to see where new writes go from here on.
    storage->SaveChunk(Write(Chunk(EBlockType::Stones), {0, 0, 0}), true, {});
    storage->WaitForWrites();
    EXPECT_TRUE(engine::files::Exists(Save("w") / "chunk_0,0,0"));
    EXPECT_FALSE(engine::files::Exists(Save("other") / "chunk_0,0,0"));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "nelze prejmenovat"));
}

// The older write is still queued when the newer one lands. The worker must later leave the newer
// file alone.
TEST_F(Storage, WriteAtOnceIsNotOverwrittenByAnOlderQueuedOne)
{
    storage->SetWorldName("w", true);
    storage->CreateWorldFolder("w", true);
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    threads.AddToAsyncThread([gate] { gate.wait(); });
    std::vector<bool> answers;
    storage->SaveChunk(Write(Chunk(EBlockType::Stones), {0, 0, 0}), true, [&](bool pOk) { answers.push_back(pOk); });
    storage->SaveChunk(Write(Chunk(EBlockType::Ground), {0, 0, 0}), false, [&](bool pOk) { answers.push_back(pOk); });
    release.set_value();
    storage->WaitForWrites();
    // Answers of queued writes are handed back to the main thread and run in Update, so they are
    // missing until it is called.
    threads.Update(); // the answers come back on the main thread
    EXPECT_EQ(StoredType(Save("w") / "chunk_0,0,0"), EBlockType::Ground);
    // The older write is answered with true too: its chunk counts as saved, since a newer state of
    // it is on disk.
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

TEST_F(Storage, ReadOnlyWritesNothingButTheMarker)
{
    CConfigDebug::Get().readOnly = true;
    storage->SetWorldName("w", true);
    storage->CreateWorldFolder("w", true);
    bool answered = false;
    // The caller is still answered although nothing is written, so a chunk does not wait forever.
    // The value of the answer is not checked.
    storage->SaveChunk(Write(Chunk(EBlockType::Stones), {0, 0, 0}), true, [&](bool) { answered = true; });
    storage->OnWorldGenerated("w", true);
    storage->WaitForWrites();
    EXPECT_TRUE(answered);
    // The marker is the one file there: neither the chunk nor the three records were written.
    EXPECT_EQ(engine::files::ListFiles(Save("w")).size(), 1u);
    EXPECT_TRUE(engine::files::Exists(Save("w") / "ok"));
}

// The status vector is indexed by height, one entry for each 10 blocks, and is walked from the
// top. A chunk file that loads goes to apply, and one that does not goes to generate.
TEST_F(Storage, ColumnLoadTopDownAndBrokenFilesBecomeGeneration)
{
    storage->SetWorldName("w", true);
    storage->CreateWorldFolder("w", true);
    storage->SaveChunk(Write(Chunk(EBlockType::Stones), {0, 0, 0}), false, {});
    storage->SaveChunk(Write(Chunk(EBlockType::Ground), {0, 20, 0}), false, {});
    storage->SaveChunk(Write(Chunk(EBlockType::Ground), {0, 10, 0}), false, {});
    std::vector<CPosition3> loaded, generated;
    CStorage::SColumnLoad load;
    // Height 31 lets the corners 0, 10, 20 and 30 through.
    load.maxChunkY = 31;
    load.worldName = "w";
    load.apply = [&](std::unique_ptr<CSerializedChunk>, const CPosition3& pCorner) { loaded.push_back(pCorner); };
    load.generate = [&](const CPosition3& pCorner, GeneratorStatus) { generated.push_back(pCorner); };
    storage->LoadVerticalChunks(0, 0, {GeneratorStatus::Generated, GeneratorStatus::NotGenerated,
                                       GeneratorStatus::NeedsToGenerate}, load);
    // y = 20 comes before y = 0. y = 10 has a file as well but is marked NotGenerated, so it is
    // left alone, while NeedsToGenerate at y = 20 still takes its stored file.
    EXPECT_EQ(loaded, (std::vector<CPosition3>{{0, 20, 0}, {0, 0, 0}}));
    EXPECT_TRUE(generated.empty());
    // The header announces 16 unpacked and 5 packed bytes, and none follow.
    dir.Write("Saves/w/chunk_0,0,0", std::string("\x01\x10\x05", 3)); // cut stream
    loaded.clear();
    storage->LoadVerticalChunks(0, 0, {GeneratorStatus::Generated}, load);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(generated, (std::vector<CPosition3>{{0, 0, 0}}));
    // A chunk without a file is not an error: the result is null and nothing is thrown.
    EXPECT_EQ(storage->LoadChunk({50, 0, 50}, "w", true, true, CompressionMethod::ZL4), nullptr);
}

TEST_F(Storage, LoadingRecords)
{
    storage->SetWorldName("w", true);
    // found tells a missing file from one that is there but unusable. An empty file gives found
    // with a null record, so callers must look at both.
    EXPECT_FALSE(storage->LoadWorld("w", true).found);
    dir.Write("Saves/w/world", "");
    CStorage::SLoaded<CSerializedWorld> empty = storage->LoadWorld("w", true);
    EXPECT_TRUE(empty.found);
    EXPECT_EQ(empty.record, nullptr);
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "Can not load world, attempting to restart..."));
    world.seed = 77;
    world.Save((Save("w") / "world").string());
    EXPECT_EQ(storage->LoadWorld("w", true).record->seed, 77);
}

// A damaged chunk file is moved away before its chunk is given to generation. Otherwise the newly
// generated chunk would be saved over the only copy of the player's data.
TEST_F(Storage, ChunkFilesThatDoNotLoadAreKeptAsideBeforeGeneration)
{
    storage->SetWorldName("w", true);
    storage->CreateWorldFolder("w", true);
    struct Case
    {
        int level;
        std::string content;
    };
    // The length is given to each string that holds raw bytes; without it, the last one would end
    // at its first zero and be empty.
    const Case cases[] = {
        {0, std::string("\x01\x10\x05", 3)},                 // cut stream
        {1, std::string("\x7f\x45\x4c\x46\x02\x01\x01", 7)}, // foreign bytes
        {2, ""},                                                 // empty
        {3, std::string("\x00\x00", 2)},                       // stream header alone
    };
    for (const Case& c : cases)
        dir.Write("Saves/w/" + CStorage::GetChunkFileName({0, c.level * 10, 0}), c.content);
    // One column holds all four damaged files, each at its own height, so a single load must get
    // past every one of them.
    std::vector<CPosition3> generated;
    CStorage::SColumnLoad load;
    load.maxChunkY = 31;
    load.worldName = "w";
    load.apply = [](std::unique_ptr<CSerializedChunk>, const CPosition3&) { FAIL() << "a damaged file loaded"; };
    load.generate = [&](const CPosition3& pCorner, GeneratorStatus) {
        // Already aside when the chunk is queued: nothing generated can be saved over it.
        EXPECT_FALSE(engine::files::Exists(Save("w") / CStorage::GetChunkFileName(pCorner)));
        generated.push_back(pCorner);
    };
    storage->LoadVerticalChunks(0, 0, std::vector<GeneratorStatus>(4, GeneratorStatus::Generated), load);
    EXPECT_EQ(generated, (std::vector<CPosition3>{{0, 30, 0}, {0, 20, 0}, {0, 10, 0}, {0, 0, 0}}));
    for (const Case& c : cases)
    {
        const std::string name = CStorage::GetChunkFileName({0, c.level * 10, 0});
        // The file set aside must hold the same bytes as before, including the empty one.
        EXPECT_EQ(dir.Read("Damaged/Saves/w/" + name), c.content) << name;
        EXPECT_TRUE(capture.Contains(engine::log::Level::Error, name)) << name;
    }
    // A second damaged file of the same name is kept beside the first; the next load finds no file.
    dir.Write("Saves/w/chunk_0,0,0", "x");
    // Asked for directly, the damaged file is reported by a throw. The column load above meets the
    // same failure and turns it into generation.
    EXPECT_THROW(storage->LoadChunk({0, 0, 0}, "w", true, true, CompressionMethod::ZL4), CStorageError);
    // The name was taken by the file from height 0, so this one gets the suffix _1 and the first
    // stays as it was.
    EXPECT_EQ(dir.Read("Damaged/Saves/w/chunk_0,0,0_1"), "x");
    EXPECT_EQ(storage->LoadChunk({0, 0, 0}, "w", true, true, CompressionMethod::ZL4), nullptr);
    // A map's file goes under the maps' part.
    dir.Write("Maps/m/chunk_0,0,0", "");
    EXPECT_THROW(storage->LoadChunk({0, 0, 0}, "m", false, true, CompressionMethod::ZL4), CStorageError);
    EXPECT_TRUE(engine::files::Exists(dir / "Damaged/Maps/m/chunk_0,0,0"));
}

// Two steps can fail here, making the folder and moving into it. The log has to name the first,
// since the message of the second would only say that something was not found.
TEST_F(Storage, KeepingAsideWhereNoDamagedFolderCanBeMadeTellsTheCause)
{
    // A dangling link where the folder should be: it cannot be made, and a move into it finds nothing.
    fs::create_symlink(dir / "nowhere", dir / "Damaged");
    storage->SetWorldName("w", true);
    dir.Write("Saves/w/chunk_0,0,0", "");
    // An empty path is the sign of failure, and the file must still be where it was.
    EXPECT_TRUE(storage->KeepAside(Save("w") / "chunk_0,0,0", "Saves/w/chunk_0,0,0").empty());
    EXPECT_TRUE(engine::files::Exists(Save("w") / "chunk_0,0,0"));
    // The second way to the same failure: a save without a marker, which the listing tries to set
    // aside.
    MakeSave("noOk", false);
    storage->GetSavedWorlds();
    EXPECT_TRUE(engine::files::Exists(Save("noOk") / "world"));
    std::size_t told = 0;
    for (const engine::log::Entry& entry : capture.Entries())
        if (entry.level == engine::log::Level::Error && entry.text.find("nelze odlozit") != std::string::npos)
        {
            ++told;
            EXPECT_NE(entry.text.find("cannot create"), std::string::npos) << entry.text;
            EXPECT_EQ(entry.text.find("No such file or directory"), std::string::npos) << entry.text;
        }
    EXPECT_GE(told, 2u); // the file, and the listing's saves without a marker
}

// These folders are made directly on disk, past the checks on names. The listing must offer just
// what SetWorldName and DeleteSave will also accept.
TEST_F(Storage, ListingOffersOnlyWorldsThatCanBeOpenedAndDeleted)
{
    MakeSave("good", true);
    // Backslash, line break and tab are allowed in a Linux file name but not in a world's name,
    // and 220 characters are too many.
    for (const std::string& name : std::vector<std::string>{"a\\b", "a\nb", "tab\there", std::string(220, 'x')})
        MakeSave(name, true);
    vmtest::TempDir outside;
    outside.Write("far/world", "{}");
    outside.Write("far/player", "{}");
    outside.Write("far/NPC", "{}");
    outside.Write("far/ok", "");
    // The link points to a complete save with a marker in another folder. It has to be passed over
    // because it leads out of Saves, not because something is missing.
    fs::create_symlink(outside / "far", Save("link"));
    dir.Write("Maps/bad\\map/ok", "");
    dir.Write("Maps/bad\\map/world", "{}");
    std::vector<CStorage::SFileInfo> list = storage->GetSavedWorlds();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "good");
    EXPECT_TRUE(storage->GetSavedMaps().empty());
    // Whatever is offered is entered and deleted here, which ties the listing to the other two
    // calls.
    for (const CStorage::SFileInfo& info : list)
    {
        EXPECT_NO_THROW(storage->SetWorldName(info.name, info.isSave));
        EXPECT_TRUE(storage->DeleteSave(info.name, info.isSave));
    }
    // Skipped, logged and left where they are.
    EXPECT_TRUE(engine::files::Exists(Save("a\\b") / "ok"));
    // The files behind the link must survive the listing.
    EXPECT_TRUE(engine::files::Exists(outside / "far/ok"));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Warning, "nema platny nazev"));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Warning, "odkazuje mimo"));
}

TEST_F(Storage, RecordsThatDoNotParseAreLogged)
{
    storage->SetWorldName("w", true);
    // Two kinds of failure: this text breaks off in the middle, while the player's is valid JSON
    // but an array where an object is needed.
    dir.Write("Saves/w/world", "{\"seed\":");
    dir.Write("Saves/w/player", "[1]");
    EXPECT_THROW(storage->LoadWorld("w", true), CStorageError);
    EXPECT_THROW(storage->LoadPlayer("w", true), CStorageError);
    // The path in the log line tells which file is at fault, as the exceptions are checked for
    // their type alone.
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, (Save("w") / "world").string()));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "not a JSON object"));
}
// Open descriptors of this process.
std::size_t OpenFiles()
{
    std::size_t count = 0;
    // The iterator has a descriptor of its own open while it counts. It is included each time, so
    // compare two results instead of reading one as an exact number.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// Varied chunk records: empty, one cell with a negative health, random ground of every shape and turn,
// and a full chunk of the widest cells.
std::vector<std::shared_ptr<CSerializedChunk>> VariedRecords()
{
    std::vector<std::shared_ptr<CSerializedChunk>> records;
    auto empty = std::make_shared<CSerializedChunk>();
    empty->p = true;
    records.push_back(empty);
    auto one = std::make_shared<CSerializedChunk>();
    one->Add({9, 0, 4}, SBlockInfo(EBlockType::Ground, EDirection::Left, EDirection::Up, ERotation::R90,
                                   ERotation::R270, -7));
    records.push_back(one);
    std::mt19937 random(16);
    const EBlockType types[] = {EBlockType::Stones, EBlockType::Ground, EBlockType::Grass, EBlockType::Sand};
    const ERotation turns[] = {ERotation::R0, ERotation::R90, ERotation::R180, ERotation::R270};
    for (int seed = 0; seed < 4; ++seed)
    {
        auto ground = std::make_shared<CSerializedChunk>();
        // The bound for y is drawn again on every pass, so column heights vary. y = 0 passes with
        // any draw, giving each column at least one block, and y = 10 cannot pass, as the largest
        // remainder is 9.
        for (int x = 0; x < 10; ++x)
            for (int z = 0; z < 10; ++z)
                for (int y = 0; y <= static_cast<int>(random() % 10); ++y)
                    ground->Add({x, y, z}, SBlockInfo(types[random() % 4], static_cast<EDirection>(random() % 6),
                                                      static_cast<EDirection>(random() % 6),
                                                      turns[random() % 4], turns[random() % 4],
                                                      static_cast<std::int16_t>(random() % 200)));
        ground->p = seed % 2 == 0;
        records.push_back(ground);
    }
    records.push_back(std::make_shared<CSerializedChunk>(CChunkFile::WidestChunk()));
    return records;
}

// Writes the same records into two worlds, one by one and in a batch, and compares the files byte
// for byte. Seven records in three forms make 21 files.
TEST_F(Storage, ABatchWritesTheFilesThatWritesOneByOneWrite)
{
    struct Form
    {
        bool binnary;
        CompressionMethod method;
    };
    const Form forms[] = {{true, CompressionMethod::ZL4}, {true, CompressionMethod::None},
                          {false, CompressionMethod::ZL4}};
    const std::vector<std::shared_ptr<CSerializedChunk>> records = VariedRecords();
    // Builds the list anew on each call, because SaveChunk takes the writes by move. The records
    // themselves are shared and not copied.
    const auto writes = [&] {
        std::vector<IChunkStorage::SChunkWrite> list;
        for (const Form& form : forms)
            for (const std::shared_ptr<CSerializedChunk>& record : records)
            {
                // The corner grows with the list, so no two writes share a file name and none
                // replaces another within a round.
                IChunkStorage::SChunkWrite write =
                    Write(record, {static_cast<int>(list.size()) * 10, form.binnary ? 0 : 10, -20});
                write.binnary = form.binnary;
                write.compressionMethod = form.method;
                list.push_back(std::move(write));
            }
        return list;
    };
    // Twice, so that the second round replaces files the first wrote.
    for (int round = 0; round < 2; ++round)
    {
        storage->SetWorldName("one", true);
        storage->CreateWorldFolder("one", true);
        for (IChunkStorage::SChunkWrite& write : writes())
            storage->SaveChunk(std::move(write), false, {});
        storage->SetWorldName("batch", true);
        storage->CreateWorldFolder("batch", true);
        std::vector<int> answers;
        {
            IChunkStorage::ChunkBatch batch(storage.get());
            int index = 0;
            for (IChunkStorage::SChunkWrite& write : writes())
            {
                // The index is captured by value, so each answer carries the number of its own
                // write, or -1 if that write failed.
                storage->SaveChunk(std::move(write), false, [&answers, index](bool pOk) {
                    answers.push_back(pOk ? index : -1);
                });
                ++index;
            }
            // Inside the batch the writes are merely gathered. They are carried out and answered
            // when the batch is destroyed at the end of the block.
            EXPECT_TRUE(answers.empty()) << "told before the batch was written";
        }
        std::vector<int> inOrder(records.size() * std::size(forms));
        for (std::size_t i = 0; i < inOrder.size(); ++i)
            inOrder[i] = static_cast<int>(i);
        // The answers must come in the order of asking, 0 to 20, and a failed write would show as
        // -1 in its place.
        EXPECT_EQ(answers, inOrder);
        storage->WaitForWrites();
        EXPECT_EQ(storage->pendingWrites(), 0);
        const std::vector<fs::path> written = engine::files::ListFiles(Save("one"));
        ASSERT_EQ(written.size(), inOrder.size());
        std::vector<std::string> batchNames;
        // Walks the folder entry by entry, so a leftover temporary is counted too.
        for (const fs::path& file : fs::directory_iterator(Save("batch")))
            batchNames.push_back(file.filename().string());
        EXPECT_EQ(batchNames.size(), written.size()) << "a temporary or a file too many";
        for (const fs::path& file : written)
            EXPECT_EQ(engine::files::ReadBytes(Save("batch") / file.filename()), engine::files::ReadBytes(file))
                << file.filename() << ", round " << round;
    }
}

TEST_F(Storage, AFailedWriteInABatchIsToldToItsChunkAlone)
{
    storage->SetWorldName("w", true);
    storage->CreateWorldFolder("w", true);
    // Blocks the middle one of three writes, so that there is a write before the failure and one
    // after it.
    fs::create_directories(Save("w") / "chunk_10,0,0" / "blocker");
    std::vector<bool> answers;
    const auto tell = [&answers](bool pOk) { answers.push_back(pOk); };
    {
        IChunkStorage::ChunkBatch batch(storage.get());
        storage->SaveChunk(Write(Chunk(EBlockType::Stones), {0, 0, 0}), false, tell);
        storage->SaveChunk(Write(Chunk(EBlockType::Ground), {10, 0, 0}), false, tell);
        storage->SaveChunk(Write(Chunk(EBlockType::Grass), {20, 0, 0}), false, tell);
    }
    // One failure neither stops the writes after it nor changes what the others are told.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "chunk_10,0,0"));
    EXPECT_EQ(StoredType(Save("w") / "chunk_0,0,0"), EBlockType::Stones);
    EXPECT_EQ(StoredType(Save("w") / "chunk_20,0,0"), EBlockType::Grass);
    fs::remove_all(Save("w") / "chunk_10,0,0");
    {
        // With the obstacle gone, a new batch must be able to write the same file.
        IChunkStorage::ChunkBatch batch(storage.get());
        storage->SaveChunk(Write(Chunk(EBlockType::Ground), {10, 0, 0}), false, tell);
    }
    EXPECT_EQ(answers.back(), true);
    EXPECT_EQ(StoredType(Save("w") / "chunk_10,0,0"), EBlockType::Ground);
    EXPECT_EQ(storage->pendingWrites(), 0);
}

// Three writes of one file compete in each round: one queued, then two in a batch. In round 0 they
// carry generations 1, 2 and 3, and 3 must be on disk whether the worker ran before, during or
// after the batch.
TEST_F(Storage, TheNewestWriteOfAFileEndsOnDiskWhateverRunsFirst)
{
    storage->SetWorldName("w", true);
    storage->CreateWorldFolder("w", true);
    const fs::path shared = Save("w") / CStorage::GetChunkFileName({0, 0, 0});
    int generation = 0;
    std::vector<bool> answers;
    const auto tell = [&answers](bool pOk) { answers.push_back(pOk); };
    for (int round = 0; round < 12; ++round)
    {
        // Every third round the worker is held, so the queued write runs after the batch instead of beside it.
        std::promise<void> release;
        if (round % 3 == 0)
            threads.AddToAsyncThread([gate = release.get_future().share()] { gate.wait(); });
        storage->SaveChunk(Write(ChunkOfGeneration(++generation), {0, 0, 0}), true, tell);
        // These files are also written by the batch, with a newer generation, so the queued and
        // the gathered writes overlap in four files.
        for (int i = 1; i < 4; ++i)
            storage->SaveChunk(Write(ChunkOfGeneration(generation), {i * 10, 0, 0}), true, tell);
        {
            IChunkStorage::ChunkBatch batch(storage.get());
            storage->SaveChunk(Write(ChunkOfGeneration(++generation), {0, 0, 0}), false, tell);
            for (int i = 1; i < 12; ++i)
                storage->SaveChunk(Write(ChunkOfGeneration(generation), {i * 10, 0, 0}), false, tell);
            // The same file for the second time in one batch: the later state has to win over the
            // one gathered first.
            storage->SaveChunk(Write(ChunkOfGeneration(++generation), {0, 0, 0}), false, tell);
        }
        if (round % 3 == 0) release.set_value();
        storage->WaitForWrites();
        threads.Update(); // the queued writes' answers come back on the main thread
        // The shared file was raised twice in the batch and the others once, so the others are
        // expected one generation lower: 3 against 2 after round 0.
        ASSERT_EQ(StoredGeneration(shared), generation) << "round " << round;
        for (int i = 1; i < 12; ++i)
            ASSERT_EQ(StoredGeneration(Save("w") / CStorage::GetChunkFileName({i * 10, 0, 0})), generation - 1)
                << "chunk " << i << ", round " << round;
    }
    // Per round: 4 queued writes and 1 + 11 + 1 = 13 in the batch make 17. Over 12 rounds all 204
    // must be answered with true, those overtaken by a newer state included.
    EXPECT_EQ(answers, std::vector<bool>(12 * 17, true));
    EXPECT_EQ(storage->pendingWrites(), 0);
}

TEST_F(Storage, ABatchKeepsNoFileOpenOnceItsWritesAreDone)
{
    for (const bool withWorker : {true, false})
    {
        // A null controller is allowed: the storage then has to manage without a worker.
        CStorage own(withWorker ? &threads : nullptr, (dir / (withWorker ? "worker" : "alone")).string());
        own.SetWorldName("w", true);
        own.CreateWorldFolder("w", true);
        // Taken after the folder is made and before the first batch, so any difference later comes
        // from the writes.
        const std::size_t before = OpenFiles();
        // Twice: the second batch replaces every file the first made, more than one group of them.
        for (int generation = 1; generation <= 2; ++generation)
        {
            IChunkStorage::ChunkBatch batch(&own);
            for (int i = 0; i < 150; ++i)
                own.SaveChunk(Write(ChunkOfGeneration(generation), {i * 10, 0, 0}), false, {});
        }
        // Comes before the count, so that nothing still running holds a file open.
        own.WaitForWrites();
        EXPECT_EQ(OpenFiles(), before) << (withWorker ? "with" : "without") << " a worker";
        // The last of the 150 chunks has its corner at 149 * 10 = 1490. It must hold the second
        // generation.
        EXPECT_EQ(StoredGeneration(fs::path(own.actualWorldFolderName()) / "chunk_1490,0,0"), 2);
    }
}

// How a chunk write is asked for: queued on the worker, at once, or at once inside a batch (leaving).
enum class EAsked
{
    Queued,
    AtOnce,
    InABatch
};

std::size_t LinesContaining(const engine::log::ScopedCapture& pCapture, const std::string& pPart)
{
    std::size_t count = 0;
    // The comparison adds 0 or 1. The tests need the number of lines to see that a message was
    // logged once and not repeated.
    for (const engine::log::Entry& entry : pCapture.Entries())
        count += entry.text.find(pPart) != std::string::npos;
    return count;
}

// Checks the three ways of asking for a write against one rule: a failed write stays in memory, is
// what loads return, and is written as soon as a world is entered and its file can be replaced.
TEST_F(Storage, AChunkWriteThatFailsIsHeldAndReadBackUntilItsFileCanBeWritten)
{
    for (const EAsked asked : {EAsked::Queued, EAsked::AtOnce, EAsked::InABatch})
    {
        const std::string name = "w" + std::to_string(static_cast<int>(asked));
        SCOPED_TRACE(name);
        storage->SetWorldName(name, true);
        storage->CreateWorldFolder(name, true);
        const fs::path file = Save(name) / "chunk_0,0,0";
        fs::create_directories(file / "in the way");
        std::vector<bool> answers;
        const auto tell = [&answers](bool pOk) { answers.push_back(pOk); };
        // Two failing writes of one file: the second must take the first one's place among the
        // held ones.
        for (int generation = 1; generation <= 2; ++generation)
        {
            IChunkStorage::SChunkWrite write = Write(ChunkOfGeneration(generation), {0, 0, 0});
            write.worldName = name;
            std::optional<IChunkStorage::ChunkBatch> batch;
            // Made in each pass and destroyed at its end, so every generation is written in a
            // batch of its own.
            if (asked == EAsked::InABatch) batch.emplace(storage.get());
            storage->SaveChunk(std::move(write), asked == EAsked::Queued, tell);
        }
        storage->WaitForWrites();
        threads.Update();
        EXPECT_EQ(answers, (std::vector<bool>{false, false})); // never told it was saved
        // Held by file and not by write: two failures leave one entry.
        EXPECT_EQ(storage->keptChunkWrites(), 1u);
        // The player is told once for the file and not again when the next write of it fails.
        EXPECT_EQ(LinesContaining(capture, file.string() + " se nepodarilo zapsat; zmeny zustavaji"), 1u);
        // Read back as last asked, not as the file that could not be replaced.
        std::unique_ptr<CSerializedChunk> held =
            storage->LoadChunk({0, 0, 0}, name, true, true, CompressionMethod::ZL4);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->v[0].h, 2);
        // The player leaves; the file can be written again by the time another world is entered.
        fs::remove_all(file);
        // Entering any world tries the held writes again, also those that belong to the world just
        // left.
        storage->SetWorldName("elsewhere", true);
        EXPECT_EQ(storage->keptChunkWrites(), 0u);
        EXPECT_EQ(StoredGeneration(file), 2);
        EXPECT_TRUE(capture.Contains(engine::log::Level::Info, file.string() + " je po predchozim selhani zapsan"));
        // A late chunk write must not make an unfinished world look complete; this world's
        // generation was never reported.
        EXPECT_FALSE(engine::files::Exists(Save(name) / "ok"));
    }
}

TEST_F(Storage, AHeldChunkWriteStaysHeldWhileTheStorageIsReadOnly)
{
    storage->SetWorldName("w", true);
    storage->CreateWorldFolder("w", true);
    const fs::path file = Save("w") / "chunk_0,0,0";
    fs::create_directories(file / "in the way");
    IChunkStorage::SChunkWrite write = Write(ChunkOfGeneration(1), {0, 0, 0});
    write.worldName = "w";
    storage->SaveChunk(std::move(write), false, {});
    ASSERT_EQ(storage->keptChunkWrites(), 1u);
    // The way is clear from here on, so read-only mode is the one thing that can keep the write
    // back.
    fs::remove_all(file);

    CConfigDebug::Get().readOnly = true;
    storage->SetWorldName("elsewhere", true);
    EXPECT_FALSE(fs::exists(file)) << "written while read-only";
    EXPECT_EQ(storage->keptChunkWrites(), 1u);

    CConfigDebug::Get().readOnly = false;
    // Entering a world with writing allowed again brings the held generation to disk; being held
    // through read-only mode did not lose it.
    storage->SetWorldName("w", true);
    EXPECT_EQ(StoredGeneration(file), 1);
    EXPECT_EQ(storage->keptChunkWrites(), 0u);
}

TEST_F(Storage, HeldMapWritesUnderAMapFolderSetWithATrailingSlashGoWhenTheMapsAreDeleted)
{
    const fs::path maps = dir / "own maps";
    storage->SetMapFolderName(maps.string() + "/");
    // The slash is not doubled. Held writes can only be matched to the maps' folder if both paths
    // are built the same way.
    EXPECT_EQ(storage->GetMapFolderName("m"), maps.string() + "/m/");
    storage->CreateWorldFolder("m", false);
    fs::create_directories(maps / "m" / "chunk_0,0,0" / "in the way");
    IChunkStorage::SChunkWrite write = Write(ChunkOfGeneration(1), {0, 0, 0});
    write.isSave = false;
    write.worldName = "m";
    storage->SaveChunk(std::move(write), false, {});
    ASSERT_EQ(storage->keptChunkWrites(), 1u);
    // Deleting the maps has to drop what is held for them, or a later try would write a chunk of a
    // map that is gone.
    storage->DeleteAllMaps();
    EXPECT_FALSE(fs::exists(maps / "m"));
    EXPECT_EQ(storage->keptChunkWrites(), 0u);
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "se zahazuje (mapa smazana)"));
}

// Each case starts with generation 2 held for chunk_0,0,0, does one thing to the world, ends the
// storage and then checks the file and the log.
TEST_F(Storage, AHeldChunkWriteFollowsItsWorldAndYieldsToWhatReplacesIt)
{
    struct Case
    {
        const char* name;
        // What happens while the write is held; the storage ends afterwards.
        std::function<void(CStorage&, const fs::path& pSaves)> then;
        const char* finalWorld; // where the chunk file is looked for at the end
        int generation;         // what it holds then, -1: no file
        const char* logged;     // an error line that must be there, or null
    };
    const std::vector<Case> cases = {
        {"a newer write of the file succeeds",
         [this](CStorage& pStorage, const fs::path& pSaves) {
             // Only the obstacle is removed here. The newer write then succeeds by itself, and
             // generation 2 must be dropped instead of being written over 3.
             fs::remove_all(pSaves / "w/chunk_0,0,0");
             pStorage.SaveChunk(Write(ChunkOfGeneration(3), {0, 0, 0}), false, {});
             EXPECT_EQ(pStorage.keptChunkWrites(), 0u);
         },
         "w", 3, nullptr},
        {"the world is renamed",
         [](CStorage& pStorage, const fs::path& pSaves) {
             // The blocking folder moves along with the world, so it is cleared under the new
             // name. The try after that must use the new path and leave nothing held.
             pStorage.SetNewWorldName("v");
             pStorage.WaitForWrites();
             fs::remove_all(pSaves / "v/chunk_0,0,0");
             EXPECT_EQ(pStorage.RetryKeptChunkWrites(), 0u);
         },
         "v", 2, nullptr},
        {"the world is deleted",
         [](CStorage& pStorage, const fs::path& pSaves) {
             EXPECT_TRUE(pStorage.DeleteSave("w", true));
             EXPECT_EQ(pStorage.keptChunkWrites(), 0u);
             // The folder is made again so that a held write that had not been dropped would find
             // a place to land and be noticed.
             fs::create_directories(pSaves / "w");
         },
         "w", -1, "se zahazuje (svet smazan)"},
        {"a new world takes the folder",
         [](CStorage& pStorage, const fs::path& pSaves) {
             fs::remove_all(pSaves / "w");
             pStorage.SetWorldName("w", true);
             pStorage.CreateWorldFolder("w", true);
             // The held chunk belongs to the earlier world of this name and must not turn up in
             // the new one.
             EXPECT_EQ(pStorage.keptChunkWrites(), 0u);
         },
         "w", -1, "se zahazuje (novy svet)"},
        {"the folder is usable when the storage ends",
         [](CStorage&, const fs::path& pSaves) { fs::remove_all(pSaves / "w/chunk_0,0,0"); }, "w", 2, nullptr},
        {"the folder is gone when the storage ends",
         [](CStorage&, const fs::path& pSaves) { fs::remove_all(pSaves / "w"); }, "w", -1,
         "chunk_0,0,0 se nepodarilo zapsat, jsou ztraceny"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The capture is shared by all cases, so lines of the previous one are removed before the
        // log is checked.
        capture.Clear();
        const fs::path data = dir / c.name;
        const fs::path saves = data / "Saves";
        {
            // A storage of its own for each case, in its own data folder. Leaving the block
            // destroys it, and with that comes the last try at whatever is still held.
            CStorage own(&threads, data.string());
            own.SetWorldName("w", true);
            own.CreateWorldFolder("w", true);
            fs::create_directories(saves / "w/chunk_0,0,0/in the way");
            own.SaveChunk(Write(ChunkOfGeneration(2), {0, 0, 0}), true, {});
            own.WaitForWrites();
            ASSERT_EQ(own.keptChunkWrites(), 1u);
            c.then(own, saves);
            own.WaitForWrites();
        }
        const fs::path file = saves / c.finalWorld / "chunk_0,0,0";
        if (c.generation < 0)
            EXPECT_FALSE(engine::files::Exists(file));
        else
            EXPECT_EQ(StoredGeneration(file), c.generation);
        if (c.logged)
        {
            EXPECT_TRUE(capture.Contains(engine::log::Level::Error, c.logged));
        }
        if (c.generation >= 0)
        {
            // Where the file was stored in the end, no loss may have been reported on the way.
            EXPECT_FALSE(capture.Contains(engine::log::Level::Error, "jsou ztraceny"));
        }
    }
}
} // namespace

namespace
{
// The write is asked for while the rename is still queued and fails after the move. It has to be
// held under the path the world has then, or a load from "v" would miss it.
TEST_F(Storage, AChunkWriteQueuedBeforeARenameThatFailsAfterItIsHeldUnderTheNewFolder)
{
    storage->SetWorldName("w", true);
    storage->CreateWorldFolder("w", true);
    // Moves with the folder, so the write that lands in the renamed world fails.
    fs::create_directories(Save("w") / "chunk_0,0,0/in the way");
    std::promise<void> release;
    threads.AddToAsyncThread([gate = release.get_future().share()] { gate.wait(); });
    // The worker runs the move first and the write after it, both behind the gate.
    storage->SetNewWorldName("v");
    storage->SaveChunk(Write(ChunkOfGeneration(2), {0, 0, 0}), true, {});
    release.set_value();
    storage->WaitForWrites();
    ASSERT_EQ(storage->keptChunkWrites(), 1u);
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, (Save("v") / "chunk_0,0,0").string() + " se nepodarilo"));

    // The renamed world reads back what the player changed last.
    std::unique_ptr<CSerializedChunk> held = storage->LoadChunk({0, 0, 0}, "v", true, true, CompressionMethod::ZL4);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->v[0].h, 2);

    // A newer write of the file that succeeds replaces what is held.
    fs::remove_all(Save("v") / "chunk_0,0,0");
    // Success at the new path must clear the entry held under it, so that generation 2 is not
    // written over 3 later.
    storage->SaveChunk(Write(ChunkOfGeneration(3), {0, 0, 0}), false, {});
    EXPECT_EQ(storage->keptChunkWrites(), 0u);
    EXPECT_EQ(StoredGeneration(Save("v") / "chunk_0,0,0"), 3);
}
} // namespace
