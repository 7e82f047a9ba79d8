#pragma once
// The explosive thrower: throws a charge that blows up on its first contact.
#include "sandbox/weapons/WeaponThrower.h"

class WeaponExplosive : public WeaponThrower
{
public:
    /// Template of the thrown object.
    engine::Ref<engine::GameObject> explosive;

    void Attack() override { ThrowCharge(explosive); }
};
