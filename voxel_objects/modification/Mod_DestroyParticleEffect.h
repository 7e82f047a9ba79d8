#pragma once
// Plays a particle effect where the voxel object ends, tinted with one of the object's own colours.
#include "voxel_objects/modification/VoxModification.h"

#include <string>

namespace Shardwork
{
class Mod_DestroyParticleEffect : public VoxModification
{
public:
    /// Template of the effect.
    std::string particleEffect;
    /// Seconds until the effect instance is destroyed.
    float destroyTime = 2.0f;
    /// Give the effect's particle system a colour of the object.
    bool setParticleColor = false;

    void Start() override;

    void OnVoxelDestroy();
};
} // namespace Shardwork
