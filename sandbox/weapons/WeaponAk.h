#pragma once
// The rifle: one bullet along the view per attack.
#include "sandbox/weapons/Weapon.h"

class WeaponAk : public Weapon
{
public:
    engine::Ref<engine::GameObject> bullet;
    engine::Ref<engine::Transform> shootPoint;
    engine::Ref<engine::ParticleSystem> shootParticle;

    void Attack() override;
};
