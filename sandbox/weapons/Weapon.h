#pragma once
// The base of the hand-held weapons: cool-down between attacks and ammunition. Subclasses add what an
// attack releases; the player fires while the fire button is held and the weapon is not cooling.
#include "sandbox/weapons/Weapons.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>

namespace engine
{
class GameObject;
class ParticleSystem;
class Sprite;
class Transform;
} // namespace engine

class Weapon : public engine::Behaviour
{
public:
    /// Shown on the HUD.
    std::shared_ptr<engine::Sprite> icon;
    Weapons id = Weapons::Gravity;
    WeaponType type = WeaponType::Gravity;
    WeaponAtk atk = WeaponAtk::None;
    /// Ammunition is not used up.
    bool cheat = false;
    /// Reach of shots, radius of throwables' blasts, reach of the laser.
    float atkRange = 100.0f;
    float atkDamage = 50.0f;
    /// Seconds between attacks.
    float atkTimer = 0.3f;
    /// A full load; 0 or less counts no ammunition.
    int ammoBase = 0;
    int ammo = 0;
    /// The cool-down runs (the player cannot fire).
    bool attacking = false;
    float timer = 0.0f;

    virtual void Show();
    virtual void Hide();
    virtual void Attack();
    virtual void Take() {}
    virtual void Put() {}
    void Update() override;

    bool canAttack() const { return timer <= 0.0f; }
    bool countsAmmo() const { return ammoBase > 0; }

protected:
    /// The shot of a shooting weapon: sound, muzzle, one round, the fight, a bullet along the view.
    /// Answers false (with the toast) when no round is left.
    bool Shoot(const engine::Ref<engine::GameObject>& pBullet,
               const engine::Ref<engine::Transform>& pShootPoint,
               const engine::Ref<engine::ParticleSystem>& pParticle, const char* pSound);
    /// Uses up one round of a counting weapon and tells the HUD.
    void SpendRound();
};
