#pragma once
// The hammer, the default weapon: a swing whose hit lands a tenth of a second later as an invisible
// bullet from the hammer's head.
#include "sandbox/weapons/Weapon.h"

namespace engine
{
class Animator;
}

class WeaponHammer : public Weapon
{
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> bullet;
    engine::Ref<engine::Transform> bulletExit;
    engine::Ref<engine::ParticleSystem> hitParticle;

    void Attack() override;
};
