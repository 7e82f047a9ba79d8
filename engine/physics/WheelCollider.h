#pragma once

#include "engine/physics/Collider.h"

namespace engine
{

/// Grip against slip: rises to extremumValue at extremumSlip, falls to asymptoteValue at asymptoteSlip and
/// stays there; stiffness scales the whole curve. Slip is in metres per second across (or along) the wheel.
struct WheelFrictionCurve
{
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    /// Friction coefficient at pSlip (either sign).
    float Evaluate(float pSlip) const;
};

/// Spring of a wheel's suspension: newtons per metre of compression and per metre per second.
struct JointSpring
{
    float spring = 35000.0f;
    float damper = 4500.0f;
    /// Rest point as a share of the travel (kept for the template's values; the spring rests where the load
    /// balances it).
    float targetPosition = 0.5f;
};

/// Where a grounded wheel touches the ground.
struct WheelHit
{
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    float force = 0.0f;
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    Ref<Collider> collider;
};

/// A wheel of the body it is attached to: a ray down from its centre finds the ground, the suspension
/// pushes the body up, motor and brake torque push it along, and the friction curves hold it sideways.
/// It has no shape of its own; rays and other colliders pass through it.
class WheelCollider : public Collider
{
public:
    WheelCollider() = default;
    WheelCollider(const WheelCollider& pOther);

    /// Mount point in the transform's local space: the top of the suspension travel.
    Vector3 center() const { return mCenter; }
    void SetCenter(Vector3 pCenter) { mCenter = pCenter; }
    float radius = 0.5f;
    /// Travel of the suspension in metres (default 0.3).
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    /// Drive torque in newton metres; positive drives forwards.
    float motorTorque = 0.0f;
    /// Braking torque in newton metres (never negative).
    float brakeTorque = 0.0f;
    /// Steering in degrees about the body's up axis; positive turns right.
    float steerAngle = 0.0f;
    /// Mass of the wheel in kilograms, for its spin when off the ground (default 20).
    float mass = 20.0f;

    /// Turns per minute.
    float rpm() const { return mRpm; }
    bool isGrounded() const { return mGrounded; }
    /// The contact of the last physics step; false when the wheel is in the air.
    bool GetGroundHit(WheelHit& pHit) const;
    /// World pose of the wheel's centre and its turned, spun rotation, for the visible wheel.
    void GetWorldPose(Vector3& pPosition, Quaternion& pRotation) const;

protected:
    bool RaycastShape(Vector3 pOrigin, Vector3 pDirection, float pMaxDistance, float& pOutDistance,
                      Vector3& pOutNormal, int& pOutTriangle) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 pScale) const override;
    Vector3 localCenter() const override { return mCenter; }
    Bounds localBounds() const override { return Bounds(mCenter, Vector3::one() * (radius * 2)); }
    float localVolume() const override { return 0.0f; }

private:
    friend class PhysicsWorld;
    friend struct WheelSolver;
    /// What a grounded wheel brings to its car's friction solve.
    struct Contact
    {
        Vector3 point;
        Vector3 normal; // of the ground; the load pushes along it
        Vector3 forward;
        Vector3 sideways;
        float load = 0.0f;
        float drive = 0.0f;       // motor force, newtons
        float brake = 0.0f;       // largest braking force, newtons
        float forwardGrip = 0.0f; // largest force along the wheel, newtons
        float sideGrip = 0.0f;    // largest force across it, newtons
    };
    /// Works out this step's suspension load and grips; false when the wheel does not touch the ground of a
    /// simulated body (its spin is then advanced in the air).
    bool Prepare(float pStep, Contact& pContact);
    /// Takes the contact's velocities after the step's solve, for the wheel's turn rate and its hit.
    void Finish(const Contact& pContact, float pAlong, float pAcross, float pStep);
    /// Finds the ground under the wheel; true when in reach.
    bool Probe();

    Vector3 mCenter{0, 0, 0};
    float mRpm = 0.0f;
    float mSpin = 0.0f;        // accumulated roll in degrees, for the visible wheel
    float mCompression = 0.0f; // metres, last step
    bool mGrounded = false;
    float mHitDistance = 0.0f;
    WheelHit mHit;
};

} // namespace engine
