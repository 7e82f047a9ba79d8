/*
 * Holds the firing cycle that the hand-held weapons share. A shooting weapon such as WeaponAk
 * calls Shoot, which takes the round and releases the bullet, and then Weapon::Attack, which
 * starts the cool-down that Update runs down. That order matters, because Weapon::Attack looks at
 * the ammunition left and changes weapon at 0.
 */
#include "sandbox/weapons/Weapon.h"

#include "sandbox/GameMsg.h"
#include "sandbox/Msg.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/SandboxMgr.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/player/Player.h"
#include "sandbox/weapons/BulletItem.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void Weapon::Show()
{
    attacking = false;
    timer = atkTimer;
    gameObject()->SetActive(true);
}

void Weapon::Hide()
{
    gameObject()->SetActive(false);
}

void Weapon::Attack()
{
    attacking = true;
    timer = atkTimer;
    // With the last round gone the player is given the default weapon; a weapon that counts no
    // ammunition stays in hand.
    if (countsAmmo() && ammo == 0 && Player::Instance)
        Player::Instance->SetWeapon(Player::Instance->GetWeapon(Player::Instance->defaultWeapon));
}

void Weapon::Update()
{
    if (atkTimer <= 0.0f || !attacking) return;
    // With 0.3 s and frames of 0.125 s the timer goes 0.175, 0.05, -0.075, so the third frame ends
    // the cool-down.
    if (timer > 0.0f) timer -= engine::Time::deltaTime();
    // An empty counting weapon stays blocked until it is shown again.
    if (timer <= 0.0f && !(countsAmmo() && ammo <= 0)) attacking = false;
}

void Weapon::SpendRound()
{
    // The count does not change for a cheat weapon, so the HUD is not told either.
    if (cheat) return;
    --ammo;
    GameMsg::Send<int>(Msg::UPDATE_AMMOINFO, ammo);
}

bool Weapon::Shoot(const engine::Ref<engine::GameObject>& pBullet,
                   const engine::Ref<engine::Transform>& pShootPoint,
                   const engine::Ref<engine::ParticleSystem>& pParticle, const char* pSound)
{
    // The test comes before sound, muzzle effect and bullet, so a refused shot shows nothing but
    // the toast.
    if (ammo <= 0)
    {
        GameMsg::Send<std::string>(Msg::GAME_MESSAGE, "当前武器弹药不足");
        return false;
    }
    SoundMgr::Instance().PlayOneShot(pSound);
    if (pParticle) pParticle->Play();
    if (!cheat) --ammo;
    if (SandboxMgr::Instance) SandboxMgr::Instance->FightState();
    GameMsg::Send<int>(Msg::UPDATE_AMMOINFO, ammo);
    if (pBullet)
    {
        // The muzzle sets only where the bullet starts and how it is turned; BulletItem::Init
        // takes the flight direction from Player::LookDir.
        const engine::Ref<engine::Transform> from = pShootPoint ? pShootPoint : transform();
        auto shot = PoolMgr::Instance().Get(pBullet, from->position(), from->rotation());
        if (auto bullet = shot->GetComponent<BulletItem>()) bullet->Init(atkRange, atkDamage);
    }
    return true;
}
