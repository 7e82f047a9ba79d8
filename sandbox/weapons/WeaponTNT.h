#pragma once
// The TNT placer: a marker shows where the aimed ground takes a block; an attack places one there, and the
// player sets them all off at once.
#include "sandbox/weapons/Weapon.h"

#include "engine/core/Vector.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine
{
class Animator;
}

class WeaponTNT : public Weapon
{
public:
    /// Reach of the placing ray.
    float placeRange = 50.0f;
    engine::Ref<engine::Animator> animator;
    /// Shows the place of the next block.
    engine::Ref<engine::GameObject> marker;
    /// Template of the placed block.
    engine::Ref<engine::GameObject> block;
    /// The player's camera: the ray starts there.
    engine::Ref<engine::Transform> camera;
    float currentDis = 0.0f;
    engine::Vector3 currentPos;
    /// The marker's parking place under the ground.
    engine::Vector3 defaultPos{0.0f, -10.0f, 0.0f};
    std::int32_t layerMask_Place = SandboxLayer::MaskC;
    /// The last placing ray hit ground (its hit is in placeHit).
    bool onGround = false;
    engine::RaycastHit placeHit;

    void Show() override;
    void Hide() override;
    void Attack() override;
    void Update() override;

private:
    void ParkMarker();
};
