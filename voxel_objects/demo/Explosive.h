#pragma once
// Demonstration: a charge that goes off a while after it was placed and carves every voxel object within
// its reach, then is gone.
#include "voxel_objects/DestructionData.h"

#include "engine/scene/Behaviour.h"

namespace Shardwork
{
class Explosive : public engine::Behaviour
{
public:
    /// Seconds from the start step to the blast.
    float explosionDelay = 0.0f;
    /// Scene time of the start step.
    float explosionTime = 0.0f;
    /// Objects with a collider within this distance are carved.
    float explosionRadius = 10.0f;
    /// Range of the carving, in voxels.
    float explosionForce = 20.0f;
    /// A sphere for Sphere, a cube for any other type.
    DestructionType destructionType = DestructionType::Sphere;

    void Start() override;
    void Update() override;
    void Explode();
};
} // namespace Shardwork
