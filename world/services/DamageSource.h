#pragma once

#include "engine/scene/Transform.h"
#include "world/services/CDamageableHandle.h"

/// Who struck: the attacker, what struck (the attacker itself for melee, the arrow for arrows)
/// and the striking party as a damageable.
struct DamageSource
{
    engine::Ref<engine::Transform> attacker;
    engine::Ref<engine::Transform> weapon;
    CDamageableHandle damageable;

    DamageSource() = default;
    /// Melee form: attacker and weapon are both pSource.
    DamageSource(const engine::Ref<engine::Transform>& pSource, IDamageable* pDamageable)
        : attacker(pSource), weapon(pSource), damageable(pDamageable)
    {
    }
    DamageSource(const engine::Ref<engine::Transform>& pAttacker,
                 const engine::Ref<engine::Transform>& pWeapon, IDamageable* pDamageable)
        : attacker(pAttacker), weapon(pWeapon), damageable(pDamageable)
    {
    }

    /// All three empty.
    static DamageSource None() { return {}; }

    /// True only when attacker and weapon are live and the damageable is set.
    explicit operator bool() const { return attacker && weapon && damageable; }
};
