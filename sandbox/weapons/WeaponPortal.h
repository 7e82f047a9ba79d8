#pragma once
// The portal gun: each shot at the ground places the next of the pair of portals, away from the player and
// from the other portal.
#include "sandbox/weapons/Weapon.h"

#include "engine/core/Geometry.h"
#include "engine/core/Vector.h"
#include "engine/physics/PhysicsTypes.h"

#include <cstdint>

class WeaponPortal : public Weapon
{
public:
    /// Which portal the next shot places: 0 or 1.
    int placeIndex = 0;
    float placeRange = 50.0f;
    /// The player's view.
    engine::Ref<engine::Transform> camera;
    engine::Ref<engine::GameObject> placeItem;
    engine::Vector3 placeOffset{0.25f, 0.25f, 0.25f};
    /// The layers a portal may stand on.
    std::int32_t layerMask = 512;
    engine::RaycastHit placeHit;
    engine::Ray placeRay;

    void Attack() override;

private:
    /// The portal the next one must keep away from: the other of a moved portal, or the one standing.
    engine::Ref<engine::Transform> OtherPortal() const;
};
