// Chunk files: encoding and LZ4 of one surface chunk, unpacking and parsing it (the CPU part, goal
// under 10 us each; each also timed in turn with the bare library call on the same bytes, whose ratio
// counter is the figure to watch), writing it to disk, and leaving a world with 200 changed chunks (the
// save at once on the main thread, goal at most 50 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include <lz4.h>

#include "engine/core/Files.h"
#include "world/storage/CChunkFile.h"
#include "world/storage/CLz4BlockStream.h"
#include "framework/threading/CThreadController.h"
#include "world/storage/CStorage.h"

namespace
{
using Cells = std::array<SBlockInfo, 1000>;

// Rolling ground: stone below, ground above, grass on top, air over it (about 550 filled cells).
Cells SurfaceCells(int pSeed)
{
    Cells cells{};
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z)
        {
            const int height = 4 + (x * 7 + z * 3 + pSeed) % 3;
            for (int y = 0; y <= height; ++y)
            {
                const EBlockType type = y == height ? EBlockType::Grass : (y >= height - 1 ? EBlockType::Ground : EBlockType::Stones);
                cells[static_cast<std::size_t>(x * 100 + y * 10 + z)] =
                    SBlockInfo(type, EDirection::Front, EDirection::Front, ERotation::R0, ERotation::R0, 20);
            }
        }
    return cells;
}

// What a chunk does when its save is asked for: copies its filled cells into a fresh record.
std::shared_ptr<CSerializedChunk> Snapshot(const Cells& pCells)
{
    auto record = std::make_shared<CSerializedChunk>(CConfigGame::C_CHUNK_VERSION);
    for (int i = 0; i < 1000; ++i)
        if (pCells[static_cast<std::size_t>(i)].t != EBlockType::None)
            record->Add({i / 100, i / 10 % 10, i % 10}, pCells[static_cast<std::size_t>(i)]);
    record->p = true;
    return record;
}

std::string BenchFolder(const char* pName)
{
    const std::string folder = "/tmp/vm-bench-" + std::to_string(::getpid()) + "-" + pName;
    engine::files::DeleteFolder(folder);
    engine::files::CreateFolder(folder);
    return folder;
}

void BM_EncodeAndCompressSurfaceChunk(benchmark::State& pState)
{
    const std::shared_ptr<CSerializedChunk> record = Snapshot(SurfaceCells(0));
    std::vector<std::uint8_t> file;
    for (auto _ : pState)
    {
        file = CChunkFile::Encode(*record, true, CompressionMethod::ZL4);
        benchmark::DoNotOptimize(file.data());
    }
    pState.counters["cells"] = static_cast<double>(record->Count());
    pState.counters["content_bytes"] = static_cast<double>(record->Count() * CChunkFile::BLOCK_SIZE + 1);
    pState.counters["file_bytes_per_chunk"] = static_cast<double>(file.size());
    pState.SetItemsProcessed(pState.iterations());
}
BENCHMARK(BM_EncodeAndCompressSurfaceChunk);

void BM_DecompressAndParseSurfaceChunk(benchmark::State& pState)
{
    const std::vector<std::uint8_t> file =
        CChunkFile::Encode(*Snapshot(SurfaceCells(0)), true, CompressionMethod::ZL4);
    for (auto _ : pState)
    {
        std::unique_ptr<CSerializedChunk> record = CChunkFile::FromFileBytes(file, true, CompressionMethod::ZL4);
        benchmark::DoNotOptimize(record->k.data());
    }
    pState.counters["file_bytes_per_chunk"] = static_cast<double>(file.size());
    pState.SetItemsProcessed(pState.iterations());
}
BENCHMARK(BM_DecompressAndParseSurfaceChunk);

// The bare library calls on the same content bytes, the yardstick of the two cases above.
void BM_BareLz4CompressSurfaceChunk(benchmark::State& pState)
{
    std::vector<std::uint8_t> content;
    CChunkFile::EncodeContent(*Snapshot(SurfaceCells(0)), content);
    std::vector<char> packed(static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(content.size()))));
    int size = 0;
    for (auto _ : pState)
    {
        size = LZ4_compress_default(reinterpret_cast<const char*>(content.data()), packed.data(),
                                    static_cast<int>(content.size()), static_cast<int>(packed.size()));
        benchmark::DoNotOptimize(packed.data());
    }
    pState.counters["content_bytes"] = static_cast<double>(content.size());
    pState.counters["packed_bytes"] = size;
    pState.SetItemsProcessed(pState.iterations());
}
BENCHMARK(BM_BareLz4CompressSurfaceChunk);

// The surface chunk's content and its bare LZ4 block (the worst case's room); answers the block's size.
int PackSurfaceChunk(std::vector<std::uint8_t>& pContent, std::vector<char>& pPacked)
{
    CChunkFile::EncodeContent(*Snapshot(SurfaceCells(0)), pContent);
    pPacked.resize(static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(pContent.size()))));
    return LZ4_compress_default(reinterpret_cast<const char*>(pContent.data()), pPacked.data(),
                                static_cast<int>(pContent.size()), static_cast<int>(pPacked.size()));
}

void BM_BareLz4DecompressSurfaceChunk(benchmark::State& pState)
{
    std::vector<std::uint8_t> content;
    std::vector<char> packed;
    const int size = PackSurfaceChunk(content, packed);
    std::vector<char> out(content.size());
    for (auto _ : pState)
    {
        benchmark::DoNotOptimize(
            LZ4_decompress_safe(packed.data(), out.data(), size, static_cast<int>(out.size())));
        benchmark::ClobberMemory();
    }
    pState.counters["content_bytes"] = static_cast<double>(content.size());
    pState.SetItemsProcessed(pState.iterations());
}
BENCHMARK(BM_BareLz4DecompressSurfaceChunk);

// Ours and the bare library call timed call by call in turn, so that the machine's load weighs on both alike: the
// ratio counter is the encode's (or the read's) time over the bare call's.
template <typename Ours, typename Bare>
void TimeInTurn(benchmark::State& pState, Ours pOurs, Bare pBare)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{};
    Clock::duration bare{};
    for (auto _ : pState)
    {
        const Clock::time_point start = Clock::now();
        pOurs();
        const Clock::time_point between = Clock::now();
        pBare();
        ours += between - start;
        bare += Clock::now() - between;
    }
    const double calls = static_cast<double>(pState.iterations());
    pState.counters["ours_us"] = std::chrono::duration<double, std::micro>(ours).count() / calls;
    pState.counters["bare_us"] = std::chrono::duration<double, std::micro>(bare).count() / calls;
    pState.counters["ratio"] = static_cast<double>(ours.count()) / static_cast<double>(bare.count());
}

void BM_EncodeOverBareLz4CompressInTurn(benchmark::State& pState)
{
    const std::shared_ptr<CSerializedChunk> record = Snapshot(SurfaceCells(0));
    std::vector<std::uint8_t> content;
    CChunkFile::EncodeContent(*record, content);
    std::vector<char> packed(static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(content.size()))));
    std::vector<std::uint8_t> file;
    TimeInTurn(
        pState,
        [&] {
            file = CChunkFile::Encode(*record, true, CompressionMethod::ZL4);
            benchmark::DoNotOptimize(file.data());
        },
        [&] {
            benchmark::DoNotOptimize(LZ4_compress_default(reinterpret_cast<const char*>(content.data()), packed.data(),
                                                          static_cast<int>(content.size()),
                                                          static_cast<int>(packed.size())));
            benchmark::ClobberMemory();
        });
}
BENCHMARK(BM_EncodeOverBareLz4CompressInTurn);

void BM_ReadOverBareLz4DecompressInTurn(benchmark::State& pState)
{
    const std::vector<std::uint8_t> file =
        CChunkFile::Encode(*Snapshot(SurfaceCells(0)), true, CompressionMethod::ZL4);
    std::vector<std::uint8_t> content;
    std::vector<char> packed;
    const int size = PackSurfaceChunk(content, packed);
    std::vector<char> out(content.size());
    TimeInTurn(
        pState,
        [&] {
            std::unique_ptr<CSerializedChunk> record = CChunkFile::FromFileBytes(file, true, CompressionMethod::ZL4);
            benchmark::DoNotOptimize(record->k.data());
        },
        [&] {
            benchmark::DoNotOptimize(LZ4_decompress_safe(packed.data(), out.data(), size, static_cast<int>(out.size())));
            benchmark::ClobberMemory();
        });
}
BENCHMARK(BM_ReadOverBareLz4DecompressInTurn);

// The two halves of the read: the block stream alone, the parse alone.
void BM_UnpackSurfaceChunk(benchmark::State& pState)
{
    const std::vector<std::uint8_t> file =
        CChunkFile::Encode(*Snapshot(SurfaceCells(0)), true, CompressionMethod::ZL4);
    for (auto _ : pState)
        benchmark::DoNotOptimize(CChunkFile::Decompress(file, CompressionMethod::ZL4).data());
}
BENCHMARK(BM_UnpackSurfaceChunk);

void BM_ParseSurfaceChunk(benchmark::State& pState)
{
    std::vector<std::uint8_t> content;
    CChunkFile::EncodeContent(*Snapshot(SurfaceCells(0)), content);
    for (auto _ : pState)
        benchmark::DoNotOptimize(CChunkFile::LoadFromBytes(content)->k.data());
}
BENCHMARK(BM_ParseSurfaceChunk);

// With the file system: temporary file, rename.
void BM_WriteSurfaceChunkFile(benchmark::State& pState)
{
    const std::string folder = BenchFolder("write");
    const std::shared_ptr<CSerializedChunk> record = Snapshot(SurfaceCells(0));
    for (auto _ : pState)
        CChunkFile::Write(*record, folder + "/chunk_0,0,0", true, CompressionMethod::ZL4);
    engine::files::DeleteFolder(folder);
    pState.SetItemsProcessed(pState.iterations());
}
BENCHMARK(BM_WriteSurfaceChunkFile);

// Leaving a world: every changed chunk is copied and written (at once on the main thread, or queued
// for the worker), then the three records are queued. Reported time is the main thread's stall.
void LeaveWorld(benchmark::State& pState, bool pQueued)
{
    const std::string folder = BenchFolder(pQueued ? "leave-queued" : "leave");
    TolvarEngine::CThreadController threads;
    threads.Awake();
    threads.StartAsyncThread();
    CStorage storage(&threads, folder);
    CSerializedWorld world;
    CSerializedPlayer player;
    SerializedNPCs npcs;
    world.Init();
    player.Init();
    for (int i = 0; i < 400; ++i)
        world.map2D.push_back({i % 20, i / 20});
    world.map2D_statuses.assign(400, CSerializedList{std::vector<GeneratorStatus>(8, GeneratorStatus::Generated)});
    storage.SetRecordSources({[&] { return &world; }, [&] { return &player; }, [&] { return &npcs; },
                              [] { return std::string("bench"); }, [] { return false; }});
    storage.SetWorldName("bench", true);
    storage.CreateWorldFolder("bench", true);
    std::vector<Cells> chunks;
    for (int i = 0; i < 200; ++i)
        chunks.push_back(SurfaceCells(i));
    // Where the stall goes: copying the cells and asking the writes, then the files written together.
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration pTime) { return std::chrono::duration<double, std::milli>(pTime).count(); };
    double asking = 0, writing = 0, slowest = 0;
    for (auto _ : pState)
    {
        const Clock::time_point start = Clock::now();
        Clock::time_point asked;
        {
            // As the world's queue does when it saves at once: the files go out together at the end.
            std::optional<IChunkStorage::ChunkBatch> batch;
            if (!pQueued) batch.emplace(&storage);
            for (int i = 0; i < 200; ++i)
            {
                IChunkStorage::SChunkWrite write;
                write.record = Snapshot(chunks[static_cast<std::size_t>(i)]);
                write.fileName = CStorage::GetChunkFileName({(i % 20) * 10, 0, (i / 20) * 10});
                write.worldName = "bench";
                storage.SaveChunk(std::move(write), pQueued, {});
            }
            asked = Clock::now();
        }
        const Clock::time_point written = Clock::now();
        storage.SaveGame(true, true);
        asking += ms(asked - start);
        writing += ms(written - asked);
        slowest = std::max(slowest, ms(Clock::now() - start));
        pState.PauseTiming();
        storage.WaitForWrites();
        pState.ResumeTiming();
    }
    engine::files::DeleteFolder(folder);
    pState.counters["chunks"] = 200;
    pState.counters["ask_ms"] = asking / static_cast<double>(pState.iterations());
    pState.counters["write_ms"] = writing / static_cast<double>(pState.iterations());
    pState.counters["slowest_ms"] = slowest;
}

void BM_LeaveWorldWith200ChangedChunks(benchmark::State& pState)
{
    LeaveWorld(pState, false);
}
BENCHMARK(BM_LeaveWorldWith200ChangedChunks)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LeaveWorldWith200ChangedChunksQueued(benchmark::State& pState)
{
    LeaveWorld(pState, true);
}
BENCHMARK(BM_LeaveWorldWith200ChangedChunksQueued)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
