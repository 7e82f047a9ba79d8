#include "scenes/sandbox/BurstContent.h"

#include "scenes/sandbox/ModeSquads.h"
#include "scenes/templates/SandboxModeTemplates.h"
#include "scenes/templates/SandboxUnitTemplates.h"

#include "sandbox/modes/BurstBossMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace
{
std::vector<Vector3> Row(Vector3 pFirst, Vector3 pStep, int pCount)
{
    std::vector<Vector3> places;
    for (int i = 0; i < pCount; ++i)
        places.push_back(pFirst + pStep * static_cast<float>(i));
    return places;
}
} // namespace

void BuildBurstContent()
{
    // A barn half way to the boss, the others along the arena's sides.
    const struct
    {
        const char* building;
        Vector3 at;
        float yaw;
    } ruins[] = {{"Voxels/Building/Barn", {0, 0, 14}, 90},
                 {"Voxels/Building/Tower", {-30, 0, 14}, 90},
                 {"Voxels/Building/Warehouse", {38, 0, 8}, -90},
                 {"Voxels/Building/Barn", {-34, 0, -26}, 90},
                 {"Voxels/Building/House", {30, 0, -30}, -90}};
    for (const auto& ruin : ruins)
    {
        if (Templates::Has(ruin.building))
            Templates::Instantiate(ruin.building, ruin.at, Quaternion::Euler(0, ruin.yaw, 0));
        else
            log::Warning(std::string("Burst: no template ") + ruin.building, "Burst");
    }

    Ref<ModeSquads> squads = GameObject::Create("BurstSquads")->AddComponent<ModeSquads>();
    squads->squads = {
        // The allies wait ahead of the start, right of its line of fire; the foes come round the barn.
        {Templates::Load(SandboxUnitTemplates::C_ALLY), Row({5, 0, -8}, {3, 0, 0}, 5), 0.0f},
        {Templates::Load(SandboxUnitTemplates::C_ENEMY), Row({-9, 0, 24}, {3, 0, 0}, 7), 180.0f},
    };

    // The bosses stand 65 ahead of the start and turn their front (-z) to it.
    Ref<GameObject> spawner = GameObject::Create("BurstBossMgr");
    spawner->transform()->SetPosition({0, 0, 45});
    Ref<BurstBossMgr> bosses = spawner->AddComponent<BurstBossMgr>();
    bosses->boss = {Templates::Load(SandboxModeTemplates::C_BOSS_GOLEM),
                    Templates::Load(SandboxModeTemplates::C_BOSS_SENTINEL)};
    bosses->interval = 5.0f;
}
