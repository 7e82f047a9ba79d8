#pragma once
// The base of thrown objects: live for five seconds from the throw, then back to the pool.
#include "sandbox/weapons/VoxelContactRule.h"
#include "sandbox/weapons/Weapons.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine
{
class Rigidbody;
}

class Throw : public engine::Behaviour
{
public:
    Throws id = Throws::Hammer;
    float minCollisionRelative = 1.0f;
    float destructionRadius = 10.0f;
    bool useRelativeVelocity = false;
    bool useObjScale = false;
    Shardwork::DestructionType destructionType = Shardwork::DestructionType::Sphere;
    bool inited = false;
    engine::Ref<engine::Rigidbody> rigidbody;

    void Awake() override;
    virtual void Init();
    void OnCollisionEnter(const engine::Collision&) override {}
    virtual void Recycle();

    VoxelContactRule contactRule() const;
};
