// Chunk rebuilds: the build buffer fill per chunk shape (per face and per chunk, with heap
// allocations counted), the copy into the render meshes, the physics shape, the greedy reduction
// and the world's per-frame step while a player edits and walks.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "world/CGreedyMeshing.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/render/Mesh.h"
#include "scenes/templates/CBlockModelTemplates.h"
#include "scenes/templates/CWorldTemplates.h"
#include "tests/world/WorldTestKit.h"

// Counting replacements of the global allocation functions; GCC mistakes their pairing once inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
// Counts calls to the replaced operator new from the whole program and all its threads, not just
// from meshing code. A benchmark therefore takes the difference of two readings around its loop.
// Relaxed order is enough, as no other data depends on the count.
std::atomic<long long> gAllocations{0};
}  // namespace

// The standard array form of new calls this one, so arrays are counted too. Over-aligned
// allocations go through other overloads, which are not replaced here and not counted.
void* operator new(std::size_t pSize)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, but operator new must return a real pointer for size 0, so one
    // byte is asked for instead.
    if (void* p = std::malloc(pSize ? pSize : 1)) return p;
    throw std::bad_alloc();
}
// Both forms must hand the memory to free, because the operator new above takes it from malloc.
void operator delete(void* pPointer) noexcept { std::free(pPointer); }
void operator delete(void* pPointer, std::size_t) noexcept { std::free(pPointer); }

namespace {

using T = EBlockType;
using worldtest::TestWorld;

enum class EScene
{
    FullStone,
    Surface,
    /// The surface without its plants: cube blocks only, so the collider is the greedy reduction.
    Ground,
    Checkerboard,
    WaterPool,
    Models,
};

// Each benchmark calls this, and the library may call a benchmark function several times, so the
// guard keeps the registration to once per process.
void Setup()
{
    static bool done = false;
    if (done) return;
    done = true;
    worldtest::RegisterTemplates();
    CBlockModelTemplates::Register();  // the game's own models for the model-heavy chunk
    CWorldTemplates::Register();
    Layer::RegisterNames();
    CConfigBlocks::Init();
}

void Put(TestWorld& pWorld, const CChunkHandle& pHandle, T pType, int pX, int pY, int pZ,
         const SDirectionInfo& pDirection = SDirectionInfo::defaultDirection)
{
    pWorld.world->CreateBlock(pType, pX, pY, pZ, pDirection, ESource::WorldGenerator, &pHandle, 0);
}

// Builds the chunk at (0, 0, 0) of a fresh world in one of the benchmark shapes.
engine::Ref<CChunk> Build(TestWorld& pWorld, EScene pScene)
{
    engine::Ref<CChunk> chunk = pWorld.Chunk({0, 0, 0});
    const CChunkHandle handle(chunk);
    // A fixed seed, so that whatever draws random numbers during the build gets the same ones on
    // each run.
    engine::Random::InitState(7);
    switch (pScene) {
        case EScene::FullStone: pWorld.Fill(chunk, T::Stones); break;
        case EScene::Surface:
        case EScene::Ground:
            for (int x = 0; x < 10; ++x)
                for (int z = 0; z < 10; ++z) {
                    // Column heights vary from 3 to 5. For x = 0, z = 1 the top is 3 + 5 % 3 = 5:
                    // stone at y 0 to 2, ground at 3 and 4, grass at 5.
                    const int top = 3 + (x * 3 + z * 5) % 3;
                    for (int y = 0; y < top; ++y) Put(pWorld, handle, y < top - 2 ? T::Stones : T::Ground, x, y, z);
                    Put(pWorld, handle, T::Grass, x, top, z);
                    // Holds for 25 of the 100 columns; the plant stands in the cell above the
                    // grass.
                    if (pScene == EScene::Surface && (x * 7 + z * 3) % 4 == 0)
                        Put(pWorld, handle, (x + z) % 2 ? T::Deadbush : T::MushroomRed, x, top + 1, z);
                }
            break;
        case EScene::Checkerboard:
            for (int x = 0; x < 10; ++x)
                for (int y = 0; y < 10; ++y)
                    for (int z = 0; z < 10; ++z)
                        if ((x + y + z) % 2 == 0) Put(pWorld, handle, T::Stones, x, y, z);
            // Stone fills 500 of the 1000 cells and no two of them share a face, so no stone hides
            // a face of another. This is the worst case for the face count.
            break;
        case EScene::WaterPool:
            for (int x = 0; x < 10; ++x)
                for (int z = 0; z < 10; ++z)
                    for (int y = 0; y < 6; ++y) {
                        // Stone floor and side walls around 8 x 8 x 5 = 320 cells of water, open
                        // at the top.
                        const bool wall = x == 0 || x == 9 || z == 0 || z == 9 || y == 0;
                        Put(pWorld, handle, wall ? T::Stones : T::Water01, x, y, z);
                    }
            break;
        case EScene::Models:
            for (int x = 0; x < 10; ++x)
                for (int z = 0; z < 10; ++z) Put(pWorld, handle, T::Stones, x, 0, z);
            for (int i = 0; i < 10; ++i) Put(pWorld, handle, T::Fence01, i, 1, 0);
            // Starts at 1 because the loop before has already put a fence in the corner at (0, 1,
            // 0). Together the two loops make an L of 19 fences.
            for (int i = 1; i < 10; ++i) Put(pWorld, handle, T::Fence01, 0, 1, i);
            for (int i = 2; i < 9; i += 2) Put(pWorld, handle, T::DoorWood, i, 1, 5);
            for (int i = 2; i < 9; i += 3) Put(pWorld, handle, T::Torch, i, 1, 8);
            Put(pWorld, handle, T::Bed, 5, 1, 2);
            Put(pWorld, handle, T::Table, 8, 1, 2);
            break;
    }
    // Done before the chunk is handed out, so that updates queued by the block writes do not fall
    // into a timed loop.
    pWorld.world->UpdateChunksInQueue();
    chunk->GetChunkNeighbours();
    return chunk;
}

// One full buffer fill as the benchmarks time it. The buffer may be the one shared by all chunks,
// so it is emptied and given this chunk's position before each fill.
void Fill(CChunk& pChunk, CMeshData& pData)
{
    pData.Clear();
    pData.currentChunk = pChunk.transform()->position();
    pChunk.FillMeshData(pData);
}

void Report(benchmark::State& pState, const CMeshData& pData, long long pAllocations, int pBlocks)
{
    // Four vertices make a face, and solid and transparent lists count together: 2400 vertices are
    // 600 faces.
    const double faces = static_cast<double>(pData.vertices.size() + pData.verticesTransparent.size()) / 4.0;
    const double iterations = static_cast<double>(pState.iterations());
    pState.counters["blocks"] = pBlocks;
    pState.counters["faces"] = faces;
    pState.counters["vertices"] = static_cast<double>(pData.vertices.size() + pData.verticesTransparent.size());
    pState.counters["collider_vertices"] = static_cast<double>(pData.colVertices.size());
    // An average over all iterations, so a single late allocation shows up as a small fraction and
    // not as 1.
    pState.counters["allocs_per_rebuild"] = static_cast<double>(pAllocations) / iterations;
    // Inverted rate: elapsed seconds over all faces of all iterations, which makes chunk shapes
    // with different face counts comparable.
    pState.counters["per_face"] = benchmark::Counter(iterations * faces, benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
}

void BM_FillBuffer(benchmark::State& pState, EScene pScene)
{
    Setup();
    TestWorld world(true, CWorldTemplates::C_CHUNK, CWorldTemplates::C_TORCH_LIGHT);
    engine::Ref<CChunk> chunk = Build(world, pScene);
    CMeshData& data = CChunk::sharedData().meshData;
    Fill(*chunk, data);  // warm-up: the lists reach their size
    // Read after the warm-up, so neither building the world nor the first growth of the lists is
    // counted.
    const long long before = gAllocations.load();
    for (auto _ : pState) {
        Fill(*chunk, data);
        benchmark::DoNotOptimize(data.vertices.data());
    }
    Report(pState, data, gAllocations.load() - before, chunk->blocksCount);
}

// Does the work of BM_FillBuffer plus SetMesh, so the difference between the two for the same
// shape is the cost of handing the buffer to the meshes.
void BM_RebuildMeshes(benchmark::State& pState, EScene pScene)
{
    Setup();
    TestWorld world(true, CWorldTemplates::C_CHUNK, CWorldTemplates::C_TORCH_LIGHT);
    engine::Ref<CChunk> chunk = Build(world, pScene);
    CMeshData& data = CChunk::sharedData().meshData;
    Fill(*chunk, data);
    const long long before = gAllocations.load();
    for (auto _ : pState) {
        Fill(*chunk, data);
        chunk->SetMesh(&data, true);
    }
    Report(pState, data, gAllocations.load() - before, chunk->blocksCount);
}

// Main-thread time of a chunk's collider far from anything that moves: the collider step, then (after the
// worker's cook, not timed) putting the shape in, as the next world step does.
void BM_PhysicsShape(benchmark::State& pState, EScene pScene)
{
    Setup();
    TestWorld world(true, CWorldTemplates::C_CHUNK, CWorldTemplates::C_TORCH_LIGHT);
    engine::Ref<CChunk> chunk = Build(world, pScene);
    world.world->fallbackPlayerPosition = {500, 10, 500};  // no player near the chunk
    CMeshData& data = CChunk::sharedData().meshData;
    Fill(*chunk, data);
    for (auto _ : pState) {
        chunk->SetColliders(&data);
        // The figure is meant for the path through the worker. If the shape was cooked at once,
        // the time would stand for something else, so the run is marked as failed.
        if (!chunk->colliderCookPending()) pState.SkipWithError("the shape was cooked at once");
        pState.PauseTiming();
        // Spins with the timer stopped until the worker is done, so the timed call after it finds
        // a finished cook and does not include the waiting.
        while (!chunk->colliderCookDone()) {
        }
        pState.ResumeTiming();
        world.world->CompleteColliderCooks();
    }
    pState.counters["collider_vertices"] = static_cast<double>(chunk->colliderMesh->vertexCount());
}

// The same with a body standing in the chunk: the shape is cooked at once on the main thread.
void BM_PhysicsShapeAtOnce(benchmark::State& pState, EScene pScene)
{
    Setup();
    TestWorld world(true, CWorldTemplates::C_CHUNK, CWorldTemplates::C_TORCH_LIGHT);
    engine::Ref<CChunk> chunk = Build(world, pScene);
    world.world->fallbackPlayerPosition = {500, 10, 500};  // the body alone asks for the shape at once
    engine::Ref<engine::GameObject> faller = engine::GameObject::Create("Faller");
    // x and z of 5 are the middle of the chunk's 10 x 10 footprint, so the body is close to the
    // collider being rebuilt.
    faller->transform()->SetPosition({5.0f, 12.0f, 5.0f});
    faller->AddComponent<engine::Rigidbody>();
    CMeshData& data = CChunk::sharedData().meshData;
    Fill(*chunk, data);
    for (auto _ : pState) chunk->SetColliders(&data);
    // The opposite of the check in BM_PhysicsShape: here a cook still pending means that the wrong
    // path was measured.
    if (chunk->colliderCookPending()) pState.SkipWithError("the shape was left to a worker");
    pState.counters["collider_vertices"] = static_cast<double>(chunk->colliderMesh->vertexCount());
    // Removed only after the loop, since the body must be there for each SetColliders call. Left
    // behind, it could affect a later benchmark whose chunk lies at the same place.
    engine::Object::DestroyImmediate(faller);
}

// Times the greedy reduction alone, called directly on the chunk without FillMeshData, and writes
// into a buffer of its own and not the shared one.
void BM_ReduceFullChunkCells(benchmark::State& pState)
{
    Setup();
    TestWorld world(true, CWorldTemplates::C_CHUNK, CWorldTemplates::C_TORCH_LIGHT);
    engine::Ref<CChunk> chunk = Build(world, EScene::FullStone);
    CMeshData data;
    for (auto _ : pState) {
        CGreedyMeshing::ReduceMesh(*chunk, data);
        benchmark::DoNotOptimize(data.colVertices.data());
    }
    // Four collider vertices make one quad.
    pState.counters["quads"] = static_cast<double>(data.colVertices.size() / 4);
}

// A world of 9 x 9 columns of ground; each frame the player takes a step and places or breaks a block.
void BM_WorldFrameWhileEditing(benchmark::State& pState)
{
    Setup();
    TestWorld world(true, CWorldTemplates::C_CHUNK, CWorldTemplates::C_TORCH_LIGHT);
    world.generator.height = 6;
    engine::Ref<engine::GameObject> player = engine::GameObject::Create("Player");
    world.world->playerTransform = player->transform();
    // 81 columns, 10 apart, cover x and z from 0 to 89.
    for (int x = 0; x < 9; ++x)
        for (int z = 0; z < 9; ++z) {
            world.generator.CreateChunkContent({x * 10, 0, z * 10}, ESource::WorldGenerator,
                                               GeneratorStatus::NotGenerated);
        }
    world.world->UpdateChunksInQueue();
    engine::Physics::SyncTransforms();
    int step = 0;
    for (auto _ : pState) {
        pState.PauseTiming();
        ++step;
        // The player walks along x and moves one row in z every 80 steps: step 1 is at (6, 5),
        // step 80 at (5, 6). Both coordinates stay within 5 to 84, inside the generated ground.
        const int x = 5 + step % 80;
        const int z = 5 + (step / 80) % 80;
        player->transform()->SetPosition({static_cast<float>(x), 8.0f, static_cast<float>(z)});
        // Odd steps place a block at the player's x, even steps remove the one placed a step
        // before: step 1 places at x 6, and step 2, at x 7, removes x 6 again. Within a row the
        // world therefore does not fill up with planks.
        if (step % 2) world.world->CreateBlock(T::PlankOak, {x, 6, z}, SDirectionInfo::defaultDirection,
                                               ESource::PlayerOrNPC);
        else world.world->RemoveBlock({x - 1, 6, z}, ESource::PlayerOrNPC);
        // Only the world's Update is timed; the walk and the edit that cause its work are not.
        pState.ResumeTiming();
        world.world->Update();
        pState.PauseTiming();
        // Waits for the storage writes with the timer stopped, so that they do not pile up and
        // disturb the next timed frame.
        world.storage.CompleteWrites();
        pState.ResumeTiming();
    }
    pState.counters["chunks"] = static_cast<double>(world.world->currentChunks.size());
}

}  // namespace

// The second argument becomes part of the reported name, as in BM_FillBuffer/FullStone; the third
// is passed on as the chunk shape.
BENCHMARK_CAPTURE(BM_FillBuffer, FullStone, EScene::FullStone);
BENCHMARK_CAPTURE(BM_FillBuffer, Surface, EScene::Surface);
BENCHMARK_CAPTURE(BM_FillBuffer, Ground, EScene::Ground);
BENCHMARK_CAPTURE(BM_FillBuffer, Checkerboard, EScene::Checkerboard);
BENCHMARK_CAPTURE(BM_FillBuffer, WaterPool, EScene::WaterPool);
BENCHMARK_CAPTURE(BM_FillBuffer, Models, EScene::Models);
BENCHMARK_CAPTURE(BM_RebuildMeshes, FullStone, EScene::FullStone);
BENCHMARK_CAPTURE(BM_RebuildMeshes, Surface, EScene::Surface);
BENCHMARK_CAPTURE(BM_RebuildMeshes, Ground, EScene::Ground);
BENCHMARK_CAPTURE(BM_RebuildMeshes, Checkerboard, EScene::Checkerboard);
BENCHMARK_CAPTURE(BM_RebuildMeshes, WaterPool, EScene::WaterPool);
BENCHMARK_CAPTURE(BM_RebuildMeshes, Models, EScene::Models);
BENCHMARK_CAPTURE(BM_PhysicsShape, Surface, EScene::Surface);
BENCHMARK_CAPTURE(BM_PhysicsShape, Ground, EScene::Ground);
BENCHMARK_CAPTURE(BM_PhysicsShape, Checkerboard, EScene::Checkerboard);
BENCHMARK_CAPTURE(BM_PhysicsShape, Models, EScene::Models);
BENCHMARK_CAPTURE(BM_PhysicsShapeAtOnce, Surface, EScene::Surface);
BENCHMARK_CAPTURE(BM_PhysicsShapeAtOnce, Ground, EScene::Ground);
BENCHMARK_CAPTURE(BM_PhysicsShapeAtOnce, Checkerboard, EScene::Checkerboard);
BENCHMARK(BM_ReduceFullChunkCells);
// Each of the five repetitions calls the function again and so builds a new world and restarts the
// walk. Only the summary values, such as mean and median, are printed.
BENCHMARK(BM_WorldFrameWhileEditing)->Repetitions(5)->ReportAggregatesOnly(true);
