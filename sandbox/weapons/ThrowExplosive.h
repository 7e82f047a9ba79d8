#pragma once
// The thrown explosive: launched along the view at once, it blows up on its first contact.
// One that touches nothing goes back to the pool after lifeTime seconds. The thrown bomb derives from it and
// differs only in how it leaves the hand.
#include "sandbox/weapons/Weapons.h"

#include "voxel_objects/DestructionData.h"

#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine
{
class GameObject;
class Rigidbody;
} // namespace engine

class ThrowExplosive : public engine::Behaviour
{
public:
    float force = 20.0f;
    float destructionRadius = 10.0f;
    Shardwork::DestructionType destructionType = Shardwork::DestructionType::Sphere;
    /// Effect template shown where it blows up.
    engine::Ref<engine::GameObject> explosion;
    bool inited = false;
    float range = 0.0f;
    float damage = 0.0f;
    engine::Ref<engine::Rigidbody> rigidbody;
    std::int32_t layerMask_Damage = SandboxLayer::MaskB;
    engine::Vector3 direction;
    /// Seconds of flight after which an untouched throw is taken back.
    float lifeTime = 10.0f;

    void Awake() override;
    void Init(float pRangeValue, float pDamageValue);
    void OnCollisionEnter(const engine::Collision& pCollision) override;
    void Recycle();

protected:
    /// Sets the still body moving along `direction`.
    virtual void Launch();
    /// Undoes what the flight changed before the throw goes back to the pool.
    virtual void Settle() {}

private:
    void Explode(engine::Vector3 pContact, engine::Vector3 pNormal);
};
