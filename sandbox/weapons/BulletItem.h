#pragma once
// A pooled bullet: flies where the camera looks, hurts on its first contact (directly, or by area for
// rockets and laser shots), carves a voxel object by the contact rule, and goes back to the pool.
#include "sandbox/weapons/VoxelContactRule.h"
#include "sandbox/weapons/Weapons.h"

#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace engine
{
class GameObject;
class Rigidbody;
class SphereCollider;
} // namespace engine

enum class BulletType : std::int32_t
{
    Invisible = 0,
    Normal = 1,
    Stinger = 2,
    Hand = 3
};

class BulletItem : public engine::Behaviour
{
public:
    float minCollisionRelative = 1.0f;
    float destructionRadius = 10.0f;
    bool useRelativeVelocity = false;
    bool useObjScale = false;
    Shardwork::DestructionType destructionType = Shardwork::DestructionType::Sphere;
    BulletType type = BulletType::Normal;
    float speed = 10.0f;
    /// Impact effect template; none shows nothing.
    engine::Ref<engine::GameObject> particle;
    bool inited = false;
    /// Reach: the bullet is recycled once this far from where it started.
    float distance = 0.0f;
    float damage = 0.0f;
    engine::Vector3 initPos;
    engine::Ref<engine::Rigidbody> rigidbody;
    std::int32_t layerMask_Damage = SandboxLayer::MaskA;

    void Awake() override;
    void Init(float pDis, float pDamage);
    void Update() override;
    /// Brings the shot up against what it would pass through in the coming step.
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& pCollision) override;
    void Recycle(bool pCollide);

    VoxelContactRule contactRule() const;
    /// Radius and full-damage radius of the area kinds; 0 for direct-hit kinds.
    static float AreaRadius(BulletType pType);
    static float AreaFull(BulletType pType);

private:
    engine::Ref<engine::SphereCollider> m_sphere;
};
