// A saving app killed at any moment leaves a world that loads, with every file old or new. The test
// runs this program again as a child that saves in a loop and kills it at random moments after its
// first finished save (the child's start-up time differs a lot between builds).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <string_view>
#include <thread>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "framework/threading/CThreadController.h"
#include "support/TempDir.h"
#include "world/storage/CChunkFile.h"
#include "world/storage/CStorage.h"

extern char** environ;

namespace
{
constexpr int kChunks = 12;
constexpr const char* kDirVariable = "VM_KILL_SAVE_DIR";
// The descriptor the child writes one byte to once its first save is on disk.
constexpr const char* kReadyVariable = "VM_KILL_SAVE_READY";

CPosition3 Corner(int pIndex)
{
    return {pIndex * 10, 0, -10};
}

// Every cell of a chunk of generation g holds health g, so a file that mixes two states shows.
std::shared_ptr<CSerializedChunk> ChunkOfGeneration(int pGeneration)
{
    auto chunk = std::make_shared<CSerializedChunk>();
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 6; ++y)
            for (int z = 0; z < 10; ++z)
                chunk->Add({x, y, z}, SBlockInfo(EBlockType::Stones, EDirection::Front, EDirection::Front,
                                                 ERotation::R0, ERotation::R0, static_cast<std::int16_t>(pGeneration)));
    chunk->p = true;
    return chunk;
}

enum class EWrites
{
    Queued,
    AtOnce,
    AtOnceTogether, // gathered in a batch, as leaving the world writes them
};

void SaveGeneration(CStorage& pStorage, CSerializedWorld& pWorld, int pGeneration, EWrites pWrites)
{
    {
        std::optional<IChunkStorage::ChunkBatch> batch;
        if (pWrites == EWrites::AtOnceTogether) batch.emplace(&pStorage);
        for (int i = 0; i < kChunks; ++i)
        {
            IChunkStorage::SChunkWrite write;
            write.record = ChunkOfGeneration(pGeneration);
            write.fileName = CStorage::GetChunkFileName(Corner(i));
            write.worldName = "w";
            pStorage.SaveChunk(std::move(write), pWrites == EWrites::Queued, {});
        }
    }
    pWorld.seed = pGeneration;
    pStorage.SaveGame(true, true);
}

struct Sources
{
    CSerializedWorld world;
    CSerializedPlayer player;
    SerializedNPCs npcs;
    void Install(CStorage& pStorage)
    {
        world.Init();
        player.Init();
        pStorage.SetRecordSources({[this] { return &world; }, [this] { return &player; }, [this] { return &npcs; },
                                   [] { return std::string("w"); }, [] { return false; }});
    }
};

// The generation of the chunk file, or -1 when it mixes cells of several.
int StoredGeneration(const std::string& pPath)
{
    std::unique_ptr<CSerializedChunk> chunk = CChunkFile::Load(pPath, true, CompressionMethod::ZL4);
    if (chunk->Count() != 600) return -1;
    for (const SBlockInfo& cell : chunk->v)
        if (cell.h != chunk->v[0].h) return -1;
    return chunk->v[0].h;
}

// Only runs as the child of the kill test.
TEST(StorageKillChild, SavesInALoop)
{
    const char* folder = std::getenv(kDirVariable);
    if (!folder) GTEST_SKIP() << "runs only as the kill test's child";
    TolvarEngine::CThreadController threads;
    threads.Awake();
    threads.StartAsyncThread();
    CStorage storage(&threads, folder);
    Sources sources;
    sources.Install(storage);
    storage.SetWorldName("w", true);
    const char* ready = std::getenv(kReadyVariable);
    int readyFd = ready ? std::atoi(ready) : -1;
    int generation = StoredGeneration(storage.GetChunkFullFileName(Corner(0))) + 1;
    for (;; ++generation)
    {
        // Queued on the worker, written at once one by one, or at once together (leaving the world).
        const EWrites writes[] = {EWrites::Queued, EWrites::AtOnce, EWrites::AtOnceTogether};
        SaveGeneration(storage, sources.world, generation, writes[generation % 3]);
        storage.WaitForWrites();
        if (readyFd >= 0)
        {
            const char byte = 1;
            [[maybe_unused]] const ssize_t written = ::write(readyFd, &byte, 1);
            ::close(readyFd);
            readyFd = -1;
        }
    }
}

TEST(StorageKill, WorldAlwaysLoadsWithEveryFileOldOrNew)
{
    vmtest::TempDir dir;
    {
        CStorage storage(nullptr, dir.path().string());
        Sources sources;
        sources.Install(storage);
        storage.SetWorldName("w", true);
        storage.CreateWorldFolder("w", true);
        SaveGeneration(storage, sources.world, 0, EWrites::AtOnce);
        storage.OnWorldGenerated("w", true);
    }
    const std::string folderVariable = std::string(kDirVariable) + "=" + dir.path().string();
    // A killed child cannot remove its test run folder; it makes it inside ours.
    engine::files::CreateFolder(dir / "tmp");
    const std::string tmpVariable = "TMPDIR=" + (dir / "tmp").string();
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("TMPDIR=", 0) != 0) env.push_back(*e);
    env.push_back(const_cast<char*>(folderVariable.c_str()));
    env.push_back(const_cast<char*>(tmpVariable.c_str()));
    env.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=StorageKillChild.SavesInALoop";
    char* argv[] = {self.data(), filter.data(), nullptr};

    engine::log::ScopedCapture quiet;
    std::mt19937 random(12345);
    std::vector<int> lastSeen(kChunks, 0);
    int advanced = 0;
    for (int round = 0; round < 25; ++round)
    {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        ::fcntl(ready[0], F_SETFD, FD_CLOEXEC);
        const std::string readyVariable = std::string(kReadyVariable) + "=" + std::to_string(ready[1]);
        std::vector<char*> childEnv(env.begin(), env.end() - 1);
        childEnv.push_back(const_cast<char*>(readyVariable.c_str()));
        childEnv.push_back(nullptr);
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, childEnv.data()), 0);
        ::close(ready[1]);
        pollfd wait{ready[0], POLLIN, 0};
        char byte = 0;
        const bool saved = ::poll(&wait, 1, 120000) == 1 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (saved)
            std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 100)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(saved) << "the child never told of its first save";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";

        CStorage storage(nullptr, dir.path().string());
        std::vector<CStorage::SFileInfo> worlds = storage.GetSavedWorlds();
        ASSERT_EQ(worlds.size(), 1u) << "round " << round;
        storage.SetWorldName("w", true);
        for (const auto& entry : std::filesystem::directory_iterator(dir / "Saves" / "w"))
            ASSERT_NE(entry.path().filename().string()[0], '.') << "a killed write's temporary was left";
        ASSERT_NE(storage.LoadWorld("w", true).record, nullptr);
        ASSERT_NE(storage.LoadPlayer("w", true).record, nullptr);
        ASSERT_NE(storage.LoadNPCs("w", true).record, nullptr);
        for (int i = 0; i < kChunks; ++i)
        {
            const int generation = StoredGeneration(storage.GetChunkFullFileName(Corner(i)));
            ASSERT_GE(generation, lastSeen[static_cast<std::size_t>(i)]) << "chunk " << i << ", round " << round;
            advanced += generation > lastSeen[static_cast<std::size_t>(i)];
            lastSeen[static_cast<std::size_t>(i)] = generation;
        }
    }
    EXPECT_GT(advanced, 0) << "the child never saved";
}
} // namespace
