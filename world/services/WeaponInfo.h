#pragma once

#include "world/services/DamageInfo.h"

/// One row of the weapon table: damage, kind and push of an item that strikes.
struct WeaponInfo
{
    int damage = 0;
    EWeaponType type = EWeaponType::Hand;
    float force = 0.0f;

    /// A hit with this row's values and no player override.
    DamageInfo CreateDamageInfo(DamageSource pSource = DamageSource::None()) const
    {
        return DamageInfo(damage, type, force, std::move(pSource), 0);
    }
    DamageInfo CreateDamageInfo(const engine::Ref<engine::Transform>& pSource,
                                const engine::Ref<engine::Transform>& pWeapon, IDamageable* pDamageable) const
    {
        return CreateDamageInfo(DamageSource(pSource, pWeapon, pDamageable));
    }
    /// The transform is both attacker and weapon.
    DamageInfo CreateDamageInfo(const engine::Ref<engine::Transform>& pTransform,
                                IDamageable* pDamageable) const
    {
        return CreateDamageInfo(DamageSource(pTransform, pDamageable));
    }
};
