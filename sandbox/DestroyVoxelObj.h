#pragma once
// On the template of pooled voxel fragments: each goes back to the pool a little while after it appears.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Shardwork
{
class VoxelObjBase;
}

class DestroyVoxelObj : public engine::Behaviour
{
public:
    /// Latest return, in seconds after the fragment appeared; the earliest is 1.
    float destroyTime = 2.0f;
    engine::Ref<Shardwork::VoxelObjBase> voxelObj;

    void OnEnable() override;
    /// Back to the pool.
    void Recycle();
};
