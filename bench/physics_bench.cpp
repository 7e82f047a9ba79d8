// Hot paths of the physics layer: cooking a chunk's collider mesh and ray casts into a field of chunks.
#include "engine/physics/BakedMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

using namespace engine;

namespace
{
// Surface of a 10 x 3 x 10 block of cells as a chunk mesher emits it: one quad of four unshared corners per
// visible face, 320 quads = 640 triangles.
std::shared_ptr<Mesh> ChunkSurface()
{
    std::vector<Vector3> v;
    std::vector<int> t;
    auto quad = [&](Vector3 pA, Vector3 pB, Vector3 pC, Vector3 pD)
    {
        const int base = static_cast<int>(v.size());
        for (Vector3 p : {pA, pB, pC, pD}) v.push_back(p);
        for (int i : {0, 1, 2, 0, 2, 3}) t.push_back(base + i);
    };
    const int sx = 10, sy = 3, sz = 10;
    for (int x = 0; x < sx; ++x)
        for (int z = 0; z < sz; ++z)
        {
            const float fx = static_cast<float>(x), fz = static_cast<float>(z), top = sy - 0.5f, bottom = -0.5f;
            quad({fx - .5f, top, fz - .5f}, {fx - .5f, top, fz + .5f}, {fx + .5f, top, fz + .5f}, {fx + .5f, top, fz - .5f});
            quad({fx - .5f, bottom, fz + .5f}, {fx - .5f, bottom, fz - .5f}, {fx + .5f, bottom, fz - .5f},
                 {fx + .5f, bottom, fz + .5f});
        }
    for (int y = 0; y < sy; ++y)
        for (int i = 0; i < 10; ++i)
        {
            const float fy = static_cast<float>(y), fi = static_cast<float>(i);
            quad({fi - .5f, fy - .5f, -.5f}, {fi - .5f, fy + .5f, -.5f}, {fi + .5f, fy + .5f, -.5f}, {fi + .5f, fy - .5f, -.5f});
            quad({fi + .5f, fy - .5f, 9.5f}, {fi + .5f, fy + .5f, 9.5f}, {fi - .5f, fy + .5f, 9.5f}, {fi - .5f, fy - .5f, 9.5f});
            quad({-.5f, fy - .5f, fi + .5f}, {-.5f, fy + .5f, fi + .5f}, {-.5f, fy + .5f, fi - .5f}, {-.5f, fy - .5f, fi - .5f});
            quad({9.5f, fy - .5f, fi - .5f}, {9.5f, fy + .5f, fi - .5f}, {9.5f, fy + .5f, fi + .5f}, {9.5f, fy - .5f, fi + .5f});
        }
    auto mesh = std::make_shared<Mesh>("chunk surface");
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(t, 0);
    return mesh;
}
} // namespace

// Cooking alone, as Physics::BakeMesh does on a worker.
static void BM_BakeChunkSurface(benchmark::State& pState)
{
    auto mesh = ChunkSurface();
    for (auto _ : pState)
    {
        auto baked = BakedMesh::Build(*mesh, false);
        benchmark::DoNotOptimize(baked);
    }
    pState.counters["triangles"] = static_cast<double>(mesh->indexCount() / 3);
    pState.SetItemsProcessed(pState.iterations());
}
BENCHMARK(BM_BakeChunkSurface)->Unit(benchmark::kMicrosecond);

// Assigning the mesh to a live collider: cooking plus replacing the collider in the world (goal < 50 us).
static void BM_MeshColliderRebuild(benchmark::State& pState)
{
    TestRunner runner(0.02f);
    runner.LoadScene([] {}, "Bench");
    auto mesh = ChunkSurface();
    auto collider = GameObject::Create("chunk")->AddComponent<MeshCollider>();
    for (auto _ : pState)
    {
        collider->SetSharedMesh(mesh);
        Physics::SyncTransforms();
    }
    pState.counters["triangles"] = static_cast<double>(mesh->indexCount() / 3);
    pState.SetItemsProcessed(pState.iterations());
}
BENCHMARK(BM_MeshColliderRebuild)->Unit(benchmark::kMicrosecond);

// A 9-unit ray (the hand's reach) into a 10 x 10 field of chunk colliders (goal < 2 us per ray).
// Argument: 1 with the default transform check before each query, 0 with autoSyncTransforms off.
static void BM_RaycastIntoChunkField(benchmark::State& pState)
{
    TestRunner runner(0.02f);
    runner.LoadScene([] {}, "Bench");
    Physics::SetAutoSyncTransforms(pState.range(0) != 0);
    auto mesh = ChunkSurface();
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z)
        {
            auto go = GameObject::Create("chunk");
            go->transform()->SetPosition({x * 10.0f, 0, z * 10.0f});
            go->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
        }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(5.0f, 95.0f), tilt(-0.5f, 0.5f);
    std::vector<std::pair<Vector3, Vector3>> rays;
    for (int i = 0; i < 1024; ++i)
        rays.push_back({Vector3(across(random), 6.0f, across(random)), Vector3(tilt(random), -1.0f, tilt(random))});
    Physics::SyncTransforms();
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : pState)
    {
        const auto& [origin, direction] = rays[i++ & 1023];
        RaycastHit hit;
        hits += Physics::Raycast(origin, direction, hit, 9.0f) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    pState.counters["colliders"] = 100;
    pState.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(pState.iterations());
    pState.SetItemsProcessed(pState.iterations());
}
BENCHMARK(BM_RaycastIntoChunkField)->Arg(1)->Arg(0);
