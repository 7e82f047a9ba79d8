#pragma once

#include "engine/core/Quaternion.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

class btRigidBody;
class btCompoundShape;

namespace engine
{

class Collider;
class PhysicsWorld;
class KinematicMotionState;

/// A moving body made of the colliders on its object and below it. Dynamic bodies are moved by the
/// physics step and write their pose back to the transform; kinematic ones follow their transform
/// (or MovePosition) and push dynamic bodies out of the way.
class Rigidbody : public Behaviour
{
public:
    Rigidbody();
    Rigidbody(const Rigidbody& pOther);
    ~Rigidbody() override;

    /// Mass in kilograms (default 1).
    float mass() const { return mMass; }
    void SetMass(float pMass);
    /// Linear drag: velocity shrinks by 1 / (1 + drag * dt) each step (default 0).
    float drag() const { return mDrag; }
    void SetDrag(float pDrag) { mDrag = pDrag < 0 ? 0 : pDrag; }
    /// Angular drag, the same rule for spin (default 0.05).
    float angularDrag() const { return mAngularDrag; }
    void SetAngularDrag(float pDrag) { mAngularDrag = pDrag < 0 ? 0 : pDrag; }
    bool useGravity() const { return mUseGravity; }
    void SetUseGravity(bool pUseGravity);
    /// Moved only by its transform and MovePosition; pushes dynamic bodies, is not pushed.
    bool isKinematic() const { return mKinematic; }
    void SetIsKinematic(bool pKinematic);
    RigidbodyConstraints constraints() const { return mConstraints; }
    void SetConstraints(RigidbodyConstraints pConstraints);
    /// Shorthand for the three FreezeRotation bits.
    bool freezeRotation() const { return HasConstraint(mConstraints, RigidbodyConstraints::FreezeRotation); }
    void SetFreezeRotation(bool pFreeze);

    /// World velocity in units per second.
    Vector3 velocity() const;
    void SetVelocity(Vector3 pVelocity);
    /// World spin in radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 pVelocity);
    /// Centre of mass in the transform's local space; computed from the colliders unless set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(Vector3 pLocalCenter);
    void ResetCenterOfMass();
    /// Centre of mass in world space.
    Vector3 worldCenterOfMass() const;
    /// Pose of the body (the transform's pose as the physics world sees it).
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(Vector3 pForce, ForceMode pMode = ForceMode::Force);
    void AddRelativeForce(Vector3 pForce, ForceMode pMode = ForceMode::Force);
    /// Force at a world point; adds spin when the point is off the centre of mass.
    void AddForceAtPosition(Vector3 pForce, Vector3 pPosition, ForceMode pMode = ForceMode::Force);
    /// Push away from pPosition, falling linearly to nothing at pRadius (0: no fall-off). pUpwardsModifier
    /// lowers the apparent centre so bodies are thrown upwards.
    void AddExplosionForce(float pForce, Vector3 pPosition, float pRadius, float pUpwardsModifier = 0.0f,
                           ForceMode pMode = ForceMode::Force);
    void AddTorque(Vector3 pTorque, ForceMode pMode = ForceMode::Force);
    void AddRelativeTorque(Vector3 pTorque, ForceMode pMode = ForceMode::Force);

    /// Moves the body to pPosition during the next physics step (kinematic bodies sweep there and push).
    void MovePosition(Vector3 pPosition);
    void MoveRotation(Quaternion pRotation);

    /// Sweeps the body's colliders along pDirection; the first collider in the way (not the body's own) is
    /// reported, one already touching at the start with distance 0.
    bool SweepTest(Vector3 pDirection, RaycastHit& pHit, float pMaxDistance = 1e30f,
                   QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal) const;
    std::vector<RaycastHit> SweepTestAll(Vector3 pDirection, float pMaxDistance = 1e30f,
                                         QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal) const;

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct WheelSolver;
    friend class Collider;

    void ApplyMassProperties();
    void ApplyConstraints();

    float mMass = 1.0f;
    float mDrag = 0.0f;
    float mAngularDrag = 0.05f;
    bool mUseGravity = true;
    bool mKinematic = false;
    RigidbodyConstraints mConstraints = RigidbodyConstraints::None;
    bool mCustomCenterOfMass = false;
    Vector3 mCenterOfMass{0, 0, 0};
    // Values kept while the body is not in the world.
    Vector3 mPendingVelocity{0, 0, 0};
    Vector3 mPendingAngularVelocity{0, 0, 0};

    // Physics-world state.
    bool mRegistered = false;
    bool mCompoundDirty = true;
    std::vector<Collider*> mColliders;
    std::unique_ptr<btCompoundShape> mCompound;
    std::unique_ptr<btRigidBody> mBody;
    std::unique_ptr<KinematicMotionState> mMotion;
    bool mHasMoveTarget = false;
    Vector3 mMovePosition;
    Quaternion mMoveRotation;
    bool mHasMoveRotation = false;
    std::uint64_t mSyncedChange = 0;
    int mSyncedLayer = -1;
    Vector3 mVelocityBeforeStep;
};

} // namespace engine
