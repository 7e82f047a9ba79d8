#pragma once
// The bomb thrower: throws a swelling bomb that blows up on its first contact.
#include "sandbox/weapons/WeaponThrower.h"

class WeaponBomb : public WeaponThrower
{
public:
    /// Template of the thrown object.
    engine::Ref<engine::GameObject> bomb;

    void Attack() override { ThrowCharge(bomb); }
};
