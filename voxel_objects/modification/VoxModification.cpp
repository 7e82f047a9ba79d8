/*
 * Looks up the voxel object beside the component once on waking and narrows it to the carvable
 * type on request.
 */
#include "voxel_objects/modification/VoxModification.h"

#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/scene/GameObject.h"

namespace Shardwork
{
void VoxModification::Awake()
{
    targetObj = gameObject()->GetComponent<VoxelObjBase>();
}

engine::Ref<DynamicVoxelObj> VoxModification::dyn_targetObj() const
{
    return targetObj.As<DynamicVoxelObj>();
}
} // namespace Shardwork
