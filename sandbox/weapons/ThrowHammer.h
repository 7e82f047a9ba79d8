#pragma once
// The thrown hammer: spins end over end along the view, hurting and carving on every contact until its
// time is up.
#include "sandbox/weapons/Throw.h"

#include "engine/core/Vector.h"

class ThrowHammer : public Throw
{
public:
    float speed = 30.0f;
    float damage = 20.0f;
    engine::Vector3 direction;

    void Init() override;
    void OnCollisionEnter(const engine::Collision& pCollision) override;
};
