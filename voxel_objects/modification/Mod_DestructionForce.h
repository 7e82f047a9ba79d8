#pragma once
// Pushes the fragments of every hit away from the point of the hit (or towards it). A fragment whose
// collider is still being baked is held kinematic; it is pushed at the first physics step after it was
// released, exactly once.
#include "voxel_objects/modification/VoxModification.h"

#include "engine/core/Vector.h"

#include <utility>
#include <vector>

namespace engine
{
class GameObject;
class Rigidbody;
} // namespace engine

namespace Shardwork
{
class Mod_DestructionForce : public VoxModification
{
public:
    /// Pull the fragments towards the hit instead.
    bool inverseDirection = false;
    /// Velocity change in units per second.
    float destructionForce = 10.0f;
    /// Fragments still to push, with their velocity change.
    std::vector<std::pair<engine::Ref<engine::Rigidbody>, engine::Vector3>> cachedFragments;

    void Start() override;
    void FixedUpdate() override;

    void OnFragmentSpawned(const engine::Ref<engine::GameObject>& pFragment);
};
} // namespace Shardwork
