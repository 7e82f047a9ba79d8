#pragma once
// The Burst boss's laser: a beam aimed at the player's trailing marker that fires by itself at its rate,
// hurting the player on a direct hit and everything near the spot it burns otherwise.
#include "sandbox/weapons/Weapon.h"

#include "engine/physics/PhysicsTypes.h"

namespace engine
{
class LineRenderer;
}
class FollowTailItem;

class WeaponLaseEye : public Weapon
{
public:
    engine::Ref<engine::LineRenderer> line;
    /// Marks where the beam ends on a surface.
    engine::Ref<engine::Transform> hitObj;
    /// The aim point: the player's trailing marker.
    engine::Ref<FollowTailItem> railItem;
    std::int32_t layerMask = SandboxLayer::MaskD;
    std::int32_t layerMask_Damage = SandboxLayer::MaskB;
    /// The beam's ray met a collider this frame (its hit is in hit).
    bool hitSomething = false;
    engine::RaycastHit hit;

    void Awake() override;
    void Show() override;
    void Hide() override;
    void Attack() override;
    void Update() override;
};
