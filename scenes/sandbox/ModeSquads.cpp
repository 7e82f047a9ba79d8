/*
 * Places a mode's squads once, then logs the state of the field at intervals. Start launches Place
 * as a routine, because the navigation mesh may not be there until a frame later. Update gathers
 * the counts into one line and logs it only when it differs from the last one.
 */
#include "scenes/sandbox/ModeSquads.h"

#include "scenes/sandbox/SkirmishReferee.h"

#include "sandbox/GameMgr.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/SandboxItem.h"
#include "sandbox/SandboxMgr.h"
#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/GameObject.h"

#include <cmath>

void ModeSquads::Start()
{
    // The first report waits a full interval, which leaves Place time to finish.
    m_nextReport = engine::Time::time() + reportInterval;
    StartRoutine(Place());
}

void ModeSquads::Update()
{
    const auto mgr = SandboxMgr::Instance;
    // Without a manager the deadline is not moved, so a report that is due goes out as soon as
    // there is one.
    if (!mgr || engine::Time::time() < m_nextReport) return;
    m_nextReport = engine::Time::time() + reportInterval;
    // What stands of the buildings (and the bosses): fewer voxels once something was shot apart.
    int objects = 0, voxels = 0;
    for (const auto& obj : engine::Object::FindObjectsOfType<Shardwork::DynamicVoxelObj>())
        if (obj->isValidObject)
        {
            ++objects;
            voxels += obj->ActiveVoxelCount();
        }
    const std::string report = SkirmishReferee::Count() + (mgr->fighting ? ", fighting" : "") + "; " + std::to_string(objects) +
                               " voxel objects of " + std::to_string(voxels) + " voxels; destruction score " +
                               std::to_string(GameMgr::DestroyScore);
    // The time is added only when logging; inside the compared text it would make each report look
    // new.
    if (report == m_lastReport) return;
    m_lastReport = report;
    engine::log::Info("Field at " + std::to_string(std::lround(engine::Time::time())) + " s: " + report);
}

engine::Routine ModeSquads::Place()
{
    // The ground bakes its mesh at its own start; units placed before it would stand off the mesh.
    if (!engine::NavMesh::isBuilt()) co_await engine::NextFrame{};
    // The wait above is a single frame and is not repeated, so a mesh that comes later than that
    // finds no squads placed.
    if (!engine::NavMesh::isBuilt())
    {
        engine::log::Warning("The field has no navigation mesh; its squads are not placed", "ModeSquads");
        co_return;
    }
    int placed = 0;
    for (const SSquad& squad : squads)
    {
        if (!squad.unitTemplate) continue;
        const engine::Quaternion facing = engine::Quaternion::Euler(0, squad.yaw, 0);
        for (const engine::Vector3& at : squad.places)
        {
            const auto object = PoolMgr::Instance().Get(squad.unitTemplate, at, facing);
            const auto unit = object ? object->GetComponent<SandboxItem>() : engine::Ref<SandboxItem>();
            // An object from the pool without a SandboxItem is neither registered nor counted.
            if (!unit) continue;
            // Registered before Init, which is told whether the fight is already on.
            if (SandboxMgr::Instance) SandboxMgr::Instance->AddItem(unit);
            unit->Init(SandboxMgr::Fighting());
            ++placed;
        }
    }
    engine::log::Info("The field's squads stand: " + std::to_string(placed) + " units");
}
