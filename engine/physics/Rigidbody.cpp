/*
 * Carries mass, gravity, constraints, velocities and forces from the scene side to a Bullet body.
 * Settings are stored in fields first and then pushed to mBody if it exists, so they can be
 * changed before there is a body. ApplyMassProperties and ApplyConstraints derive Bullet's state
 * from those fields and can be run again at any time. Changes that touch the compound or the
 * body's entry in the world end in MarkCompoundDirty, which hands the rest to PhysicsWorld. Sweeps
 * go the other way: they bring the world up to date and then query it with the body's own shapes.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine
{

Rigidbody::Rigidbody() = default;

// Takes over settings only. The Bullet body, registration, pending velocities and move targets
// start fresh, so two components never share one body.
Rigidbody::Rigidbody(const Rigidbody& pOther)
    : Behaviour(pOther), mMass(pOther.mMass), mDrag(pOther.mDrag), mAngularDrag(pOther.mAngularDrag),
      mUseGravity(pOther.mUseGravity), mKinematic(pOther.mKinematic), mConstraints(pOther.mConstraints),
      mCustomCenterOfMass(pOther.mCustomCenterOfMass), mCenterOfMass(pOther.mCenterOfMass)
{
}

Rigidbody::~Rigidbody()
{
    // A body that is not registered is destroyed without touching the world.
    if (mRegistered) PhysicsWorld::Instance().Unregister(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Instance().Register(*this); }

void Rigidbody::OnDisable() { PhysicsWorld::Instance().Unregister(*this); }

void Rigidbody::ApplyMassProperties()
{
    if (!mBody) return;
    btRigidBody& body = *mBody;
    // The kinematic bit is cleared first so both branches start alike; the other collision flags
    // are kept.
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (mKinematic)
    {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet turns mass 0 into an inverse mass of 0, so forces and contacts cannot push the
        // body.
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        body.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        if (body.getCollisionShape()) body.getCollisionShape()->calculateLocalInertia(mMass, inertia);
        // A body without colliders still needs a finite inertia.
        if (inertia.isZero()) inertia = btVector3(1, 1, 1) * (mMass * 0.1f);
        // With mass 2 and no shape inertia each axis gets 0.2. A zero here would become a zero
        // inverse inertia, and torques would have no effect.
        body.setMassProps(mMass, inertia);
        // setActivationState does not replace DISABLE_DEACTIVATION, so it takes the forced call to
        // let a formerly kinematic body sleep again.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    if (mUseGravity && !mKinematic)
    {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(PhysicsWorld::Instance().gravity));
    }
    else
    {
        // Without this flag Bullet would assign the world's gravity again when the body is added
        // to the world.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // setMassProps changes only the local inertia; the world-space tensor has to be recomputed
    // from it.
    body.updateInertiaTensor();
}

void Rigidbody::ApplyConstraints()
{
    if (!mBody) return;
    // A frozen axis gets factor 0 and a free one 1: freezing only position Y gives a linear factor
    // of (1, 0, 1).
    auto axis = [&](RigidbodyConstraints pBit) { return HasConstraint(mConstraints, pBit) ? 0.0f : 1.0f; };
    mBody->setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                     axis(RigidbodyConstraints::FreezePositionY),
                                     axis(RigidbodyConstraints::FreezePositionZ)));
    mBody->setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                      axis(RigidbodyConstraints::FreezeRotationY),
                                      axis(RigidbodyConstraints::FreezeRotationZ)));
    // The factors scale later forces and impulses, not spin the body already has, so that is
    // stopped here.
    if (HasConstraint(mConstraints, RigidbodyConstraints::FreezeRotation))
        mBody->setAngularVelocity(btVector3(0, 0, 0));
}

namespace
{
// Changing kind or mass of a body in the world needs it taken out and put back for Bullet to notice.
void Readd(Rigidbody& pBody, btRigidBody* pBt, const std::function<void()>& pChange)
{
    auto& world = PhysicsWorld::Instance().world();
    const bool inWorld = pBt && pBt->isInWorld();
    // Bullet sorts bodies into static and moving ones when they are added, so the change must
    // happen while the body is out.
    if (inWorld) world.removeRigidBody(pBt);
    pChange();
    // The body is not added back here; that is left to PhysicsWorld when it handles dirty
    // compounds.
    if (inWorld) PhysicsWorld::Instance().MarkCompoundDirty(pBody);
}
} // namespace

void Rigidbody::SetMass(float pMass)
{
    // Zero or negative input becomes 1e-7: Bullet would take mass 0 as static, and AddForce
    // divides by mMass.
    mMass = std::max(pMass, 1e-7f);
    if (mBody) Readd(*this, mBody.get(), [&] { ApplyMassProperties(); });
}

void Rigidbody::SetUseGravity(bool pUseGravity)
{
    mUseGravity = pUseGravity;
    if (mBody) ApplyMassProperties();
}

void Rigidbody::SetIsKinematic(bool pKinematic)
{
    // An unchanged value returns early, which avoids taking the body out of the world for nothing.
    if (mKinematic == pKinematic) return;
    mKinematic = pKinematic;
    if (mBody)
        Readd(*this, mBody.get(),
              [&]
              {
                  ApplyMassProperties();
                  if (mKinematic)
                  {
                      // Motion from the dynamic phase is dropped; a kinematic body's velocity
                      // comes from its motion state's target.
                      mBody->setLinearVelocity(btVector3(0, 0, 0));
                      mBody->setAngularVelocity(btVector3(0, 0, 0));
                  }
              });
}

void Rigidbody::SetConstraints(RigidbodyConstraints pConstraints)
{
    mConstraints = pConstraints;
    ApplyConstraints();
}

void Rigidbody::SetFreezeRotation(bool pFreeze)
{
    auto bits = static_cast<std::uint32_t>(mConstraints);
    const auto rotation = static_cast<std::uint32_t>(RigidbodyConstraints::FreezeRotation);
    // Only the rotation bits change, so frozen position axes stay frozen.
    SetConstraints(static_cast<RigidbodyConstraints>(pFreeze ? bits | rotation : bits & ~rotation));
}

Vector3 Rigidbody::velocity() const { return mBody ? FromBt(mBody->getLinearVelocity()) : mPendingVelocity; }

void Rigidbody::SetVelocity(Vector3 pVelocity)
{
    mPendingVelocity = pVelocity;
    if (!mBody) return;
    mBody->setLinearVelocity(ToBt(pVelocity));
    // Bullet does not move a sleeping body, so the new velocity would have no effect without
    // waking it.
    mBody->activate(true);
}

Vector3 Rigidbody::angularVelocity() const
{
    return mBody ? FromBt(mBody->getAngularVelocity()) : mPendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 pVelocity)
{
    mPendingAngularVelocity = pVelocity;
    if (!mBody) return;
    mBody->setAngularVelocity(ToBt(pVelocity));
    mBody->activate(true);
}

Vector3 Rigidbody::centerOfMass() const { return mCenterOfMass; }

void Rigidbody::SetCenterOfMass(Vector3 pLocalCenter)
{
    mCustomCenterOfMass = true;
    mCenterOfMass = pLocalCenter;
    if (mRegistered) PhysicsWorld::Instance().MarkCompoundDirty(*this);
}

void Rigidbody::ResetCenterOfMass()
{
    mCustomCenterOfMass = false;
    // Only the flag is cleared here, so an unregistered body keeps its last mCenterOfMass.
    if (mRegistered) PhysicsWorld::Instance().MarkCompoundDirty(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const
{
    if (mBody) return FromBt(mBody->getWorldTransform().getOrigin());
    return transform()->TransformPoint(mCenterOfMass);
}

Vector3 Rigidbody::position() const
{
    if (!mBody) return transform()->position();
    const btTransform& pose = mBody->getWorldTransform();
    // Bullet's origin is the centre of mass, so the rotated local centre is subtracted to get the
    // object's position. With centre (0, 1, 0) and Bullet origin (5, 3, 0), an unrotated body is
    // at (5, 2, 0); a quarter turn that maps the centre to (-1, 0, 0) gives (6, 3, 0).
    return FromBt(pose.getOrigin()) - FromBt(pose.getRotation()) * mCenterOfMass;
}

Quaternion Rigidbody::rotation() const
{
    return mBody ? FromBt(mBody->getWorldTransform().getRotation()) : transform()->rotation();
}

void Rigidbody::AddForce(Vector3 pForce, ForceMode pMode)
{
    if (mKinematic) return;
    if (!mBody)
    {
        // Without a body, an impulse of 6 on mass 2 adds 3 to the pending velocity. Force and
        // Acceleration are dropped, since they need a step's duration to become a velocity.
        if (pMode == ForceMode::Impulse) mPendingVelocity += pForce / mMass;
        if (pMode == ForceMode::VelocityChange) mPendingVelocity += pForce;
        return;
    }
    mBody->activate(true);
    // Bullet divides by the mass, so the two mass-independent modes multiply by it first: a
    // velocity change of 3 on mass 2 is an impulse of 6 and adds 3.
    switch (pMode)
    {
    case ForceMode::Force:
        mBody->applyCentralForce(ToBt(pForce));
        break;
    case ForceMode::Acceleration:
        mBody->applyCentralForce(ToBt(pForce * mMass));
        break;
    case ForceMode::Impulse:
        mBody->applyCentralImpulse(ToBt(pForce));
        break;
    case ForceMode::VelocityChange:
        mBody->applyCentralImpulse(ToBt(pForce * mMass));
        break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 pForce, ForceMode pMode) { AddForce(rotation() * pForce, pMode); }

void Rigidbody::AddForceAtPosition(Vector3 pForce, Vector3 pPosition, ForceMode pMode)
{
    if (mKinematic) return;
    if (!mBody)
    {
        // Without a body the point of application is ignored and no spin results.
        AddForce(pForce, pMode);
        return;
    }
    mBody->activate(true);
    // Bullet expects the lever arm from the centre of mass, in world axes.
    const btVector3 offset = ToBt(pPosition) - mBody->getWorldTransform().getOrigin();
    switch (pMode)
    {
    case ForceMode::Force:
        mBody->applyForce(ToBt(pForce), offset);
        break;
    case ForceMode::Acceleration:
        mBody->applyForce(ToBt(pForce * mMass), offset);
        break;
    case ForceMode::Impulse:
        mBody->applyImpulse(ToBt(pForce), offset);
        break;
    case ForceMode::VelocityChange:
        // The mass cancels only in the linear part; the resulting spin still depends on the
        // inertia.
        mBody->applyImpulse(ToBt(pForce * mMass), offset);
        break;
    }
}

void Rigidbody::AddExplosionForce(float pForce, Vector3 pPosition, float pRadius, float pUpwardsModifier,
                                  ForceMode pMode)
{
    const Vector3 center = worldCenterOfMass();
    // Lowering the origin tilts the push upwards. For a blast at zero with modifier 4, radius 10
    // and a centre at (3, 0, 0), the offset is (3, 4, 0), the distance 5 and the falloff 0.5, so a
    // force of 100 becomes (30, 40, 0).
    const Vector3 origin = pPosition - Vector3(0, pUpwardsModifier, 0);
    const Vector3 offset = center - origin;
    const float distance = offset.magnitude();
    // The cutoff measures from the real blast position, not the lowered origin. A radius of zero
    // or less means no cutoff and no falloff.
    if (pRadius > 0.0f && Vector3::Distance(center, pPosition) > pRadius) return;
    // The lowered origin can be farther away than the radius even when the cutoff passes; without
    // the clamp the force would turn negative and pull the body in.
    const float falloff = pRadius > 0.0f ? std::max(0.0f, 1.0f - distance / pRadius) : 1.0f;
    // A body at the very centre is thrown straight up.
    const Vector3 direction = distance > 1e-5f ? offset / distance : Vector3::up();
    AddForce(direction * (pForce * falloff), pMode);
}

void Rigidbody::AddTorque(Vector3 pTorque, ForceMode pMode)
{
    // Torque has no pending counterpart, so it is dropped while there is no body.
    if (mKinematic || !mBody) return;
    mBody->activate(true);
    const btVector3 torque = ToBt(pTorque);
    // Acceleration and velocity change ignore the inertia: scale by it in the body frame.
    auto scaledByInertia = [&]()
    {
        const btMatrix3x3& basis = mBody->getWorldTransform().getBasis();
        const btVector3 invInertia = mBody->getInvInertiaDiagLocal();
        btVector3 local = basis.transpose() * torque;
        // Dividing by the inverse inertia multiplies by the inertia: 3 with an inverse of 0.5
        // gives 6. An axis with inverse 0 cannot turn and gets 0 instead of a division by zero.
        for (int i = 0; i < 3; ++i) local[i] = invInertia[i] != 0 ? local[i] / invInertia[i] : 0;
        return basis * local;
    };
    switch (pMode)
    {
    case ForceMode::Force:
        mBody->applyTorque(torque);
        break;
    case ForceMode::Impulse:
        mBody->applyTorqueImpulse(torque);
        break;
    case ForceMode::Acceleration:
        mBody->applyTorque(scaledByInertia());
        break;
    case ForceMode::VelocityChange:
        // setAngularVelocity does not apply the angular factor itself, so it is multiplied in to
        // keep frozen axes still.
        mBody->setAngularVelocity(mBody->getAngularVelocity() + torque * mBody->getAngularFactor());
        break;
    }
}

void Rigidbody::AddRelativeTorque(Vector3 pTorque, ForceMode pMode) { AddTorque(rotation() * pTorque, pMode); }

void Rigidbody::MovePosition(Vector3 pPosition)
{
    // With a body this only records a target, and a later call replaces it. Position and rotation
    // have separate flags, so either can be requested alone.
    mHasMoveTarget = true;
    mMovePosition = pPosition;
    if (!mBody) transform()->SetPosition(pPosition);
}

void Rigidbody::MoveRotation(Quaternion pRotation)
{
    mHasMoveRotation = true;
    mMoveRotation = pRotation;
    if (!mBody) transform()->SetRotation(pRotation);
}

std::vector<RaycastHit> Rigidbody::SweepTestAll(Vector3 pDirection, float pMaxDistance,
                                                QueryTriggerInteraction pTriggers) const
{
    std::vector<RaycastHit> hits;
    if (!mBody) return hits;
    auto& world = PhysicsWorld::Instance();
    world.SyncForQuery();
    std::int32_t mask = 0;
    // Builds the layer mask from the collision matrix: if only layers 0 and 3 collide with this
    // one, the mask is 9. The shift is unsigned so that layer 31 is valid.
    for (int layer = 0; layer < 32; ++layer)
        if (world.LayersCollide(mSyncedLayer, layer)) mask |= static_cast<std::int32_t>(1u << layer);
    for (Collider* c : mColliders)
    {
        const auto* convex = dynamic_cast<const btConvexShape*>(c->mShape.get());
        // Sweep takes only convex shapes, so colliders with other shapes add nothing to the
        // result.
        if (!convex) continue;
        Vector3 p, s;
        Quaternion r;
        c->GetWorldPose(p, r, s);
        // The body's own colliders are skipped, while others already overlapped at the start are
        // reported.
        for (auto& hit : world.Sweep(*convex, ToBt(p, r), pDirection, pMaxDistance, mask, pTriggers, true, this, true))
        {
            // Several of this body's colliders may hit the same target; one entry with the
            // smallest distance is kept, so 2 and 1.5 leave 1.5.
            auto same = std::find_if(hits.begin(), hits.end(),
                                     [&](const RaycastHit& pOld) { return pOld.collider == hit.collider; });
            if (same == hits.end())
                hits.push_back(std::move(hit));
            else if (hit.distance < same->distance)
                *same = std::move(hit);
        }
    }
    // Each sweep is sorted only by itself, and SweepTest relies on the nearest hit being first.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& pA, const RaycastHit& pB) { return pA.distance < pB.distance; });
    return hits;
}

bool Rigidbody::SweepTest(Vector3 pDirection, RaycastHit& pHit, float pMaxDistance,
                          QueryTriggerInteraction pTriggers) const
{
    auto hits = SweepTestAll(pDirection, pMaxDistance, pTriggers);
    // pHit is left untouched when nothing is hit.
    if (hits.empty()) return false;
    pHit = std::move(hits.front());
    return true;
}

// Without a Bullet body the answer is false.
bool Rigidbody::IsSleeping() const { return mBody && !mBody->isActive(); }

void Rigidbody::WakeUp()
{
    if (mBody) mBody->activate(true);
}

void Rigidbody::Sleep()
{
    // Kinematic bodies are left out because they are kept permanently active.
    if (mBody && !mKinematic) mBody->setActivationState(ISLAND_SLEEPING);
}

} // namespace engine
