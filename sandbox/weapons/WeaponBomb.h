#pragma once
// The bomb thrower: throws a swelling bomb that blows up on its first contact.
#include "sandbox/weapons/Weapon.h"

class WeaponBomb : public Weapon
{
public:
    /// What the hand shows; hidden for a moment after each throw.
    engine::Ref<engine::GameObject> body;
    /// Template of the thrown object.
    engine::Ref<engine::GameObject> bomb;

    void Show() override;
    void Attack() override;
};
