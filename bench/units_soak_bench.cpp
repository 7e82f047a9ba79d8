// Two teams of the sandbox's real fighting units across city blocks on a nav mesh: each iteration is one
// whole frame (the units' state machines with their throttled searches and path requests, the crowd,
// physics and animation). Fallen units return to the pool and are placed again at their base, so the
// numbers hold.
#include "scenes/templates/SandboxUnitTemplates.h"

#include "sandbox/GameMsg.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/SandboxItem.h"
#include "sandbox/SandboxMgr.h"

#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

using namespace engine;

namespace
{
// A 64 x 64 m quarter: streets 8 m wide between 8 x 8 m blocks, bases at the west and east edges.
void BuildCity()
{
    auto ground = GameObject::Create("ground");
    ground->SetTag("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({64, 1, 64});
    for (int bx = -2; bx <= 1; ++bx)
        for (int bz = -2; bz <= 1; ++bz)
        {
            auto block = GameObject::Create("block");
            block->transform()->SetPosition(
                {static_cast<float>(bx) * 16 + 8, 5, static_cast<float>(bz) * 16 + 8});
            block->AddComponent<BoxCollider>()->SetSize({8, 10, 8});
        }
}

std::size_t Standing(const std::vector<Ref<SandboxItem>>& pUnits)
{
    return static_cast<std::size_t>(std::count_if(pUnits.begin(), pUnits.end(),
                                                  [](const Ref<SandboxItem>& p) { return p && p->inited; }));
}
} // namespace

static void BM_RealUnitsFrame(benchmark::State& pState)
{
    const int count = static_cast<int>(pState.range(0));
    TestRunner runner(1.0f / 60.0f);
    GameMsg::Clear();
    SandboxUnitTemplates::Register();
    BuildCity();
    NavMeshBuildSettings settings;
    settings.agentRadius = 0.4f;
    settings.agentHeight = 1.8f;
    settings.maxAgents = count + 16;
    NavMesh::Build(settings);
    auto mgr = GameObject::Create("SandboxMgr")->AddComponent<SandboxMgr>();
    const Ref<GameObject> allyTemplate = Templates::Load(SandboxUnitTemplates::C_ALLY);
    const Ref<GameObject> enemyTemplate = Templates::Load(SandboxUnitTemplates::C_ENEMY);

    std::mt19937 random(7);
    std::uniform_real_distribution<float> z(-28.0f, 28.0f), x(0.0f, 4.0f);
    int placed = 0;
    auto place = [&](bool pAlly)
    {
        const Vector3 at(pAlly ? -30.0f + x(random) : 30.0f - x(random), 0, z(random));
        auto unit =
            PoolMgr::Instance().Get(pAlly ? allyTemplate : enemyTemplate, at)->GetComponent<SandboxItem>();
        unit->Init(true);
        mgr->AddItem(unit);
        ++placed;
    };
    for (int i = 0; i < count; ++i)
        place(i % 2 == 0);
    mgr->FightState();

    std::vector<double> frames;
    for (auto _ : pState)
    {
        const auto start = std::chrono::steady_clock::now();
        runner.RunFrames(1);
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        pState.PauseTiming();
        // The fallen come back at their base; the fight goes on.
        for (std::size_t n = Standing(mgr->AllieItems); n < static_cast<std::size_t>(count / 2); ++n)
            place(true);
        for (std::size_t n = Standing(mgr->EnemyItems); n < static_cast<std::size_t>(count - count / 2); ++n)
            place(false);
        if (!SandboxMgr::Fighting()) mgr->FightState();
        pState.ResumeTiming();
    }
    std::sort(frames.begin(), frames.end());
    pState.counters["median_ms"] = frames[frames.size() / 2];
    pState.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    // Units that fell in the run: the teams do meet and fight.
    pState.counters["falls"] = placed - count;
    GameMsg::Clear();
    NavMesh::Clear();
    // Everything goes while the engine is whole, not at the program's exit.
    ResetForTests();
}
BENCHMARK(BM_RealUnitsFrame)
    ->Arg(20)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);
