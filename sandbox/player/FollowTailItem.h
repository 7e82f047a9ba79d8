#pragma once
// A marker that trails its target (the player) at a fixed speed: what the Burst boss's laser aims at, so
// a moving player outruns the beam.
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine
{
class Transform;
}

class FollowTailItem : public engine::Behaviour
{
public:
    engine::Ref<engine::Transform> target;
    /// Added to the aim point.
    engine::Vector3 offset;
    float speed = 1.0f;

    void Awake() override;
    void FixedUpdate() override;
    engine::Vector3 Position() const;
};
