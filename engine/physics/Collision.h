#pragma once

#include "engine/physics/PhysicsTypes.h"

#include <vector>

namespace engine
{

/// One point where two colliders touch, as seen from the receiving collider.
struct ContactPoint
{
    Vector3 point;
    /// Points away from the other collider, towards this one.
    Vector3 normal;
    /// Negative when the colliders overlap.
    float separation = 0.0f;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

/// A contact between the receiver and another collider, handed to OnCollisionEnter/Stay/Exit.
class Collision
{
public:
    /// The other collider, its body (null when static), object and transform.
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Ref<GameObject> gameObject;
    Ref<Transform> transform;
    /// Velocity of the receiver relative to the other collider, at the step the contact began or persisted.
    Vector3 relativeVelocity;
    /// Total impulse the solver applied at the contact this step.
    Vector3 impulse;
    /// Contact points of this step; empty in OnCollisionExit.
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int pIndex) const { return contacts.at(static_cast<std::size_t>(pIndex)); }
};

} // namespace engine
