#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Geometry.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <memory>

class btCollisionShape;
class btCollisionObject;

namespace engine
{

class Rigidbody;
class PhysicsWorld;

/// Base of every collision shape on a game object. Without a Rigidbody in its parents it is static and
/// follows its transform; with one it moves with that body. A trigger reports overlaps instead of colliding.
class Collider : public Behaviour
{
public:
    Collider();
    Collider(const Collider& pOther);
    ~Collider() override;

    /// Overlaps are reported through OnTrigger* and nothing is pushed.
    bool isTrigger() const { return mIsTrigger; }
    void SetIsTrigger(bool pTrigger);

    /// The body this collider moves with; null for a static collider.
    Ref<Rigidbody> attachedRigidbody() const;

    /// World-space box around the collider.
    Bounds bounds() const;

    /// Casts a ray against this collider alone; a ray starting inside it reports nothing.
    bool Raycast(const Ray& pRay, RaycastHit& pHit, float pMaxDistance) const;

    /// Pose of the shape's centre in world space (with the collider's centre offset) and the transform's
    /// world scale.
    void GetWorldPose(Vector3& pPosition, Quaternion& pRotation, Vector3& pScale) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Analytic ray test in world space; pDirection is unit length. pOutDistance and pOutNormal describe the hit.
    virtual bool RaycastShape(Vector3 pOrigin, Vector3 pDirection, float pMaxDistance, float& pOutDistance,
                              Vector3& pOutNormal, int& pOutTriangle) const = 0;
    /// Bullet shape with the world scale applied, centred on the collider's centre; null when nothing to collide.
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 pScale) const = 0;
    /// Centre offset in the transform's local space.
    virtual Vector3 localCenter() const = 0;
    /// Local box around the shape (before the transform), for bounds.
    virtual Bounds localBounds() const = 0;
    /// Volume in local units, for the body's centre of mass.
    virtual float localVolume() const = 0;

    /// Rebuilds the collision data after a change of shape values.
    void ShapeChanged();
    /// A collider that moves itself (the character controller) pairs with static triggers and pushes like a
    /// kinematic body, without having one.
    virtual bool actsAsKinematicBody() const { return false; }
    /// The body this collider is registered with (null when static or not in the world).
    Rigidbody* registeredBody() const { return mBody; }
    /// The object's layer as the physics world last saw it.
    int registeredLayer() const { return mSyncedLayer; }

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    bool mIsTrigger = false;

    // Collision state, owned by the physics world while the collider is registered.
    bool mRegistered = false;
    Rigidbody* mBody = nullptr;       // set when attached to a body
    int mChildIndex = -1;             // index in the body's compound, -1 when standalone
    std::unique_ptr<btCollisionShape> mShape;
    std::unique_ptr<btCollisionObject> mObject; // standalone object (static, or trigger following a body)
    Transform* mTransform = nullptr;  // cached while registered: the transform outlives its components
    std::uint64_t mSyncedChange = 0;
    Vector3 mSyncedScale{1, 1, 1};
    int mSyncedLayer = -1;
};

} // namespace engine
