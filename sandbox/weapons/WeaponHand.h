#pragma once
// The hand weapon: a laser shot along the view with the hand's attack animation.
#include "sandbox/weapons/Weapon.h"

namespace engine
{
class Animator;
}

class WeaponHand : public Weapon
{
public:
    engine::Ref<engine::GameObject> bullet;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> shootPoint;
    engine::Ref<engine::ParticleSystem> shootParticle;

    void Attack() override;
};
