/*
 * Runs a fight without a player. Start bakes the nav mesh, takes the units from the pool and
 * enters them in SandboxMgr; from then on Update reads only the manager's lists, at fixed
 * intervals, until one side has nobody standing. Paper figures are counted apart in the log but as
 * foes in the outcome.
 */
#include "scenes/sandbox/SkirmishReferee.h"

#include "sandbox/PoolMgr.h"
#include "sandbox/SandboxItem.h"
#include "sandbox/SandboxMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

void SkirmishReferee::Start()
{
    int places = 0;
    for (const SSquad& squad : squads)
        places += static_cast<int>(squad.places.size());
    engine::NavMeshBuildSettings settings;
    settings.agentRadius = 0.4f;
    settings.agentHeight = 1.8f;
    // One agent for each place and 16 to spare: 17 places give 33.
    settings.maxAgents = places + 16;
    if (!engine::NavMesh::Build(settings))
    {
        engine::log::Error("Skirmish: the ground gave no nav mesh; nobody is placed");
        // m_nextReport is still 0 here, so the first Update already counts, and with empty lists
        // it closes the fight with "nobody".
        return;
    }
    auto mgr = SandboxMgr::Instance;
    for (const SSquad& squad : squads)
        for (const engine::Vector3& at : squad.places)
        {
            // Each side faces the middle of the field.
            const engine::Quaternion facing = engine::Quaternion::Euler(0, at.x < 0 ? 90.0f : -90.0f, 0);
            const auto object = PoolMgr::Instance().Get(squad.unitTemplate, at, facing);
            auto unit = object ? object->GetComponent<SandboxItem>() : engine::Ref<SandboxItem>();
            // A place that yields no unit stays empty, and the rest are still filled.
            if (!unit) continue;
            unit->Init(SandboxMgr::Fighting());
            if (mgr) mgr->AddItem(unit);
        }
    // Called after both loops, so that every placed unit is registered when the fight starts.
    if (mgr) mgr->FightState();
    m_lastCount = Count();
    engine::log::Info("Skirmish: the fight begins with " + m_lastCount);
    m_nextReport = engine::Time::time() + reportInterval;
}

// Null entries are skipped, so a list may hold units that are gone as well as fallen ones.
int SkirmishReferee::Standing(const std::vector<engine::Ref<SandboxItem>>& pUnits)
{
    int standing = 0;
    for (const auto& unit : pUnits)
        if (unit && unit->inited && !unit->dead) ++standing;
    return standing;
}

std::string SkirmishReferee::Count()
{
    auto mgr = SandboxMgr::Instance;
    if (!mgr) return "nobody";
    return std::to_string(Standing(mgr->AllieItems)) + " allies, " +
           std::to_string(Standing(mgr->EnemyItems)) + " enemies and " +
           std::to_string(Standing(mgr->paperItems)) + " paper figures standing";
}

void SkirmishReferee::Update()
{
    auto mgr = SandboxMgr::Instance;
    if (m_over || !mgr || engine::Time::time() < m_nextReport) return;
    m_nextReport = engine::Time::time() + reportInterval;
    const std::string count = Count();
    const int now = static_cast<int>(std::lround(engine::Time::time()));
    if (count != m_lastCount) engine::log::Info("Skirmish: at " + std::to_string(now) + " s, " + count);
    m_lastCount = count;
    const int allies = Standing(mgr->AllieItems);
    const int foes = Standing(mgr->EnemyItems) + Standing(mgr->paperItems);
    // Checked only at a report, so the end can be noticed up to one interval late. If both sides
    // fell in between, both counts are 0 and nobody wins.
    if (allies == 0 || foes == 0)
    {
        m_over = true;
        engine::log::Info("Skirmish: over after " + std::to_string(now) + " s; " +
                          (allies > 0 ? "the allies"
                           : foes > 0 ? "the foes"
                                      : "nobody") +
                          " hold the field");
    }
}
