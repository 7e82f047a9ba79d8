// Two teams fighting across city blocks on a nav mesh: each frame is the frame loop with the crowd step and
// the units' own thinking (target search and path requests a few times a second, attacks in range).
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

using namespace engine;

namespace
{
constexpr float kRange = 2.0f;
constexpr float kThinkInterval = 0.25f;
int gFalls = 0;

struct Unit
{
    Ref<NavMeshAgent> agent;
    int team = 0;
    float health = 100.0f;
    float nextThink = 0.0f;
    float nextAttack = 0.0f;
    Unit* target = nullptr;
};

// A 64 x 64 m quarter: streets 8 m wide between 8 x 8 m blocks, bases at the west and east edges.
void BuildCity()
{
    auto ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({64, 1, 64});
    for (int bx = -2; bx <= 1; ++bx)
        for (int bz = -2; bz <= 1; ++bz)
        {
            auto block = GameObject::Create("block");
            block->transform()->SetPosition({static_cast<float>(bx) * 16 + 8, 5, static_cast<float>(bz) * 16 + 8});
            block->AddComponent<BoxCollider>()->SetSize({8, 10, 8});
        }
}

void Think(std::vector<Unit>& pUnits, Unit& pUnit, float pNow, std::mt19937& pRandom)
{
    const Vector3 at = pUnit.agent->transform()->position();
    if (pUnit.target && pUnit.target->health <= 0) pUnit.target = nullptr;
    if (pNow >= pUnit.nextThink)
    {
        pUnit.nextThink = pNow + kThinkInterval;
        float best = 1e30f;
        for (Unit& other : pUnits)
        {
            if (other.team == pUnit.team || other.health <= 0) continue;
            const float d = (other.agent->transform()->position() - at).sqrMagnitude();
            if (d < best) best = d, pUnit.target = &other;
        }
        if (pUnit.target) pUnit.agent->SetDestination(pUnit.target->agent->transform()->position());
    }
    if (!pUnit.target) return;
    if (Vector3::Distance(pUnit.target->agent->transform()->position(), at) <= kRange + 0.5f && pNow >= pUnit.nextAttack)
    {
        pUnit.nextAttack = pNow + 1.0f;
        pUnit.target->health -= 25.0f;
        if (pUnit.target->health <= 0)
        {
            // Back to its base to fight again, so the soak keeps its numbers.
            Unit& fallen = *pUnit.target;
            ++gFalls;
            fallen.health = 100.0f;
            std::uniform_real_distribution<float> z(-28.0f, 28.0f);
            fallen.agent->Warp({fallen.team == 0 ? -30.0f : 30.0f, 0, z(pRandom)});
            pUnit.target = nullptr;
        }
    }
}
} // namespace

static void BM_FightingUnitsFrame(benchmark::State& pState)
{
    const int count = static_cast<int>(pState.range(0));
    TestRunner runner(1.0f / 60.0f);
    BuildCity();
    NavMeshBuildSettings settings;
    settings.maxAgents = count + 16;
    NavMesh::Build(settings);

    std::mt19937 random(7);
    std::uniform_real_distribution<float> z(-28.0f, 28.0f), x(0.0f, 4.0f);
    std::vector<Unit> units(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        Unit& unit = units[static_cast<std::size_t>(i)];
        unit.team = i % 2;
        auto go = GameObject::Create("unit");
        go->transform()->SetPosition({unit.team == 0 ? -30.0f + x(random) : 30.0f - x(random), 0, z(random)});
        unit.agent = go->AddComponent<NavMeshAgent>();
        unit.agent->SetStoppingDistance(kRange);
        unit.nextThink = kThinkInterval * static_cast<float>(i) / static_cast<float>(count); // spread over frames
    }

    std::vector<double> frames;
    gFalls = 0;
    float now = 0.0f;
    for (auto _ : pState)
    {
        const auto start = std::chrono::steady_clock::now();
        for (Unit& unit : units) Think(units, unit, now, random);
        runner.RunFrames(1);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        now += 1.0f / 60.0f;
    }
    std::sort(frames.begin(), frames.end());
    pState.counters["median_ms"] = frames[frames.size() / 2];
    // Units that fell in the run: the teams do meet and fight.
    pState.counters["falls"] = gFalls;
    pState.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    units.clear();
    NavMesh::Clear();
}
BENCHMARK(BM_FightingUnitsFrame)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Iterations(1200)->Unit(benchmark::kMillisecond);
