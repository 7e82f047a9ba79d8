// Writing one cell's faces through the block descriptions, as a chunk rebuild does for every
// visible face. Reports the time per face written; the buffer is warm, so nothing allocates.
#include <benchmark/benchmark.h>

#include "blocks/CMeshData.h"
#include "blocks/shapes/C1DiagonalTexturesBlockData.h"
#include "blocks/shapes/C1HalfTextureBlockData.h"
#include "blocks/shapes/C1StairTextureBlockData.h"
#include "blocks/shapes/C1TextureBlockData.h"
#include "blocks/shapes/C3TexturesBlockData.h"

namespace
{

using Info = CBlockDataBase::SBlockInfo;
using engine::Vector3;

// The six faces of 100 cells (one row of a chunk layer per pass), then the buffer is emptied.
void SixFaces(benchmark::State& pState, const CBlockDataBase& pData, const SDirectionInfo& pDirections)
{
    // Declared outside the timed loop so that all passes share one buffer; made inside, each pass
    // would pay for its growth again.
    CMeshData mesh;
    std::int64_t faces = 0;
    for (auto _ : pState)
    {
        mesh.Clear();
        for (int i = 0; i < 100; ++i)
        {
            // Spreads the cells over a 10 by 10 grid: i = 37 gives x 7 and y 3.
            const Vector3 pos(static_cast<float>(i % 10), static_cast<float>(i / 10), 0.0f);
            // A copy per cell, because the texture direction is overwritten before each face while
            // the block's own directions stay as the caller passed them.
            SDirectionInfo d = pDirections;
            d.textureDirection = EDirection::Up;
            pData.FaceDataUp(pos, mesh, d, true, 0.5f);
            d.textureDirection = EDirection::Down;
            pData.FaceDataDown(pos, mesh, d, true, 0.5f);
            d.textureDirection = EDirection::Front;
            pData.FaceDataNorth(pos, mesh, d, true, 0.5f);
            d.textureDirection = EDirection::Back;
            pData.FaceDataSouth(pos, mesh, d, true, 0.5f);
            d.textureDirection = EDirection::Right;
            pData.FaceDataEast(pos, mesh, d, true, 0.5f);
            d.textureDirection = EDirection::Left;
            pData.FaceDataWest(pos, mesh, d, true, 0.5f);
        }
        // 100 cells with six faces each; it must follow the loop above if that changes.
        faces += 600;
        benchmark::DoNotOptimize(mesh.vertices.size());
    }
    // A rate divided into one: elapsed seconds over faces written, so lower is better.
    pState.counters["faces"] = benchmark::Counter(static_cast<double>(faces),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Counts the last pass only, since each pass starts by clearing the mesh.
    pState.counters["vertices_per_pass"] = static_cast<double>(mesh.vertices.size());
}

// kSolid describes both cube benchmarks, kShape the slab and the stair.
const Info kSolid(20, true, true, false, false, false, 9, false);
const Info kShape(10, true, true, true, true, false, 9, false);

void BM_CubeOneTile(benchmark::State& pState)
{
    const C1TextureBlockData stone({0, 3}, {0, 3}, kSolid);
    SixFaces(pState, stone, SDirectionInfo::defaultDirection);
}
BENCHMARK(BM_CubeOneTile);

void BM_CubeThreeTilesTurned(benchmark::State& pState)
{
    // Differs from the one-tile cube in block class and in direction, so a gap between the two
    // results holds both effects.
    const C3TexturesBlockData oak({3, 0}, {2, 0}, {3, 0}, {2, 0}, kSolid);
    SixFaces(pState, oak, SDirectionInfo(EDirection::Right, EDirection::Front));
}
BENCHMARK(BM_CubeThreeTilesTurned);

void BM_Slab(benchmark::State& pState)
{
    const C1HalfTextureBlockData slab({0, 3}, {2, 3}, kShape, true);
    SixFaces(pState, slab, SDirectionInfo::defaultDirection);
}
BENCHMARK(BM_Slab);

void BM_Stair(benchmark::State& pState)
{
    // kShape is const, so this call leaves the description used by the slab as it is.
    const C1StairTextureBlockData stair({0, 3}, {7, 3}, kShape.HasSameColliderGeometry(false));
    SixFaces(pState, stair, SDirectionInfo(EDirection::Back, EDirection::Front));
}
BENCHMARK(BM_Stair);

void BM_CrossedPlanes(benchmark::State& pState)
{
    // Has its own loop because a plant is written through four diagonal calls and not through the
    // six face calls of SixFaces. Its time is therefore reported per plane and not per face.
    const C1DiagonalTexturesBlockData plant({0, 4}, {8, 4}, Info(1, false, true, true, true, true, 9, false));
    CMeshData mesh;
    std::int64_t planes = 0;
    for (auto _ : pState)
    {
        mesh.Clear();
        for (int i = 0; i < 100; ++i)
        {
            const Vector3 pos(static_cast<float>(i % 10), static_cast<float>(i / 10), 0.0f);
            // The fourth argument is false here, where SixFaces passes true.
            plant.FaceDataLeftFrontDiagonal(pos, mesh, SDirectionInfo::defaultDirection, false, 0.5f);
            plant.FaceDataLeftBackDiagonal(pos, mesh, SDirectionInfo::defaultDirection, false, 0.5f);
            plant.FaceDataRightFrontDiagonal(pos, mesh, SDirectionInfo::defaultDirection, false, 0.5f);
            plant.FaceDataRightBackDiagonal(pos, mesh, SDirectionInfo::defaultDirection, false, 0.5f);
        }
        // 100 cells with four planes each.
        planes += 400;
        benchmark::DoNotOptimize(mesh.vertices.size());
    }
    pState.counters["planes"] = benchmark::Counter(static_cast<double>(planes),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrossedPlanes);

} // namespace
