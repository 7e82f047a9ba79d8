/*
 * Moves toward the target in a straight line at each physics step, without easing, starting from
 * the target's own position.
 */
#include "sandbox/player/FollowTailItem.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void FollowTailItem::Awake()
{
    if (target) transform()->SetPosition(target->position());
}

void FollowTailItem::FixedUpdate()
{
    if (!target) return;
    const engine::Ref<engine::Transform> parent = target->parent();
    // A player inside a vehicle is hidden under it: trail the vehicle, faster.
    const bool riding = !target->gameObject()->activeSelf() && parent;
    const engine::Vector3 aim = (riding ? parent->position() : target->position()) + offset;
    // Within 0.0001 units the direction is too short to aim along, so the marker stays put.
    if ((aim - transform()->position()).sqrMagnitude() < 1e-8f) return;
    transform()->LookAt(aim);
    // With speed 1 and a 0.02 s step it moves 0.02, or 0.04 behind a vehicle.
    transform()->SetPosition(transform()->position() +
                             transform()->forward() *
                                 ((riding ? 2.0f : 1.0f) * speed * engine::Time::fixedDeltaTime()));
}

engine::Vector3 FollowTailItem::Position() const
{
    return transform()->position();
}
