#pragma once
// Optional components that a template puts next to a voxel object to change how it reacts to hits and to
// its end. Each finds the voxel object of its own scene object when it wakes.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Shardwork
{
class VoxelObjBase;
class DynamicVoxelObj;

class VoxModification : public engine::Behaviour
{
public:
    /// The voxel object of the same scene object.
    engine::Ref<VoxelObjBase> targetObj;

    void Awake() override;

    /// targetObj when it can be carved, else null.
    engine::Ref<DynamicVoxelObj> dyn_targetObj() const;
};

/// Marks scene objects made by the voxel tooling; it has no behaviour.
class VoxCreator : public engine::Behaviour
{
};
} // namespace Shardwork
