/*
 * Fills the four function hooks of the current voxel object host with lambdas that forward to the
 * sandbox's message bus, score, pool and units. The lambdas capture nothing, so a repeated call
 * assigns the same behaviour again.
 */
#include "sandbox/SandboxVoxelHost.h"

#include "sandbox/GameMgr.h"
#include "sandbox/GameMsg.h"
#include "sandbox/Msg.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/SandboxItem.h"

#include "voxel_objects/objects/VoxelObjectHost.h"

#include "engine/scene/GameObject.h"

#include <string>

void SandboxVoxelHost::Install()
{
    Shardwork::VoxelObjectHost& host = Shardwork::VoxelObjectHost::Current();
    host.postMessage = [](const std::string& pText) { GameMsg::Send<std::string>(Msg::GAME_MESSAGE, pText); };
    host.addDestroyScore = [](int pAdd) { GameMgr::Game_DestroyScore(pAdd); };
    host.takeFromPool = [](const engine::Ref<engine::GameObject>& pTemplate, engine::Vector3 pPosition,
                           engine::Quaternion pRotation) { return PoolMgr::Instance().Get(pTemplate, pPosition, pRotation); };
    host.recycleUnit = [](const engine::Ref<engine::GameObject>& pObject)
    {
        const engine::Ref<SandboxItem> unit = pObject->GetComponent<SandboxItem>();
        // False tells the caller that the object itself carries no SandboxItem and nothing was
        // recycled.
        if (!unit) return false;
        unit->Recycle();
        return true;
    };
}
