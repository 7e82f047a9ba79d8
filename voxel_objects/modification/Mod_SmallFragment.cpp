/*
 * Gives fragments below a voxel threshold their own reaction to a hit: by chance the destruction
 * is blocked, and the body is pushed away from the hit. TakeSize sets isSmallFragment at start and
 * on every loaded grid, so voxels lost in between do not change it.
 */
#include "voxel_objects/modification/Mod_SmallFragment.h"

#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Shardwork
{
void Mod_SmallFragment::Start()
{
    const engine::Ref<DynamicVoxelObj> target = dyn_targetObj();
    if (!target) return;
    TakeSize();
    const engine::Ref<Mod_SmallFragment> self(this);
    target->onVoxelDestruction.push_back(
        [self](DynamicVoxelObj& pSender, VoxDestructionEventArgs& pArgs)
        {
            if (self) self->OnDestruction(pSender, pArgs);
        });
    // A pooled fragment lives again with every new grid: its size is taken again for that life.
    target->onVoxelDataLoaded.push_back(
        [self](VoxelData&)
        {
            if (self) self->TakeSize();
        });
}

void Mod_SmallFragment::TakeSize()
{
    // The threshold itself does not count as small: at 20, a fragment of 19 voxels is small and
    // one of 20 is not.
    if (const engine::Ref<DynamicVoxelObj> target = dyn_targetObj())
        isSmallFragment = target->ActiveVoxelCount() < thresholdVoxelCount;
}

void Mod_SmallFragment::OnDestruction(DynamicVoxelObj&, VoxDestructionEventArgs& pArgs)
{
    if (!isSmallFragment) return;
    // With destructionPercentage at 0.3, a roll of 0.5 blocks the destruction and 0.2 lets it
    // through. The push below follows in both cases.
    if (engine::Random::value() > destructionPercentage) pArgs.BlockDestruction = true;
    const engine::Ref<engine::Rigidbody> body = gameObject()->GetComponent<engine::Rigidbody>();
    if (!body) return;
    // The request's start is still in world space while listeners see it.
    engine::Vector3 direction = transform()->position() - pArgs.DestructionDate.start;
    direction = direction.magnitude() > 0.00001f ? direction.normalized() : engine::Vector3::zero();
    body->AddForce(direction * destructionForce, engine::ForceMode::VelocityChange);
}
} // namespace Shardwork
