/*
 * Fits a voxel building to the steps of a placed item: Init reloads the model before the base
 * set-up, and Take and Put switch its rigidbody between carried and free.
 */
#include "sandbox/SandboxBuilding.h"

#include "voxel_objects/VoxDataProvider.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

void SandboxBuilding::Awake()
{
    renderer = meshRenderer;
    rigidbody = GetComponent<engine::Rigidbody>();
}

void SandboxBuilding::Init(bool pFight)
{
    if (voxData) voxData->Load(false);
    // Take may have left gravity off.
    if (rigidbody) rigidbody->SetUseGravity(true);
    SandboxItem::Init(pFight);
}

void SandboxBuilding::Take()
{
    if (!rigidbody) return;
    rigidbody->SetUseGravity(false);
    rigidbody->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
}

void SandboxBuilding::Put()
{
    if (!rigidbody) return;
    rigidbody->SetUseGravity(true);
    rigidbody->SetConstraints(engine::RigidbodyConstraints::None);
}
