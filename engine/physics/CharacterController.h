#pragma once

#include "engine/physics/Collider.h"

#include <cstdint>

namespace engine
{

class CharacterController;

/// Which sides of the capsule touched something during the last Move; combine with |.
enum class CollisionFlags : std::uint8_t
{
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4
};
constexpr CollisionFlags operator|(CollisionFlags pA, CollisionFlags pB)
{
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(pA) | static_cast<std::uint8_t>(pB));
}
constexpr bool HasFlag(CollisionFlags pSet, CollisionFlags pFlag)
{
    return (static_cast<std::uint8_t>(pSet) & static_cast<std::uint8_t>(pFlag)) != 0;
}

/// One surface the controller ran into during a Move, handed to OnControllerColliderHit.
class ControllerColliderHit
{
public:
    Ref<CharacterController> controller;
    Ref<Collider> collider;
    /// The body of the collider hit, null for static ones.
    Ref<Rigidbody> rigidbody;
    Ref<GameObject> gameObject;
    Ref<Transform> transform;
    Vector3 point;
    /// Surface normal at the point, towards the controller.
    Vector3 normal;
    /// Direction of the part of the move that ran into the surface (horizontal passes have y = 0).
    Vector3 moveDirection;
    float moveLength = 0.0f;
};

/// Capsule that moves only when told to: Move sweeps it through the world, sliding along walls, climbing
/// steps up to stepOffset and slopes up to slopeLimit, and keeping skinWidth away from surfaces. Others see
/// it as a capsule collider; it pushes nothing by itself (OnControllerColliderHit lets scripts push).
class CharacterController : public Collider
{
public:
    CharacterController() = default;
    CharacterController(const CharacterController& pOther);

    Vector3 center() const { return mCenter; }
    void SetCenter(Vector3 pCenter);
    /// Capsule radius (default 0.5) and full height (default 2).
    float radius() const { return mRadius; }
    void SetRadius(float pRadius);
    float height() const { return mHeight; }
    void SetHeight(float pHeight);
    /// Steepest walkable slope in degrees (default 45).
    float slopeLimit = 45.0f;
    /// Highest step climbed without jumping (default 0.3).
    float stepOffset = 0.3f;
    /// Gap kept between the capsule and what it touches (default 0.08).
    float skinWidth = 0.08f;
    /// Moves shorter than this are skipped (default 0.001).
    float minMoveDistance = 0.001f;
    /// Others collide with the controller (default true).
    bool detectCollisions = true;

    /// Moves by pMotion (world units) and answers which sides touched something.
    CollisionFlags Move(Vector3 pMotion);
    /// Moves at pSpeed units per second horizontally, falling under gravity; answers isGrounded.
    bool SimpleMove(Vector3 pSpeed);

    /// Touching ground after the last Move.
    bool isGrounded() const { return HasFlag(mFlags, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return mFlags; }
    /// Distance moved by the last Move over the frame time.
    Vector3 velocity() const { return mVelocity; }

protected:
    bool RaycastShape(Vector3 pOrigin, Vector3 pDirection, float pMaxDistance, float& pOutDistance,
                      Vector3& pOutNormal, int& pOutTriangle) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 pScale) const override;
    Vector3 localCenter() const override { return mCenter; }
    Bounds localBounds() const override;
    float localVolume() const override;
    bool actsAsKinematicBody() const override { return true; }

private:
    struct Sweep
    {
        bool hit = false;
        float distance = 0.0f;
        Vector3 point, normal;
        Ref<Collider> collider;
    };

    void WorldCapsule(Vector3 pCenter, Vector3& pA, Vector3& pB, float& pRadius) const;
    Sweep Cast(Vector3 pCenter, Vector3 pDirection, float pDistance) const;
    Vector3 RecoverFromOverlap(Vector3 pCenter) const;
    /// Up component of the surface under a downward sweep's contact.
    float SurfaceUp(const Sweep& pSweep, Vector3 pCenter) const;
    std::int32_t CollisionMask() const;
    void Report(const Sweep& pSweep, Vector3 pDirection, float pLength);

    Vector3 mCenter{0, 0, 0};
    float mRadius = 0.5f;
    float mHeight = 2.0f;
    CollisionFlags mFlags = CollisionFlags::None;
    Vector3 mVelocity;
    float mFallSpeed = 0.0f;
};

} // namespace engine
