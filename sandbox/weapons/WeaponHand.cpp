/*
 * Plays the attack animation only if Shoot returns true; the base attack runs regardless.
 */
#include "sandbox/weapons/WeaponHand.h"

#include "sandbox/Sounds.h"

#include "engine/anim/Animator.h"

void WeaponHand::Attack()
{
    if (Shoot(bullet, shootPoint, shootParticle, Sounds::WeaponLaser) && animator)
        animator->SetTrigger("Attack");
    Weapon::Attack();
}
