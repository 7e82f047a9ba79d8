#pragma once
// Demonstration: carves the voxel object under the pointer with a sphere while the left button is held
// (once per press while left shift is held).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine
{
class Camera;
}

namespace Shardwork
{
class ClickToDestroy : public engine::Behaviour
{
public:
    /// The camera the pointer looks through.
    engine::Ref<engine::Camera> cam;
    /// Sphere radius of a hit, in voxels.
    float destructionRadius = 2.0f;

    void Update() override;
    /// Back to the first scene of the build.
    void SwitchToMovement();
};
} // namespace Shardwork
