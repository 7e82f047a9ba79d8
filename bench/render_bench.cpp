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
