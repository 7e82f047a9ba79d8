#pragma once
// The explosive thrower: throws a charge that blows up on its first contact.
#include "sandbox/weapons/Weapon.h"

class WeaponExplosive : public Weapon
{
public:
    /// What the hand shows; hidden for a moment after each throw.
    engine::Ref<engine::GameObject> body;
    /// Template of the thrown object.
    engine::Ref<engine::GameObject> explosive;

    void Show() override;
    void Attack() override;
};
