/*
 * Fires through Shoot, then runs the base attack whatever Shoot returned.
 */
#include "sandbox/weapons/WeaponStinger.h"

#include "sandbox/Sounds.h"

void WeaponStinger::Attack()
{
    Shoot(bullet, shootPoint, shootParticle, Sounds::WeaponStinger);
    Weapon::Attack();
}
