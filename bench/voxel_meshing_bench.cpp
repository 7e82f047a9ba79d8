// Greedy meshing of voxel object grids (solid, hollow shell, 3D checkerboard) at 32^3, 64^3 and 128^3, with
// the single and the triple mesher, and the collider bake of the mesh beside it. Figures are per voxel of
// the grid: items_per_second counts voxels, and ns_per_voxel (printed with an "s" suffix: the counter is an
// inverted rate of 1e-9 voxels) is its inverse in nanoseconds.
#include "voxel_objects/VoxelData.h"
#include "voxel_objects/meshing/ColliderBaker.h"
#include "voxel_objects/meshing/GreedyMesher.h"
#include "voxel_objects/meshing/TripleGreedyMesher.h"

#include "engine/physics/BakedMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using Shardwork::Voxel;
using Shardwork::VoxelData;

enum Shape
{
    kSolid = 0,
    kHollow = 1,
    kChecker = 2
};

std::unique_ptr<VoxelData> MakeGrid(int pEdge, int pShape)
{
    const engine::Vector3Int size(pEdge, pEdge, pEdge);
    std::vector<Voxel> cells(static_cast<std::size_t>(pEdge) * pEdge * pEdge);
    for (int z = 0; z < pEdge; ++z)
        for (int y = 0; y < pEdge; ++y)
            for (int x = 0; x < pEdge; ++x)
            {
                bool on = true;
                if (pShape == kHollow)
                    on = x == 0 || y == 0 || z == 0 || x == pEdge - 1 || y == pEdge - 1 || z == pEdge - 1;
                else if (pShape == kChecker)
                    on = (x + y + z) % 2 == 0;
                // Two colours in bands, as painted buildings have.
                cells[static_cast<std::size_t>(VoxelData::To1D(x, y, z, size))] =
                    Voxel(static_cast<std::uint8_t>((y / 4) % 2), on ? 1 : 0);
            }
    const std::vector<engine::Color> palette = {engine::Color(0.7f, 0.3f, 0.2f),
                                                engine::Color(0.8f, 0.8f, 0.75f)};
    return std::make_unique<VoxelData>(cells, palette, size);
}

void Report(benchmark::State& pState, int pEdge, const engine::Mesh& pMesh)
{
    const double voxels = static_cast<double>(pEdge) * pEdge * pEdge;
    pState.counters["voxels"] = voxels;
    pState.SetItemsProcessed(static_cast<std::int64_t>(voxels) * pState.iterations());
    pState.counters["quads"] = pMesh.vertexCount() / 4.0;
    pState.counters["ns_per_voxel"] =
        benchmark::Counter(voxels * static_cast<double>(pState.iterations()) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <class TMesher> void BM_Mesh(benchmark::State& pState)
{
    const int edge = static_cast<int>(pState.range(0));
    const auto grid = MakeGrid(edge, static_cast<int>(pState.range(1)));
    TMesher mesher(1.0f, *grid);
    std::shared_ptr<engine::Mesh> mesh;
    for (auto _ : pState)
    {
        mesher.Prepare(*grid);
        mesher.StartBuildMesh();
        mesh = mesher.CompleteMeshBuilding();
        benchmark::DoNotOptimize(mesh.get());
    }
    Report(pState, edge, *mesh);
}

/// The greedy job alone, on the calling thread: the mesher's per-voxel cost without scheduling.
void BM_GreedyJobOnly(benchmark::State& pState)
{
    const int edge = static_cast<int>(pState.range(0));
    const auto grid = MakeGrid(edge, static_cast<int>(pState.range(1)));
    Shardwork::GreedyMesher mesher(1.0f, *grid);
    mesher.inputVoxels.CopyFrom(grid->voxels.AsSpan());
    mesher.inputPalette = engine::NativeArray<engine::Color>(grid->palette.AsSpan());
    mesher.greedyJob.inputPalette = mesher.inputPalette;
    for (auto _ : pState)
    {
        Shardwork::GreedyMesherJob job = mesher.greedyJob;
        job.Execute();
        benchmark::DoNotOptimize(job.vertIndex);
    }
    const double voxels = static_cast<double>(edge) * edge * edge;
    pState.counters["voxels"] = voxels;
    pState.SetItemsProcessed(static_cast<std::int64_t>(voxels) * pState.iterations());
    pState.counters["quads"] = mesher.vertices.Length() / 4.0;
    pState.counters["ns_per_voxel"] =
        benchmark::Counter(voxels * static_cast<double>(pState.iterations()) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// The collider bake of the same grid's mesh through the baker, worker bake and the collider taking it.
void BM_ColliderBake(benchmark::State& pState)
{
    engine::TestRunner runner;
    const int edge = static_cast<int>(pState.range(0));
    const auto grid = MakeGrid(edge, static_cast<int>(pState.range(1)));
    Shardwork::GreedyMesher mesher(1.0f, *grid);
    mesher.Prepare(*grid);
    const std::shared_ptr<engine::Mesh> mesh = mesher.CreateMeshInstantly();
    auto collider = engine::GameObject::Create("building")->AddComponent<engine::MeshCollider>();
    Shardwork::ColliderBaker baker;
    for (auto _ : pState)
    {
        baker.BakeCollider(collider, mesh);
        baker.FinishBaking();
        benchmark::DoNotOptimize(collider->bakedMesh().get());
    }
    Report(pState, edge, *mesh);
    pState.counters["triangles"] = mesh->indexCount() / 3.0;
}

void Sizes(benchmark::internal::Benchmark* pBench)
{
    pBench->ArgNames({"edge", "shape"});
    for (int shape : {kSolid, kHollow, kChecker})
        for (int edge : {32, 64, 128})
            pBench->Args({edge, shape});
    // The work runs on workers: rates are of wall time, not of the main thread's CPU time.
    pBench->Unit(benchmark::kMillisecond)->UseRealTime();
}
} // namespace

BENCHMARK(BM_Mesh<Shardwork::GreedyMesher>)->Apply(Sizes)->Name("BM_GreedyMesher");
BENCHMARK(BM_Mesh<Shardwork::TripleGreedyMesher>)->Apply(Sizes)->Name("BM_TripleGreedyMesher");
BENCHMARK(BM_GreedyJobOnly)->Apply(Sizes);
BENCHMARK(BM_ColliderBake)->Apply(Sizes);
