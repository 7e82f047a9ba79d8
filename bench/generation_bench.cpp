// World generation: one surface chunk per biome (blocks placed per second), and the start area of a
// new and of a saved world for visibility 2 and 6 (per column step, with the slowest step reported).
#include <benchmark/benchmark.h>

#include <cstdio>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Profiler.h"
#include "engine/scene/FrameLoop.h"
#include "tests/world/GenerationTestKit.h"
#include "world/CChunk.h"

namespace
{

void Setup()
{
    static bool done = false;
    if (!done)
    {
        done = true;
        worldtest::RegisterTemplates();
        Layer::RegisterNames();
        CConfigBlocks::Init();
    }
}

/// A clean engine and a fresh generated world, as a new game scene has.
std::unique_ptr<gentest::GenWorld> FreshWorld(engine::Vector3 pPlayer, int pVisibility)
{
    engine::ResetForTests();
    Layer::RegisterNames();
    CConfigBlocks::ReloadModels();
    return std::make_unique<gentest::GenWorld>(pPlayer, pVisibility);
}

void BM_SurfaceChunk(benchmark::State& pState, EBiomeType pBiome)
{
    Setup();
    auto g = FreshWorld({5, 45, 5}, 2);
    CChunkGenerator& generator = g->generator(pBiome);
    std::int64_t blocks = 0;
    std::int64_t chunks = 0;
    int column = 0;
    for (auto _ : pState)
    {
        const int x = 10 * (column % 400);
        const int z = 10 * (column / 400);
        ++column;
        const int top = generator.GetHeight(x + 5, z + 5) / 10 * 10;
        generator.CreateChunkContent({x, top, z}, ESource::WorldGenerator, GeneratorStatus::NotGenerated);
        pState.PauseTiming();
        // Count what went in, then hand every chunk back so the pool stays small.
        std::vector<engine::Ref<CChunk>> made;
        for (const auto& [key, chunk] : g->world->currentChunks)
            if (chunk) made.push_back(chunk);
        for (const engine::Ref<CChunk>& chunk : made)
        {
            blocks += chunk->blocksCount;
            g->world->RemoveChunk(chunk);
        }
        ++chunks;
        g->world->chunksToUpdate.clear();
        g->world->chunksToSave.clear();
        g->world->allChunks2D.clear();
        pState.ResumeTiming();
    }
    pState.SetItemsProcessed(blocks);
    pState.counters["blocks_per_chunk"] =
        static_cast<double>(blocks) / static_cast<double>(std::max<std::int64_t>(chunks, 1));
}
BENCHMARK_CAPTURE(BM_SurfaceChunk, Field, EBiomeType::Field)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SurfaceChunk, Desert, EBiomeType::Desert)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SurfaceChunk, Tundra, EBiomeType::Tundra)->Unit(benchmark::kMicrosecond);

/// A chunk object made from the template, as the world does when its pool is empty (cells, meshes,
/// colliders and renderers); the made chunks are destroyed untimed.
void BM_NewChunkObject(benchmark::State& pState)
{
    Setup();
    auto g = FreshWorld({5, 45, 5}, 2);
    std::vector<engine::Ref<CChunk>> made;
    for (auto _ : pState)
    {
        made.push_back(g->world->CreateNewChunk());
        if (made.size() == 64)
        {
            pState.PauseTiming();
            for (const auto& chunk : made)
                if (chunk) engine::Object::DestroyImmediate(chunk->gameObject());
            made.clear();
            pState.ResumeTiming();
        }
    }
    for (const auto& chunk : made)
        if (chunk) engine::Object::DestroyImmediate(chunk->gameObject());
}
BENCHMARK(BM_NewChunkObject)->Unit(benchmark::kMicrosecond);

/// The start area: one column per step with its meshes, as the loading screen runs it. With pSaved
/// the columns come from the chunk files of an earlier run of the same area.
void BM_StartArea(benchmark::State& pState, bool pSaved)
{
    Setup();
    const int visibility = static_cast<int>(pState.range(0));
    const engine::Vector3 player(5, 45, 5);
    double slowest = 0.0;
    double steps = 0.0;
    std::int64_t blocks = 0;
    for (auto _ : pState)
    {
        pState.PauseTiming();
        std::map<std::string, std::shared_ptr<const CSerializedChunk>> files;
        CWorld::ColumnMap columns;
        int seed = 0;
        if (pSaved)
        {
            auto first = FreshWorld(player, visibility);
            first->BuildLevel(ESource::InitWorldGenerator);
            first->world->SaveChunksFromQueue(false);
            first->storage.CompleteWrites();
            files = first->storage.files;
            columns = first->world->allChunks2D;
            seed = first->world->Seed();
        }
        auto g = FreshWorld(player, visibility);
        if (pSaved)
        {
            g->storage.files = files;
            g->world->allChunks2D = columns;
            g->world->SetSeed(seed);
        }
        CLevelGenerator::Sequence sequence =
            g->level->GenerateLevel(5, 5, pSaved ? ESource::InitDiskLoader : ESource::InitWorldGenerator);
        pState.ResumeTiming();

        for (;;)
        {
            const auto start = std::chrono::steady_clock::now();
            if (!sequence.MoveNext()) break;
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, ms);
            steps += 1.0;
        }

        pState.PauseTiming();
        for (const auto& [key, chunk] : g->world->currentChunks)
            if (chunk) blocks += chunk->blocksCount;
        pState.ResumeTiming();
    }
    pState.SetItemsProcessed(blocks);
    pState.counters["steps"] = steps / static_cast<double>(pState.iterations());
    pState.counters["slowest_step_ms"] = slowest;
}
BENCHMARK_CAPTURE(BM_StartArea, NewWorld, false)
    ->Arg(2)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_StartArea, SavedWorld, true)
    ->Arg(2)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

/// One frame of a streamed world while the player walks a straight line at 15 blocks a second: the
/// world's per-frame step (saves, meshes, one load or one generated chunk) and the streamer's pass.
void BM_StreamingFrame(benchmark::State& pState)
{
    Setup();
    auto g = FreshWorld({5, 45, 5}, static_cast<int>(pState.range(0)));
    g->BuildLevel(ESource::InitWorldGenerator);
    g->recycler->OnDynamicWorldGenerated();
    engine::Profiler::Reset();
    double slowestWorld = 0.0;
    double slowestStreamer = 0.0;
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::time_point pFrom, Clock::time_point pTo)
    { return std::chrono::duration<double, std::milli>(pTo - pFrom).count(); };
    for (auto _ : pState)
    {
        engine::Vector3 p = g->player->position();
        p.x += 0.25f;
        g->player->SetPosition(p);
        const auto start = Clock::now();
        g->world->Update();
        const auto between = Clock::now();
        g->recycler->Update();
        const auto end = Clock::now();
        engine::Profiler::EndFrame();
        slowestWorld = std::max(slowestWorld, ms(start, between));
        slowestStreamer = std::max(slowestStreamer, ms(between, end));
        pState.PauseTiming();
        g->storage.CompleteWrites(); // the worker's part
        pState.ResumeTiming();
    }
    // Where the steps went: each zone's mean and slowest frame.
    std::printf("%s", engine::Profiler::Report().c_str());
    pState.counters["slowest_world_step_ms"] = slowestWorld;
    pState.counters["slowest_streamer_pass_ms"] = slowestStreamer;
    pState.counters["chunks_loaded"] = static_cast<double>(g->world->currentChunks.size());
    pState.counters["generation_queue"] = static_cast<double>(g->world->chunksToGenerateList.size());
}
BENCHMARK(BM_StreamingFrame)->Arg(2)->Arg(6)->Iterations(2000)->Unit(benchmark::kMicrosecond);

} // namespace
