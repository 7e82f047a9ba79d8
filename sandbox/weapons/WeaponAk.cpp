/*
 * Fires one bullet through Shoot and then starts the shared cool-down.
 */
#include "sandbox/weapons/WeaponAk.h"

#include "sandbox/Sounds.h"

void WeaponAk::Attack()
{
    // The round is spent first, so Weapon::Attack sees 0 after the last one and changes weapon. A
    // refused shot starts the cool-down as well.
    Shoot(bullet, shootPoint, shootParticle, Sounds::WeaponAk);
    Weapon::Attack();
}
