/*
 * Times the reduction of a chunk's solid cells to collision quads for three fill patterns: full,
 * rolling ground and checkerboard. Each case builds its cell set once, outside the timed loop,
 * then hands it to one shared routine that runs the loop and sets the counters.
 */
#include "world/CGreedyMeshing.h"

#include <benchmark/benchmark.h>

namespace
{
void Reduce(benchmark::State& state, const CGreedyMeshing::SolidCells& solid)
{
    CMeshData data;
    for (auto _ : state)
    {
        CGreedyMeshing::ReduceMesh(solid, data);
        benchmark::DoNotOptimize(data.colVertices.data());
    }
    state.counters["quads"] = static_cast<double>(data.colVertices.size() / 4);
    // Rate divides iterations by elapsed time and invert flips it to time per chunk: 1000
    // iterations in 2 ms give 2 us.
    state.counters["per_chunk"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ReduceFullChunk(benchmark::State& state)
{
    CGreedyMeshing::SolidCells solid;
    solid.set();
    Reduce(state, solid);
}

void BM_ReduceTerrainChunk(benchmark::State& state)
{
    // Rolling surface: columns of varying height, the usual shape of a ground chunk.
    CGreedyMeshing::SolidCells solid;
    // The top cell stays within y 3 to 7; x = 1, z = 0 gives 6, so seven cells are filled.
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z)
            for (int y = 0; y <= 3 + (x * 3 + z * 5) % 5; ++y) solid.set(static_cast<size_t>(CGreedyMeshing::Index(x, y, z)));
    Reduce(state, solid);
}

// No two filled cells share a face, so the 500 cells offer no solid neighbours to merge.
void BM_ReduceCheckerboard(benchmark::State& state)
{
    CGreedyMeshing::SolidCells solid;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            for (int z = 0; z < 10; ++z)
                if ((x + y + z) % 2 == 0) solid.set(static_cast<size_t>(CGreedyMeshing::Index(x, y, z)));
    Reduce(state, solid);
}
} // namespace

BENCHMARK(BM_ReduceFullChunk);
BENCHMARK(BM_ReduceTerrainChunk);
BENCHMARK(BM_ReduceCheckerboard);
