// Filling the shared mesh build buffer with a worst-case chunk: 6,000 textured, lit quads.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "blocks/CMeshData.h"

namespace
{

std::atomic<long long> gAllocations{0};

constexpr int kQuadsPerChunk = 6000;

struct SFace
{
    engine::Vector3 corners[4];
    bool collider;
};

// Top faces of a 10 x 10 x 10 chunk's cells, six times over, as the face writers emit them; made
// once so the timed loop measures the buffer only.
std::vector<SFace> MakeFaces()
{
    std::vector<SFace> faces(kQuadsPerChunk);
    for (int i = 0; i < kQuadsPerChunk; ++i)
    {
        const auto x = static_cast<float>(i % 10);
        const auto y = static_cast<float>((i / 10) % 10);
        const auto z = static_cast<float>((i / 100) % 10);
        faces[i] = {{{x - 0.5f, y + 0.5f, z - 0.5f},
                     {x - 0.5f, y + 0.5f, z + 0.5f},
                     {x + 0.5f, y + 0.5f, z + 0.5f},
                     {x + 0.5f, y + 0.5f, z - 0.5f}},
                    (i & 1) == 0};
    }
    return faces;
}

void FillChunk(CMeshData& pData, const std::vector<SFace>& pFaces)
{
    const engine::Vector2 uv0{0.0625f, 0.0f}, uv1{0.0625f, 0.0625f}, uv2{0.125f, 0.0625f}, uv3{0.125f, 0.0f};
    for (const SFace& face : pFaces)
    {
        pData.AddFace(face.corners[0], face.corners[1], face.corners[2], face.corners[3], face.collider,
                      false, uv0, uv1, uv2, uv3, 0.5f);
    }
}

void BM_FillChunkQuads(benchmark::State& pState)
{
    const std::vector<SFace> faces = MakeFaces();
    CMeshData data;
    FillChunk(data, faces); // warm-up: the lists reach their working size
    long long allocations = 0;
    for (auto _ : pState)
    {
        data.Clear();
        const long long before = gAllocations.load(std::memory_order_relaxed);
        FillChunk(data, faces);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(data.triangles.data());
        benchmark::ClobberMemory();
    }
    pState.SetItemsProcessed(pState.iterations() * kQuadsPerChunk);
    pState.counters["quads"] = kQuadsPerChunk;
    pState.counters["time_per_quad"] =
        benchmark::Counter(static_cast<double>(pState.iterations()) * kQuadsPerChunk,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    pState.counters["allocs_after_warmup"] = static_cast<double>(allocations);
}
BENCHMARK(BM_FillChunkQuads);

} // namespace

// Counting allocator: every heap allocation of the program passes through here. The replacement
// pair is malloc/free on purpose, which g++ would otherwise flag where it inlines them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t pSize)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(pSize == 0 ? 1 : pSize)) return p;
    throw std::bad_alloc();
}
void operator delete(void* pPtr) noexcept
{
    std::free(pPtr);
}
void operator delete(void* pPtr, std::size_t) noexcept
{
    std::free(pPtr);
}
