/*
 * Turns a ray hit under the wheel into suspension load and friction limits, and turns the solved
 * ground speed back into wheel spin. Probe fills the hit distance and contact that Prepare reads,
 * so it has to run first. Prepare hands a Contact to the friction solve, and Finish takes the
 * resulting speeds along and across the wheel. In the air Prepare advances the spin itself and
 * returns false, so there is no contact to finish.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <algorithm>
#include <cmath>

namespace engine
{

float WheelFrictionCurve::Evaluate(float pSlip) const
{
    // With the default sideways curve, slip 0.1 is half of extremumSlip 0.2 and gives 1.0 * 0.5 *
    // 1.5 = 0.75.
    const float s = std::fabs(pSlip);
    float value;
    if (extremumSlip <= 0.0f)
        value = s > 0.0f ? asymptoteValue : 0.0f;
    else if (s <= extremumSlip)
    {
        // Smooth rise with zero slope at the extremum.
        const float t = s / extremumSlip;
        value = extremumValue * t * (2.0f - t);
    }
    else if (s < asymptoteSlip)
    {
        // The divisor is positive here: s lies above extremumSlip and below asymptoteSlip, so
        // equal or swapped slips skip this branch. Slip 0.35 on the default sideways curve gives t
        // = 0.5 and a value of 0.875.
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        const float smooth = t * t * (3.0f - 2.0f * t);
        value = extremumValue + (asymptoteValue - extremumValue) * smooth;
    }
    else
        value = asymptoteValue;
    return value * stiffness;
}

// Copies the settings only. Spin, compression and ground contact keep their defaults, so a copy
// starts ungrounded and at rest.
WheelCollider::WheelCollider(const WheelCollider& pOther)
    : Collider(pOther), radius(pOther.radius), suspensionDistance(pOther.suspensionDistance),
      suspensionSpring(pOther.suspensionSpring), forwardFriction(pOther.forwardFriction),
      sidewaysFriction(pOther.sidewaysFriction), motorTorque(pOther.motorTorque), brakeTorque(pOther.brakeTorque),
      steerAngle(pOther.steerAngle), mass(pOther.mass), mCenter(pOther.mCenter)
{
}

bool WheelCollider::RaycastShape(Vector3, Vector3, float, float&, Vector3&, int&) const { return false; }

std::unique_ptr<btCollisionShape> WheelCollider::CreateShape(Vector3) const { return nullptr; }

bool WheelCollider::GetGroundHit(WheelHit& pHit) const
{
    // When this returns false, pHit keeps whatever the caller had in it.
    if (!mGrounded) return false;
    pHit = mHit;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& pPosition, Quaternion& pRotation) const
{
    const auto& tr = transform();
    const Vector3 up = tr->up();
    // Drop and compression add up to the travel: with the defaults and a hit at 0.6 m, the wheel
    // hangs 0.1 m below the mount and the spring is pressed 0.2 m.
    const float drop = mGrounded ? std::clamp(mHitDistance - radius, 0.0f, suspensionDistance) : suspensionDistance;
    pPosition = tr->TransformPoint(mCenter) - up * drop;
    // The rightmost turn applies first: the wheel rolls about its own axle, then steers, then
    // follows the body. Swapping the two would tilt the axle as the wheel rolls.
    pRotation = tr->rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up()) *
                Quaternion::AngleAxis(mSpin, Vector3::right());
}

bool WheelCollider::Probe()
{
    const auto& tr = transform();
    const Vector3 mount = tr->TransformPoint(mCenter);
    const Vector3 down = -tr->up();
    const float reach = suspensionDistance + radius;
    auto& world = PhysicsWorld::Instance();
    std::int32_t mask = 0;
    // The shift is unsigned because layer 31 would overflow a signed int.
    for (int layer = 0; layer < 32; ++layer)
        if (world.LayersCollide(registeredLayer(), layer)) mask |= static_cast<std::int32_t>(1u << layer);
    for (const auto& hit : world.Ray(mount, down, reach, mask, QueryTriggerInteraction::Ignore, true))
    {
        // The car's own body is not the road.
        if (hit.collider && hit.collider->attachedRigidbody().Get() == registeredBody()) continue;
        // The first accepted hit ends the search. mGrounded is not written here; the caller gets
        // the answer as the return value.
        mHitDistance = hit.distance;
        mHit.point = hit.point;
        mHit.normal = hit.normal;
        mHit.collider = hit.collider;
        return true;
    }
    return false;
}

bool WheelCollider::Prepare(float pStep, Contact& pContact)
{
    Rigidbody* body = registeredBody();
    const auto& tr = transform();
    if (!body || body->isKinematic() || !mGrounded)
    {
        // In the air the wheel spins up under its motor and slows under brake and its own damping.
        const float inertia = 0.5f * std::max(mass, 0.1f) * radius * radius;
        // Turns per minute become radians per second. The brake is capped at the torque that would
        // use up the present spin within one step, so it cannot by itself turn the wheel
        // backwards.
        float omega = mRpm / 60.0f * 2.0f * 3.14159265f;
        omega += (motorTorque - std::copysign(std::min(brakeTorque, std::fabs(omega) * inertia / pStep), omega)) /
                 std::max(inertia, 1e-4f) * pStep;
        // Dividing by 1 + 0.25 * step shrinks the spin without changing its sign, however long the
        // step.
        omega *= 1.0f / (1.0f + 0.25f * pStep);
        mRpm = omega * 60.0f / (2.0f * 3.14159265f);
        // One turn per minute is 6 degrees per second; fmod keeps the angle small so that float
        // precision lasts.
        mSpin = std::fmod(mSpin + mRpm * 6.0f * pStep, 360.0f);
        mCompression = 0.0f;
        return false;
    }

    const float compression = std::clamp(suspensionDistance + radius - mHitDistance, 0.0f, suspensionDistance);
    // Compression is 0 after a step in the air, so on landing the whole compression counts as
    // speed: 0.1 m in a 0.02 s step is 5 m/s.
    const float compressionSpeed = (compression - mCompression) / pStep;
    mCompression = compression;
    // The load stops at zero because the ground can push but not pull. At 0.1 m, extending at 1
    // m/s, the defaults give 3500 - 4500, which becomes 0.
    pContact.load =
        std::max(0.0f, suspensionSpring.spring * compression + suspensionSpring.damper * compressionSpeed);

    const Quaternion steer = Quaternion::AngleAxis(steerAngle, Vector3::up());
    Vector3 forward = tr->rotation() * (steer * Vector3::forward());
    pContact.forward = Vector3::ProjectOnPlane(forward, mHit.normal).normalized();
    pContact.sideways = Vector3::Cross(mHit.normal, pContact.forward).normalized();
    pContact.point = mHit.point;
    pContact.normal = mHit.normal;

    // Slip across the wheel at the start of the step sets where on its curve the side grip is.
    const Vector3 lever = mHit.point - body->worldCenterOfMass();
    const Vector3 velocity = body->velocity() + Vector3::Cross(body->angularVelocity(), lever);
    const float across = Vector3::Dot(velocity, pContact.sideways);
    // Below the curve's extremum the tyre still holds fully: a standing car does not slide.
    const float sideCurve = std::max(sidewaysFriction.Evaluate(across),
                                     std::fabs(across) < sidewaysFriction.extremumSlip
                                         ? sidewaysFriction.extremumValue * sidewaysFriction.stiffness
                                         : 0.0f);
    pContact.sideGrip = sideCurve * pContact.load;
    // Grip along the wheel uses the curve's peak directly, without a slip value.
    pContact.forwardGrip = forwardFriction.extremumValue * forwardFriction.stiffness * pContact.load;
    pContact.drive = motorTorque / std::max(radius, 1e-4f);
    pContact.brake = std::max(0.0f, brakeTorque) / std::max(radius, 1e-4f);
    return true;
}

void WheelCollider::Finish(const Contact& pContact, float pAlong, float pAcross, float pStep)
{
    const float circumference = 2.0f * 3.14159265f * std::max(radius, 1e-4f);
    // The turn rate follows the ground speed exactly, which is why forwardSlip is 0 below. At
    // radius 0.5, 10 m/s gives about 191 turns per minute.
    mRpm = pAlong / circumference * 60.0f;
    mSpin = std::fmod(mSpin + mRpm * 6.0f * pStep, 360.0f);
    mHit.force = pContact.load;
    mHit.forwardDir = pContact.forward;
    mHit.sidewaysDir = pContact.sideways;
    mHit.forwardSlip = 0.0f;
    mHit.sidewaysSlip = pAcross;
}

} // namespace engine
