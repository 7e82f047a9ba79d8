#pragma once

#include "world/services/DamageSource.h"
#include "world/services/EWeaponType.h"

/// One hit: how much, with which kind of weapon, how hard it pushes and who struck.
struct DamageInfo
{
    int damage = 0;
    /// When above 0, replaces damage when the target is the player.
    int damageToPlayer = 0;
    EWeaponType weaponType = EWeaponType::Hand;
    /// Knock-back strength.
    float force = 0.0f;
    DamageSource source;

    DamageInfo() = default;
    DamageInfo(int pDamage, EWeaponType pWeaponType, float pForce,
               DamageSource pSource = DamageSource::None(), int pDamageToPlayer = 0)
        : damage(pDamage), damageToPlayer(pDamageToPlayer), weaponType(pWeaponType), force(pForce),
          source(std::move(pSource))
    {
    }
};
