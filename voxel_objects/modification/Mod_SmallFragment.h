#pragma once
// Lets a small voxel object shrug off part of the hits at random; every hit knocks it away from the point
// of the hit.
#include "voxel_objects/modification/VoxModification.h"

namespace Shardwork
{
struct VoxDestructionEventArgs;

class Mod_SmallFragment : public VoxModification
{
public:
    /// Objects with fewer active voxels count as small.
    int thresholdVoxelCount = 10;
    /// Share of the hits on a small object that carve it.
    float destructionPercentage = 0.5f;
    /// Velocity change of the knock in units per second.
    float destructionForce = 10.0f;
    bool isSmallFragment = false;

    void Start() override;

    void OnDestruction(DynamicVoxelObj& pSender, VoxDestructionEventArgs& pArgs);

private:
    void TakeSize();
};
} // namespace Shardwork
