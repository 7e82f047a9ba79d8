#pragma once
// A weapon that throws pooled charges: the bomb and the explosive throwers.
#include "sandbox/weapons/Weapon.h"

class WeaponThrower : public Weapon
{
public:
    /// What the hand shows; hidden for a moment after each throw.
    engine::Ref<engine::GameObject> body;

    void Show() override;

protected:
    /// Spends a round and throws one `ThrowExplosive` (or derived) made from `pCharge`; refuses when spent.
    void ThrowCharge(const engine::Ref<engine::GameObject>& pCharge);
};
