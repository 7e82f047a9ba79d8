#pragma once
// The base of drivable vehicles: placed and recycled with its unit, entered and left by the player, lifted
// and set down by the gravity gun. The car fills in the driving.
#include "voxel_objects/DestructionData.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <cstdint>

class SandboxItem;

enum class VehicleType : std::int32_t
{
    Car = 0,
    Tank = 1,
    Fighter = 2,
    Helicopet = 3
};

class Vehicle : public engine::Behaviour
{
public:
    VehicleType type = VehicleType::Car;
    /// The unit wrapping this vehicle; its atkDamage is the ramming damage.
    engine::Ref<SandboxItem> sandbox;
    /// Slowest relative speed of a contact that carves.
    float minCollisionRelative = 1.0f;
    float destructionRadius = 10.0f;
    bool useRelativeVelocity = false;
    bool useObjScale = false;
    Shardwork::DestructionType destructionType = Shardwork::DestructionType::Sphere;
    /// Placed and live.
    bool inited = false;
    /// The gravity gun holds it.
    bool taking = false;
    /// The player drives it.
    bool driving = false;

    virtual void Init();
    virtual void Enter() { driving = true; }
    virtual void Leave() { driving = false; }
    virtual void Take() {}
    virtual void Put() {}
    /// No caller: the unit recycles itself.
    virtual void Recycle();
};
