// Save folders: names that may become paths, the listing that never deletes, writes through
// temporaries, queued writes around a rename, the first save's marker and column loads.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "framework/threading/CThreadController.h"
#include "support/TempDir.h"
#include "world/storage/CChunkFile.h"
#include "world/storage/CStorage.h"

namespace fs = std::filesystem;

namespace
{
class Storage : public ::testing::Test
{
protected:
    vmtest::TempDir dir;
    TolvarEngine::CThreadController threads;
    std::unique_ptr<CStorage> storage;
    CSerializedWorld world;
    CSerializedPlayer player;
    SerializedNPCs npcs;
    engine::log::ScopedCapture capture;

    void SetUp() override
    {
        threads.Awake();
        threads.StartAsyncThread();
        storage = std::make_unique<CStorage>(&threads, dir.path().string());
        world.Init();
        player.Init();
        storage->SetRecordSources({[this] { return &world; }, [this] { return &player; }, [this] { return &npcs; },
                                   [] { return std::string("w"); }, [] { return false; }});
    }
    void TearDown() override
    {
        storage->WaitForWrites();
        storage.reset();
        CStorage::SetReadOnly(false);
    }

    fs::path Save(const std::string& pName) const { return dir / "Saves" / pName; }
    void MakeSave(const std::string& pName, bool pOk, bool pEmptyNpc = false)
    {
        dir.Write("Saves/" + pName + "/world", "{}");
        dir.Write("Saves/" + pName + "/player", "{}");
        dir.Write("Saves/" + pName + "/NPC", pEmptyNpc ? "" : "{}");
        if (pOk) dir.Write("Saves/" + pName + "/ok", "");
    }
    std::shared_ptr<CSerializedChunk> Chunk(EBlockType pType)
    {
        auto chunk = std::make_shared<CSerializedChunk>();
        chunk->Add({1, 1, 1}, SBlockInfo(pType, EDirection::Front, EDirection::Front, ERotation::R0, ERotation::R0, 1));
        return chunk;
    }
    IChunkStorage::SChunkWrite Write(std::shared_ptr<CSerializedChunk> pChunk, const CPosition3& pCorner)
    {
        IChunkStorage::SChunkWrite write;
        write.record = std::move(pChunk);
        write.fileName = CStorage::GetChunkFileName(pCorner);
        write.worldName = "w";
        return write;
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
    for (const std::string& name : std::vector<std::string>{"", ".", "..", "a/b", "../keep", "a\\b", "a\nb", std::string(300, 'x')})
    {
        EXPECT_FALSE(CStorage::IsValidWorldName(name)) << name;
        EXPECT_FALSE(storage->DeleteSave(name, true)) << name;
        EXPECT_THROW(storage->SetWorldName(name, true), CStorageError) << name;
        EXPECT_THROW(storage->SetNewWorldName(name), CStorageError) << name;
    }
    EXPECT_TRUE(engine::files::Exists(Save("keep") / "ok"));
    for (const std::string name : {"Svet 1", "_生存1", "a.b"})
        EXPECT_TRUE(CStorage::IsValidWorldName(name)) << name;
    EXPECT_EQ(CStorage::GetChunkFileName({-10, 0, 20}), "chunk_-10,0,20");
}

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
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "good");
    EXPECT_TRUE(list[0].isSave);
    EXPECT_EQ(list[1].name, "map");
    EXPECT_FALSE(list[1].isSave);
    EXPECT_TRUE(engine::files::Exists(dir / "Maps/good/ok"));
    EXPECT_TRUE(engine::files::Exists(dir / "Maps/noWorld/ok"));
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
    std::shared_future<void> gate = release.get_future().share();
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
    EXPECT_EQ(CSerializedWorld::Load((Save("w") / "world").string())->seed, 1);
    ASSERT_EQ(storage->GetSavedWorlds().size(), 1u);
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
    EXPECT_EQ(engine::files::ListFiles(Save("w")).size(), 3u);
    EXPECT_EQ(CSerializedWorld::Load((Save("w") / "world").string())->seed, 2);
}

TEST_F(Storage, FailedReplaceIsReportedAndTheTemporaryKept)
{
    storage->SetWorldName("w", true);
    storage->CreateWorldFolder("w", true);
    fs::create_directories(Save("w") / "world" / "blocker"); // a folder where the record should be
    EXPECT_THROW(storage->SaveWorld(world, "w", true, false, true), CStorageError);
    EXPECT_TRUE(engine::files::IsFile(Save("w") / "world_tmp"));
    fs::remove_all(Save("w") / "world");
    storage->SaveWorld(world, "w", true, false, true); // the next save goes through
    EXPECT_TRUE(engine::files::IsFile(Save("w") / "world"));
    EXPECT_FALSE(engine::files::Exists(Save("w") / "world_tmp"));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "nelze nahradit"));

    // A chunk write at once that fails is told to the chunk, not thrown at the world's save loop.
    fs::create_directories(Save("w") / "chunk_0,0,0" / "blocker");
    std::vector<bool> answers;
    storage->SaveChunk(Write(Chunk(EBlockType::Stones), {0, 0, 0}), false, [&](bool pOk) { answers.push_back(pOk); });
    EXPECT_EQ(answers, std::vector<bool>{false});
}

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
    storage->SaveChunk(Write(Chunk(EBlockType::Ground), {10, 0, 0}), true, {});
    release.set_value();
    storage->WaitForWrites();
    EXPECT_FALSE(engine::files::Exists(Save("old")));
    EXPECT_EQ(StoredType(Save("new") / "chunk_0,0,0"), EBlockType::Stones);
    EXPECT_EQ(StoredType(Save("new") / "chunk_10,0,0"), EBlockType::Ground);
    EXPECT_EQ(storage->actualWorldFolderName(), Save("new").string() + "/");
    EXPECT_FALSE(storage->worldRenamed());

    storage->SetNewWorldName("new"); // the current name: nothing moves
    storage->WaitForWrites();
    EXPECT_TRUE(engine::files::IsFolder(Save("new")));
}

TEST_F(Storage, RenameOntoAnExistingWorldKeepsTheOldPaths)
{
    MakeSave("other", true);
    storage->SetWorldName("w", true);
    storage->CreateWorldFolder("w", true);
    storage->SetNewWorldName("other");
    storage->WaitForWrites();
    EXPECT_EQ(storage->actualWorldFolderName(), Save("w").string() + "/");
    storage->SaveChunk(Write(Chunk(EBlockType::Stones), {0, 0, 0}), true, {});
    storage->WaitForWrites();
    EXPECT_TRUE(engine::files::Exists(Save("w") / "chunk_0,0,0"));
    EXPECT_FALSE(engine::files::Exists(Save("other") / "chunk_0,0,0"));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "nelze prejmenovat"));
}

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
    threads.Update(); // the answers come back on the main thread
    EXPECT_EQ(StoredType(Save("w") / "chunk_0,0,0"), EBlockType::Ground);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

TEST_F(Storage, ReadOnlyWritesNothingButTheMarker)
{
    CStorage::SetReadOnly(true);
    storage->SetWorldName("w", true);
    storage->CreateWorldFolder("w", true);
    bool answered = false;
    storage->SaveChunk(Write(Chunk(EBlockType::Stones), {0, 0, 0}), true, [&](bool) { answered = true; });
    storage->OnWorldGenerated("w", true);
    storage->WaitForWrites();
    EXPECT_TRUE(answered);
    EXPECT_EQ(engine::files::ListFiles(Save("w")).size(), 1u);
    EXPECT_TRUE(engine::files::Exists(Save("w") / "ok"));
}

TEST_F(Storage, ColumnLoadTopDownAndBrokenFilesBecomeGeneration)
{
    storage->SetWorldName("w", true);
    storage->CreateWorldFolder("w", true);
    storage->SaveChunk(Write(Chunk(EBlockType::Stones), {0, 0, 0}), false, {});
    storage->SaveChunk(Write(Chunk(EBlockType::Ground), {0, 20, 0}), false, {});
    storage->SaveChunk(Write(Chunk(EBlockType::Ground), {0, 10, 0}), false, {});
    std::vector<CPosition3> loaded, generated;
    CStorage::SColumnLoad load;
    load.maxChunkY = 31;
    load.worldName = "w";
    load.apply = [&](std::unique_ptr<CSerializedChunk>, const CPosition3& pCorner) { loaded.push_back(pCorner); };
    load.generate = [&](const CPosition3& pCorner, GeneratorStatus) { generated.push_back(pCorner); };
    storage->LoadVerticalChunks(0, 0, {GeneratorStatus::Generated, GeneratorStatus::NotGenerated,
                                       GeneratorStatus::NeedsToGenerate}, load);
    EXPECT_EQ(loaded, (std::vector<CPosition3>{{0, 20, 0}, {0, 0, 0}}));
    EXPECT_TRUE(generated.empty());
    dir.Write("Saves/w/chunk_0,0,0", std::string("\x01\x10\x05", 3)); // cut stream
    loaded.clear();
    storage->LoadVerticalChunks(0, 0, {GeneratorStatus::Generated}, load);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(generated, (std::vector<CPosition3>{{0, 0, 0}}));
    EXPECT_EQ(storage->LoadChunk({50, 0, 50}, "w", true, true, CompressionMethod::ZL4), nullptr);
}

TEST_F(Storage, LoadingRecords)
{
    storage->SetWorldName("w", true);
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
} // namespace
