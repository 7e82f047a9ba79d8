#pragma once
// The sandbox player: health, jetpack energy, the gravity gun, the weapons and props carried and the
// throwables, the fire, throw and detonate actions, death and revive, vehicles and portals. Other parts
// reach it through its static members.
#include "sandbox/ModeParts.h"
#include "sandbox/weapons/Weapons.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <vector>

class FollowTailItem;
class HealthItem;
class PlayerController;
class Throw;
class Vehicle;
class Weapon;

class Player : public engine::Behaviour, public IModePlayer
{
public:
    static inline engine::Ref<Player> Instance;

    /// Given to healthItem at Init and at a revive.
    int health = 100;
    /// Jetpack energy; the ring shows energy / 10. Nothing refills it.
    float energy = 0.0f;
    engine::Ref<HealthItem> healthItem;
    engine::Ref<PlayerController> controller;
    engine::Ref<FollowTailItem> tailItem;
    bool death = false;
    /// The fire button is held.
    bool attacking = false;
    Weapons defaultWeapon = Weapons::Hammer;
    engine::Ref<Weapon> gravityItem;
    /// The weapon last chosen of type Weapon, and of type Prop.
    engine::Ref<Weapon> weaponItem;
    engine::Ref<Weapon> propItme;
    engine::Ref<Weapon> currWeapon;
    /// Template of what the throw button throws.
    engine::Ref<::Throw> currThrown;
    /// The first one's rotation is the throwing rotation.
    std::vector<engine::Ref<Weapon>> weapons;
    std::vector<engine::Ref<Weapon>> props;
    std::vector<engine::Ref<::Throw>> throws;
    /// The vehicle offered by the last vehicle trigger.
    engine::Ref<Vehicle> currVehicle;

    static engine::Vector3 Position();
    static engine::Quaternion Rotation();
    static engine::Vector3 forward();
    /// The camera's forward direction.
    static engine::Vector3 LookDir();
    /// Where thrown things start: the gravity gun's position.
    static engine::Vector3 ThrowPos();
    static engine::Quaternion HammerRot();
    /// False while driving.
    static bool IsActive();
    static float Energy();
    static void Energy(float pEnergy);
    static bool Attacking();
    static void Attacking(bool pAttacking);
    static bool CheckWeapon(Weapons pId);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Init() override;
    void Revive(std::function<void()> pCallback) override;
    void GameReset();
    void Hurt();
    void Death();

    engine::Ref<Weapon> GetWeapon(Weapons pId) const;
    void SetWeapon(const engine::Ref<Weapon>& pWeapon);
    void SetWeapon(Weapons pId) { SetWeapon(GetWeapon(pId)); }
    void SwitchWeapon(WeaponType pType);
    void SetThrown(Throws pId);
    /// The ammunition toast when the weapon in hand has none left.
    void CheckWeapon();

    void Throw();
    void Ignite();
    void Jump();
    void Jetted(bool pState);
    void TakeObj();
    void PutObj();
    void InVehicle();
    void OutVehicle();
    void AttackEvent();
    void GetVehicle(engine::Ref<Vehicle> pVehicle);
    /// Jumps to the portal's position.
    void Portal(const engine::Component& pItem);

private:
    void Arm();
    void SendHealth();
    void Roll(float pTo, std::function<void()> pDone);
};
