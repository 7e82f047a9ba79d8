/*
 * Steps through the acts from Update, at most one per frame, and only while the house has no work
 * running or waiting. Each act switches on its object and then waits for it to finish. If the
 * house disappears, the remaining acts are skipped and the pointer is enabled.
 */
#include "scenes/demo/VoxelDemoShow.h"

#include "voxel_objects/demo/ClickToDestroy.h"
#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

bool VoxelDemoShow::Settled(const Shardwork::DynamicVoxelObj& pHouse)
{
    // A collider that is not a MeshCollider gives null here, and then no collider mesh is waited
    // for.
    const auto collider = pHouse.targetCollider.As<engine::MeshCollider>();
    return pHouse.cMesh && (!collider || collider->sharedMesh()) && !pHouse.meshRegenerationActive &&
           !pHouse.meshRegenerationRequested && !pHouse.destructionActive && !pHouse.fragmenterActive &&
           !pHouse.isolatorActive && !pHouse.isolationProcessorActive && !pHouse.isolatorRequested &&
           !pHouse.colliderBakeActive && !pHouse.colliderBakeRequested && !pHouse.objectDestructionRequested;
}

void VoxelDemoShow::Next(EAct pAct, const char* pLine)
{
    act = pAct;
    engine::log::Info(pLine, "VoxelDemo");
}

void VoxelDemoShow::Update()
{
    if (act == EAct::Clicks) return;
    // Nothing left to wait for: the pointer may carve whatever stands.
    if (!house)
    {
        if (clicks) clicks->SetEnabled(true);
        Next(EAct::Clicks, "the house is gone");
        return;
    }
    if (!Settled(*house)) return;
    switch (act)
    {
    case EAct::Building:
        if (charge) charge->SetActive(true);
        Next(EAct::Charge, "the charge at the chimney is lit");
        break;
    case EAct::Charge:
        // The reference turns null once the charge has removed itself, so this waits for the
        // explosion.
        if (charge) return;
        if (block) block->gameObject()->SetActive(true);
        Next(EAct::Block, "the steel block drops");
        break;
    case EAct::Block:
        if (block && block->gameObject()->activeInHierarchy())
        {
            // It starts at rest: wait for the fall, then for it to lie still.
            const bool moving = block->velocity().magnitude() > restSpeed;
            // With restSpeed 0.2, a first frame at speed 0 leaves mBlockFell false and waits.
            // Speed 9 sets it but still waits; a later 0.1 lets the act end. Without the flag, the
            // block would count as landed before it fell.
            mBlockFell = mBlockFell || moving;
            if (!mBlockFell || moving) return;
        }
        if (clicks) clicks->SetEnabled(true);
        Next(EAct::Clicks, "the pointer carves the house");
        break;
    case EAct::Clicks:
        break;
    }
}
