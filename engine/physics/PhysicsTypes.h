#pragma once
// Small value types shared by the physics queries, bodies and contact callbacks.
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace engine
{

class Collider;
class Rigidbody;
class GameObject;
class Transform;

/// Whether a query reports trigger colliders. UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction : std::uint8_t
{
    UseGlobal = 0,
    Ignore = 1,
    Collide = 2
};

/// How AddForce interprets its vector.
enum class ForceMode : std::uint8_t
{
    /// Continuous force in newtons, scaled by the step time and divided by mass.
    Force = 0,
    /// Continuous acceleration, scaled by the step time, mass ignored.
    Acceleration = 5,
    /// Instant change of momentum, divided by mass.
    Impulse = 1,
    /// Instant change of velocity, mass ignored.
    VelocityChange = 2
};

/// Bits that hold a body still along axes; combine with |.
enum class RigidbodyConstraints : std::uint32_t
{
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints pA, RigidbodyConstraints pB)
{
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(pA) | static_cast<std::uint32_t>(pB));
}
constexpr bool HasConstraint(RigidbodyConstraints pSet, RigidbodyConstraints pBit)
{
    return (static_cast<std::uint32_t>(pSet) & static_cast<std::uint32_t>(pBit)) == static_cast<std::uint32_t>(pBit);
}

/// One hit of a ray or shape cast.
struct RaycastHit
{
    /// World point of the hit (for a cast, the touching point on the collider).
    Vector3 point;
    /// Surface normal at the hit, pointing back towards the query.
    Vector3 normal;
    /// Distance along the query direction from its origin to the hit.
    float distance = 0.0f;
    /// Index of the triangle hit on a mesh collider, else -1.
    int triangleIndex = -1;
    Ref<Collider> collider;
    /// The body the collider is attached to, null for static colliders.
    Ref<Rigidbody> rigidbody;

    /// The collider's object, and its transform; null when nothing was hit.
    Ref<GameObject> gameObject() const;
    Ref<Transform> transform() const;
};

} // namespace engine
