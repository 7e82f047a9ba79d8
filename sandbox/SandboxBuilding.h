#pragma once
// A placeable voxel building: loaded anew from its model when placed, damaged only through its voxel
// object, which recycles the unit when the building ends.
#include "sandbox/SandboxItem.h"

namespace engine
{
class MeshRenderer;
class Rigidbody;
} // namespace engine
namespace Shardwork
{
class VoxDataProvider;
}

class SandboxBuilding : public SandboxItem
{
public:
    /// The provider of the building's voxel model.
    engine::Ref<Shardwork::VoxDataProvider> voxData;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    /// Looked up at the wake-up step.
    engine::Ref<engine::Rigidbody> rigidbody;

    void Awake() override;
    void Init(bool pFight) override;
    /// Carried without turning and without gravity.
    void Take() override;
    void Put() override;
};
