// Cost of gathering a frame's draw lists from the scene (what every frame pays before any drawing).
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

using namespace engine;

// One camera over a field of chunk-like renderers (two sub-meshes each: opaque and transparent).
static void BM_RenderStep(benchmark::State& pState)
{
    TestRunner runner(0.02f);
    runner.LoadScene([] {}, "Bench");
    GameObject::Create("camera")->AddComponent<Camera>();
    auto mesh = Primitives::Cube();
    mesh->SetTriangles(mesh->GetTriangles(0), 1);
    auto opaque = std::make_shared<Material>("Unlit/Texture");
    auto transparent = std::make_shared<Material>("Transparent");
    const int count = static_cast<int>(pState.range(0));
    for (int i = 0; i < count; ++i)
    {
        auto go = GameObject::Create("chunk");
        go->transform()->SetPosition({static_cast<float>(i % 32) * 10, 0, static_cast<float>(i / 32) * 10});
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        go->AddComponent<MeshRenderer>()->SetSharedMaterials({opaque, transparent});
    }
    // The render step as the frame loop runs it, into the null renderer.
    for (auto _ : pState) RenderSystem::Instance().Render();
    pState.counters["renderers"] = count;
    pState.SetItemsProcessed(pState.iterations() * count);
}
BENCHMARK(BM_RenderStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A streamed world's chunk field as the preview holds it: chunk objects under one container, each drawing
// an opaque mesh and holding a child with an empty transparent mesh, created among other allocations (as
// chunks are, over minutes of streaming) so that they lie scattered in memory. One camera sees part of it.
// Between frames the caches are flushed, as a frame's drawing does, so that the scene is read from memory.
namespace
{
// Takes the frame and only counts it, so the figure is the scene's side of a frame.
class CountingBackend : public IRenderBackend
{
public:
    void DrawFrame(const RenderFrameData& pFrame) override { draws = pFrame.drawCount(); }
    int draws = 0;
};
} // namespace

static void BM_CollectChunkField(benchmark::State& pState)
{
    TestRunner runner(0.02f);
    runner.LoadScene([] {}, "Bench");
    auto camera = GameObject::Create("camera");
    camera->AddComponent<Camera>();
    camera->transform()->SetPosition({100, 40, -170});
    camera->transform()->SetEulerAngles({10, 0, 0});
    auto opaque = std::make_shared<Material>("Chunk/Opaque");
    auto transparent = std::make_shared<Material>("Chunk/Transparent");
    auto container = GameObject::Create("Chunks");
    const int side = static_cast<int>(pState.range(0));
    std::mt19937 random(7);
    std::vector<std::unique_ptr<char[]>> others;
    for (int i = 0; i < side * side; ++i)
    {
        auto chunk = GameObject::Create("Chunk", container->transform());
        chunk->transform()->SetLocalPosition(
            {static_cast<float>(i % side) * 10, 0, static_cast<float>(i / side) * 10 - 150});
        auto mesh = Primitives::Cube();
        chunk->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        chunk->AddComponent<MeshRenderer>()->SetSharedMaterial(opaque);
        auto water = GameObject::Create("Transparent", chunk->transform());
        water->AddComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>());
        water->AddComponent<MeshRenderer>()->SetSharedMaterial(transparent);
        for (int k = 0; k < 24; ++k)
            others.push_back(std::make_unique<char[]>(std::uniform_int_distribution<std::size_t>(16, 700)(random)));
    }
    others.clear();
    CountingBackend backend;
    RenderSystem::SetBackend(&backend);
    std::vector<char> flush(64u << 20);
    for (auto _ : pState)
    {
        pState.PauseTiming();
        for (std::size_t i = 0; i < flush.size(); i += 64)
            flush[i] = static_cast<char>(flush[i] + 1);
        benchmark::DoNotOptimize(flush.data());
        pState.ResumeTiming();
        RenderSystem::Instance().Render();
    }
    pState.counters["renderers"] = 2 * side * side;
    pState.counters["draws"] = backend.draws;
    RenderSystem::SetBackend(nullptr);
}
BENCHMARK(BM_CollectChunkField)->Arg(21)->Unit(benchmark::kMicrosecond);
