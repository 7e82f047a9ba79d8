#pragma once

#include "blocks/EBlockType.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"
#include "world/services/CDamageableHandle.h"
#include "world/services/DamageSource.h"
#include "world/services/WeaponInfo.h"

namespace engine
{
class BoxCollider;
class MeshFilter;
class Rigidbody;
} // namespace engine

class CBloodParticleManager;
class CNpcBase;

/// One pooled arrow of the player's bow and the archers: flies, glances off hard blocks, sticks in soft
/// ones and in creatures, and strikes creatures and the player for its kind's damage (three times in a head).
class CSceneObjectArrow : public CSceneComponent
{
public:
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::MeshFilter> mesh;
    /// Share of the speed kept when the arrow glances off a hard block.
    float reflectedPower = 0.2f;
    /// Shows blood where the arrow strikes a creature or the player (may be empty).
    engine::Ref<CBloodParticleManager> BloodParticleManager;
    /// The creature the arrow is stuck in, or none.
    engine::Ref<CNpcBase> stuckIn;

    /// What the arrow hit last.
    CDamageableHandle lastDamagedObject;
    /// Weapon: the arrow itself; attacker and striking party: whoever shot it last.
    DamageSource damageSource;
    /// The arrow has stopped.
    bool hitted = false;
    WeaponInfo weaponInfo;
    engine::Vector2 offsetUV;

    void Awake() override;
    void FixedUpdate() override;

    void SetActive(bool pActive);
    /// Launches the arrow along its forward direction with an impulse of pForce.
    void Shoot(float pForce, const engine::Ref<engine::Transform>& pShooter, IDamageable* pShooterDamageable,
               EBlockType pArrowType);
    /// Resolves a hit; true when the arrow stopped.
    bool OnArrowHit(const engine::RaycastHit& pHit, EBlockType pArrowType);
    /// Body kinematic, collider off.
    void Freeze();
    /// Takes the arrow out of the creature or chunk cell it was stuck in, so a reused arrow is no longer hidden
    /// with them.
    void Detach();
    /// Shooter becomes the attacker and the striking party of the arrow's hits.
    void SetShooter(const engine::Ref<engine::Transform>& pShooter, IDamageable* pShooterDamageable);
};
