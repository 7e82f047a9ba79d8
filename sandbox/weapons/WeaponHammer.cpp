/*
 * Starts the swing's sound, base attack and animation at once, and delays the hit by 0.1 s. The
 * delayed step then takes a bullet from the pool and hands it this weapon's range and damage.
 */
#include "sandbox/weapons/WeaponHammer.h"

#include "sandbox/GlobalTool.h"
#include "sandbox/ModeParts.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/SandboxMgr.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/Sounds.h"
#include "sandbox/weapons/BulletItem.h"

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void WeaponHammer::Attack()
{
    SoundMgr::Instance().PlayOneShot(Sounds::WeaponHammer);
    Weapon::Attack();
    if (animator) animator->SetTrigger("Attack");
    if (SandboxMgr::Instance) SandboxMgr::Instance->FightState();
    GlobalTool::DelayInvoke(
        0.1f,
        [this]
        {
            if (hitParticle) hitParticle->Play();
            if (bullet)
            {
                // Read when the delay ends, so the bullet starts where the exit is by then;
                // without an exit, the weapon's own transform serves.
                const engine::Ref<engine::Transform> from = bulletExit ? bulletExit : transform();
                auto shot = PoolMgr::Instance().Get(bullet, from->position(), engine::Quaternion::identity());
                if (auto item = shot->GetComponent<BulletItem>()) item->Init(atkRange, atkDamage);
            }
            if (IModeGuide* guide = RunningGuide()) guide->NextStep();
        },
        engine::Ref<engine::Object>(this));
}
