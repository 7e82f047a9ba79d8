#pragma once
// The rocket launcher: one rocket along the view per attack; its bullet template hurts by area.
#include "sandbox/weapons/Weapon.h"

class WeaponStinger : public Weapon
{
public:
    engine::Ref<engine::GameObject> bullet;
    engine::Ref<engine::Transform> shootPoint;
    engine::Ref<engine::ParticleSystem> shootParticle;

    void Attack() override;
};
