/*
 * Moves an upright capsule by sweeping it through the physics world instead of simulating it. Move
 * first frees the capsule from overlaps, then handles the upward, sideways and downward parts in
 * turn on a local position, and writes the transform once at the end. Contacts are collected on
 * the way and reported to scripts only after the new position, flags and velocity are stored.
 * SimpleMove adds gravity on top, relying on the flags that the previous Move left behind.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeMath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
// Bounds the work per pass when the capsule keeps being turned from one wall to the next, as in a
// tight corner.
constexpr int kSlideIterations = 4;
}

// Copies the settings but not the motion state: flags, velocity and fall speed start fresh in the
// copy.
CharacterController::CharacterController(const CharacterController& pOther)
    : Collider(pOther), slopeLimit(pOther.slopeLimit), stepOffset(pOther.stepOffset),
      skinWidth(pOther.skinWidth), minMoveDistance(pOther.minMoveDistance),
      detectCollisions(pOther.detectCollisions), mCenter(pOther.mCenter), mRadius(pOther.mRadius),
      mHeight(pOther.mHeight)
{
}

void CharacterController::SetCenter(Vector3 pCenter)
{
    mCenter = pCenter;
    ShapeChanged();
}

void CharacterController::SetRadius(float pRadius)
{
    mRadius = std::fabs(pRadius);
    ShapeChanged();
}

void CharacterController::SetHeight(float pHeight)
{
    mHeight = std::fabs(pHeight);
    ShapeChanged();
}

void CharacterController::WorldCapsule(Vector3 pCenter, Vector3& pA, Vector3& pB, float& pRadius) const
{
    const Vector3 s = transform()->lossyScale();
    // The larger horizontal scale keeps the capsule round. At unit scale, radius 0.5 and height 2
    // give half = 1 - 0.5 = 0.5, so the cap centres lie 0.5 above and below the centre.
    pRadius = mRadius * std::max(std::fabs(s.x), std::fabs(s.z));
    const float half = std::max(0.0f, mHeight * std::fabs(s.y) * 0.5f - pRadius);
    // The capsule always stands upright, whatever the object's rotation.
    pA = pCenter + Vector3(0, half, 0);
    pB = pCenter - Vector3(0, half, 0);
}

Bounds CharacterController::localBounds() const
{
    return Bounds(mCenter, Vector3(mRadius * 2, std::max(mHeight, mRadius * 2), mRadius * 2));
}

float CharacterController::localVolume() const
{
    const float cylinder = std::max(0.0f, mHeight - 2 * mRadius);
    return 3.14159265f * mRadius * mRadius * cylinder + 4.18879f * mRadius * mRadius * mRadius;
}

bool CharacterController::RaycastShape(Vector3 pOrigin, Vector3 pDirection, float pMaxDistance,
                                       float& pOutDistance, Vector3& pOutNormal, int& pOutTriangle) const
{
    Vector3 a, b;
    float r = 0.0f;
    WorldCapsule(transform()->TransformPoint(mCenter), a, b, r);
    pOutTriangle = -1;
    return shapemath::RayCapsule(pOrigin, pDirection, pMaxDistance, a, b, r, pOutDistance, pOutNormal);
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(Vector3 pScale) const
{
    // Without a shape there is nothing for others to collide with. Move still works, because its
    // sweeps build their own capsule.
    if (!detectCollisions) return nullptr;
    const float radius = mRadius * std::max(pScale.x, pScale.z);
    const float half = std::max(0.0f, mHeight * pScale.y * 0.5f - radius);
    return std::make_unique<btCapsuleShape>(radius, half * 2);
}

std::int32_t CharacterController::CollisionMask() const
{
    const auto& world = PhysicsWorld::Instance();
    const int layer = gameObject()->layer();
    std::int32_t mask = 0;
    // Bit n stands for layer n; shifting an unsigned one keeps layer 31 clear of signed overflow.
    for (int other = 0; other < 32; ++other)
        if (world.LayersCollide(layer, other)) mask |= static_cast<std::int32_t>(1u << other);
    return mask;
}

// Takes the centre as a parameter instead of reading the transform, so Move can probe positions it
// has not committed yet. When nothing is hit, the result keeps hit = false and a null collider.
CharacterController::Sweep CharacterController::Cast(Vector3 pCenter, Vector3 pDirection,
                                                     float pDistance) const
{
    Sweep result;
    Vector3 a, b;
    float r = 0.0f;
    WorldCapsule(pCenter, a, b, r);
    btCapsuleShape capsule(r, (a - b).magnitude());
    auto hits = PhysicsWorld::Instance().Sweep(capsule, ToBt(pCenter, Quaternion::identity()), pDirection,
                                               pDistance, CollisionMask(), QueryTriggerInteraction::Ignore,
                                               false, nullptr, false, this);
    if (hits.empty()) return result;
    result.hit = true;
    result.distance = hits[0].distance;
    result.point = hits[0].point;
    result.normal = hits[0].normal;
    result.collider = hits[0].collider;
    return result;
}

Vector3 CharacterController::RecoverFromOverlap(Vector3 pCenter) const
{
    Vector3 a, b;
    float r = 0.0f;
    WorldCapsule(pCenter, a, b, r);
    btCapsuleShape capsule(r, (a - b).magnitude());
    // A few rounds: each pushes out of the deepest contact found.
    for (int round = 0; round < 3; ++round)
    {
        // Queried again each round from the shifted centre, since leaving one surface can press
        // the capsule into another.
        const auto pushes = PhysicsWorld::Instance().Penetrations(
            capsule, ToBt(pCenter, Quaternion::identity()), CollisionMask(), this);
        if (pushes.empty()) break;
        const auto deepest = std::max_element(pushes.begin(), pushes.end(),
                                              [](const Vector3& pX, const Vector3& pY)
                                              { return pX.sqrMagnitude() < pY.sqrMagnitude(); });
        // Out by the depth and the skin, so the next sweep starts clear instead of touching.
        const float depth = deepest->magnitude();
        // Also guards the division by depth below.
        if (depth <= 0.0f) break;
        // Stretches the push by the skin: depth 0.2 and skin 0.08 give a factor of 1.4, a move of
        // 0.28.
        pCenter += *deepest * ((depth + std::max(skinWidth, 0.001f)) / depth);
    }
    return pCenter;
}

float CharacterController::SurfaceUp(const Sweep& pSweep, Vector3 pCenter) const
{
    // An almost flat contact needs no closer look, which saves the ray.
    if (pSweep.normal.y >= 0.999f) return pSweep.normal.y;
    // Just past the contact, away from the capsule's axis, from a little above it.
    Vector3 out(pSweep.point.x - pCenter.x, 0.0f, pSweep.point.z - pCenter.z);
    // A contact straight below the axis has no outward direction, so the ray then goes down at the
    // contact itself.
    out = out.sqrMagnitude() > 1e-10f ? out.normalized() : Vector3::zero();
    // Starting 0.05 above the contact, the 0.1 long ray ends 0.05 below it.
    const Vector3 origin = pSweep.point + out * 0.01f + Vector3(0, 0.05f, 0);
    const auto hits = PhysicsWorld::Instance().Ray(origin, Vector3::down(), 0.1f, CollisionMask(),
                                                   QueryTriggerInteraction::Ignore, true);
    // The ray may meet this controller's own capsule, which is skipped. If nothing else is found,
    // the sweep's normal has to do.
    for (const auto& hit : hits)
        if (hit.collider.Get() != this) return hit.normal.y;
    return pSweep.normal.y;
}

void CharacterController::Report(const Sweep& pSweep, Vector3 pDirection, float pLength)
{
    ControllerColliderHit hit;
    hit.controller = Ref<CharacterController>(this);
    hit.collider = pSweep.collider;
    hit.rigidbody = pSweep.collider ? pSweep.collider->attachedRigidbody() : Ref<Rigidbody>();
    hit.gameObject = pSweep.collider ? pSweep.collider->gameObject() : Ref<GameObject>();
    hit.transform = pSweep.collider ? pSweep.collider->transform() : Ref<Transform>();
    hit.point = pSweep.point;
    hit.normal = pSweep.normal;
    hit.moveDirection = pDirection;
    hit.moveLength = pLength;
    const Ref<GameObject> self = gameObject();
    // Checked just before each call, because an earlier callback may have asked for a later
    // component's destruction.
    for (auto& behaviour : self->GetComponents<Behaviour>())
        if (behaviour && !behaviour->destroyRequested()) behaviour->OnControllerColliderHit(hit);
}

// Works on the capsule's centre in world space throughout; the transform stays untouched until all
// parts of the move are resolved.
CollisionFlags CharacterController::Move(Vector3 pMotion)
{
    const auto& tr = transform();
    const Vector3 start = tr->TransformPoint(mCenter);
    // A skipped move zeroes the velocity but keeps the last flags, so a controller standing still
    // stays grounded.
    if (pMotion.sqrMagnitude() < minMoveDistance * minMoveDistance)
    {
        mVelocity = Vector3::zero();
        return mFlags;
    }
    struct Pending
    {
        Sweep sweep;
        Vector3 direction;
        float length;
    };
    std::vector<Pending> touched;
    CollisionFlags flags = CollisionFlags::None;
    const float skin = std::max(skinWidth, 0.001f);
    // A slope exactly at the limit is walkable, whatever rounding its normal got.
    const float walkable = std::cos(slopeLimit * Mathf::Deg2Rad) - 1e-4f;
    // Any push out of an overlap counts as part of the move, so it also shows up in the velocity.
    Vector3 position = RecoverFromOverlap(start);

    // Upwards part of the move (a jump), blocked by ceilings.
    if (pMotion.y > 0.0f)
    {
        // Sweeps look one skin further than the move and then stop one skin short: a hit at 0.5
        // with skin 0.08 allows 0.42.
        const Sweep up = Cast(position, Vector3::up(), pMotion.y + skin);
        const float moved = up.hit ? std::max(0.0f, up.distance - skin) : pMotion.y;
        position.y += moved;
        if (up.hit)
        {
            flags = flags | CollisionFlags::Above;
            touched.push_back({up, Vector3::up(), pMotion.y});
        }
    }

    // Sideways part, tried lifted by the step offset first: sliding along what it meets, then back down the
    // lift plus the falling part of the move. The level pass is tried as well when the lifted one lands on
    // ground too steep to stand on (a slope past the limit) or got less far (a lintel the lift ran into).
    struct Pass
    {
        Vector3 position;
        std::vector<Pending> touched;
        CollisionFlags flags = CollisionFlags::None;
        float progress = 0.0f;
        bool blocked = false;
        bool steepLanding = false;
    };
    // Both sideways passes start here, so trying the second one carries nothing over from the
    // first.
    const Vector3 beforeSide = position;
    Vector3 capA, capB;
    float capRadius = 0.0f;
    WorldCapsule(beforeSide, capA, capB, capRadius);
    // Lowest point of the capsule before the sideways move, the reference for how high a step may
    // be.
    const float feet = capB.y - capRadius;
    auto sidePass = [&](bool pLift)
    {
        // Inherits the flags of the upward part, because the chosen pass's flags later replace
        // them.
        Pass pass{beforeSide, {}, flags};
        Vector3 side(pMotion.x, 0.0f, pMotion.z);
        float lifted = 0.0f;
        if (side.sqrMagnitude() > 0.0f)
        {
            if (pLift)
            {
                const Sweep lift = Cast(pass.position, Vector3::up(), stepOffset + skin);
                // A low ceiling shortens the lift; the amount really lifted is remembered so that
                // it can be taken back below.
                lifted = lift.hit ? std::max(0.0f, lift.distance - skin) : stepOffset;
                pass.position.y += lifted;
            }
            for (int i = 0; i < kSlideIterations && side.sqrMagnitude() > 1e-10f; ++i)
            {
                const float length = side.magnitude();
                const Vector3 direction = side / length;
                const Sweep hit = Cast(pass.position, direction, length + skin);
                if (!hit.hit)
                {
                    pass.position += side;
                    break;
                }
                pass.blocked = true;
                const float moved = std::max(0.0f, hit.distance - skin);
                pass.position += direction * moved;
                pass.touched.push_back({hit, direction, length});
                const Vector3 rest = direction * (length - moved);
                // A walkable slope stops the sweep too but does not count as touching the sides.
                if (hit.normal.y < walkable) pass.flags = pass.flags | CollisionFlags::Sides;
                // The sideways pass stays level: steps are climbed by the lift, slopes by lift and landing.
                const Vector3 normal = Vector3(hit.normal.x, 0.0f, hit.normal.z).normalized();
                // A purely vertical normal gives no wall to slide along.
                if (normal.sqrMagnitude() == 0.0f) break;
                // Keeps only the part along the wall: a rest of (3, 0, 4) against normal (-1, 0,
                // 0) leaves (0, 0, 4) for the next round.
                side = Vector3::ProjectOnPlane(rest, normal);
            }
        }
        const Vector3 along = pass.position - beforeSide;
        pass.progress = Vector3(along.x, 0.0f, along.z).magnitude();
        // A lift of 0.3 and a motion of y = -0.1 make a descent of 0.4.
        const float down = lifted + std::max(0.0f, -pMotion.y);
        if (down <= 0.0f) return pass;
        const Sweep fall = Cast(pass.position, Vector3::down(), down + skin);
        if (!fall.hit)
        {
            pass.position.y -= down;
            return pass;
        }
        // The capsule's round bottom meets a step's edge with a slanted normal; what counts is the surface
        // it stands on there, read by a ray just past the edge.
        // Nor is anything higher above the feet than the step offset a step, however flat its top.
        if (lifted > 0.0f &&
            (SurfaceUp(fall, pass.position) < walkable || fall.point.y > feet + stepOffset + skin))
            pass.steepLanding = true;
        pass.position.y -= std::max(0.0f, fall.distance - skin);
        // Any contact facing upwards counts as ground here, even one steeper than the slope limit.
        if (fall.normal.y > 0.0f) pass.flags = pass.flags | CollisionFlags::Below;
        pass.touched.push_back({fall, Vector3::down(), down});
        return pass;
    };
    // Rising moves are never lifted, so a jump does not gain the step offset as well.
    const bool mayLift = stepOffset > 0.0f && pMotion.y <= 0.0f && (pMotion.x != 0.0f || pMotion.z != 0.0f);
    Pass chosen = sidePass(mayLift);
    if (mayLift && (chosen.steepLanding || chosen.blocked))
    {
        Pass level = sidePass(false);
        // The small margin keeps the lifted result when both passes get equally far.
        if (chosen.steepLanding || level.progress > chosen.progress + 1e-4f) chosen = std::move(level);
    }
    position = chosen.position;
    flags = chosen.flags;
    for (auto& t : chosen.touched)
        touched.push_back(std::move(t));

    // Applied as a difference because position follows the capsule's centre, which may be offset
    // from the transform.
    tr->SetPosition(tr->position() + (position - start));
    mFlags = flags;
    const float dt = Time::deltaTime();
    mVelocity = dt > 0.0f ? (position - start) / dt : Vector3::zero();
    // Comes last so that callbacks reading isGrounded or velocity see the results of this move.
    for (const auto& t : touched)
        Report(t.sweep, t.direction, t.length);
    return flags;
}

bool CharacterController::SimpleMove(Vector3 pSpeed)
{
    const float dt = Time::deltaTime();
    // Fall speed builds up frame by frame while airborne and restarts at zero on the ground. With
    // gravity -10 and a frame of 0.02, the first airborne frame gives speed -0.2 and a drop of
    // 0.004.
    mFallSpeed = isGrounded() ? 0.0f : mFallSpeed + PhysicsWorld::Instance().gravity.y * dt;
    Move(Vector3(pSpeed.x * dt, mFallSpeed * dt, pSpeed.z * dt));
    return isGrounded();
}

} // namespace engine
