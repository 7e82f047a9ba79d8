#pragma once
// A placed TNT block: every one on the field blows up together when the player sets them off, hurting
// around it (height ignored) and cutting down into the voxel objects in reach.
#include "sandbox/weapons/Block.h"
#include "sandbox/weapons/Weapons.h"

#include "voxel_objects/DestructionData.h"

#include <cstdint>

namespace engine
{
class GameObject;
}

class Block_TNT : public Block
{
public:
    float range = 10.0f;
    float damage = 200.0f;
    float destructionRadius = 10.0f;
    Shardwork::DestructionType destructionType = Shardwork::DestructionType::Sphere;
    engine::Ref<engine::GameObject> explosion;
    std::int32_t layerMask_Damage = SandboxLayer::MaskB;

    void Init() override;
    void Recycle() override;
    void Explosion();
};
