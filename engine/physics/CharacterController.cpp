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
constexpr int kSlideIterations = 4;
}

CharacterController::CharacterController(const CharacterController& pOther)
    : Collider(pOther), slopeLimit(pOther.slopeLimit), stepOffset(pOther.stepOffset), skinWidth(pOther.skinWidth),
      minMoveDistance(pOther.minMoveDistance), detectCollisions(pOther.detectCollisions), mCenter(pOther.mCenter),
      mRadius(pOther.mRadius), mHeight(pOther.mHeight)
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

bool CharacterController::RaycastShape(Vector3 pOrigin, Vector3 pDirection, float pMaxDistance, float& pOutDistance,
                                       Vector3& pOutNormal, int& pOutTriangle) const
{
    Vector3 a, b;
    float r = 0.0f;
    WorldCapsule(transform()->TransformPoint(mCenter), a, b, r);
    pOutTriangle = -1;
    return shapemath::RayCapsule(pOrigin, pDirection, pMaxDistance, a, b, r, pOutDistance, pOutNormal);
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(Vector3 pScale) const
{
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
    for (int other = 0; other < 32; ++other)
        if (world.LayersCollide(layer, other)) mask |= static_cast<std::int32_t>(1u << other);
    return mask;
}

CharacterController::Sweep CharacterController::Cast(Vector3 pCenter, Vector3 pDirection, float pDistance) const
{
    Sweep result;
    Vector3 a, b;
    float r = 0.0f;
    WorldCapsule(pCenter, a, b, r);
    btCapsuleShape capsule(r, (a - b).magnitude());
    auto hits = PhysicsWorld::Instance().Sweep(capsule, ToBt(pCenter, Quaternion::identity()), pDirection, pDistance,
                                               CollisionMask(), QueryTriggerInteraction::Ignore, false, nullptr,
                                               false, this);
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
        const auto pushes =
            PhysicsWorld::Instance().Penetrations(capsule, ToBt(pCenter, Quaternion::identity()), CollisionMask(), this);
        if (pushes.empty()) break;
        const auto deepest = std::max_element(pushes.begin(), pushes.end(), [](const Vector3& pX, const Vector3& pY)
                                              { return pX.sqrMagnitude() < pY.sqrMagnitude(); });
        pCenter += *deepest * 1.01f;
    }
    return pCenter;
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
    for (auto& behaviour : self->GetComponents<Behaviour>())
        if (behaviour && !behaviour->destroyRequested()) behaviour->OnControllerColliderHit(hit);
}

CollisionFlags CharacterController::Move(Vector3 pMotion)
{
    const auto& tr = transform();
    const Vector3 start = tr->TransformPoint(mCenter);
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
    const float walkable = std::cos(slopeLimit * Mathf::Deg2Rad);
    Vector3 position = RecoverFromOverlap(start);

    // Upwards part of the move (a jump), blocked by ceilings.
    if (pMotion.y > 0.0f)
    {
        const Sweep up = Cast(position, Vector3::up(), pMotion.y + skin);
        const float moved = up.hit ? std::max(0.0f, up.distance - skin) : pMotion.y;
        position.y += moved;
        if (up.hit)
        {
            flags = flags | CollisionFlags::Above;
            touched.push_back({up, Vector3::up(), pMotion.y});
        }
    }

    // Sideways part: lifted by the step offset, sliding along what it meets, then back down the lift plus the
    // falling part of the move. A lift that ends on ground too steep to stand on (the rim of a high step)
    // is undone and the move is made again at floor level.
    const Vector3 beforeSide = position;
    const auto touchedBeforeSide = touched.size();
    const CollisionFlags flagsBeforeSide = flags;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const bool mayLift = attempt == 0 && stepOffset > 0.0f && pMotion.y <= 0.0f;
        position = beforeSide;
        touched.resize(touchedBeforeSide);
        flags = flagsBeforeSide;
        Vector3 side(pMotion.x, 0.0f, pMotion.z);
        float lifted = 0.0f;
        if (side.sqrMagnitude() > 0.0f)
        {
            if (mayLift)
            {
                const Sweep lift = Cast(position, Vector3::up(), stepOffset + skin);
                lifted = lift.hit ? std::max(0.0f, lift.distance - skin) : stepOffset;
                position.y += lifted;
            }
            for (int i = 0; i < kSlideIterations && side.sqrMagnitude() > 1e-10f; ++i)
            {
                const float length = side.magnitude();
                const Vector3 direction = side / length;
                const Sweep hit = Cast(position, direction, length + skin);
                if (!hit.hit)
                {
                    position += side;
                    break;
                }
                const float moved = std::max(0.0f, hit.distance - skin);
                position += direction * moved;
                touched.push_back({hit, direction, length});
                const Vector3 rest = direction * (length - moved);
                if (hit.normal.y < walkable) flags = flags | CollisionFlags::Sides;
                // The sideways pass stays level: steps are climbed by the lift, slopes by lift and landing.
                const Vector3 normal = Vector3(hit.normal.x, 0.0f, hit.normal.z).normalized();
                if (normal.sqrMagnitude() == 0.0f) break;
                side = Vector3::ProjectOnPlane(rest, normal);
            }
        }
        const float down = lifted + std::max(0.0f, -pMotion.y);
        if (down <= 0.0f) break;
        const Sweep fall = Cast(position, Vector3::down(), down + skin);
        if (!fall.hit)
        {
            position.y -= down;
            break;
        }
        if (lifted > 0.0f && fall.normal.y < walkable && attempt == 0) continue;
        position.y -= std::max(0.0f, fall.distance - skin);
        if (fall.normal.y > 0.0f) flags = flags | CollisionFlags::Below;
        touched.push_back({fall, Vector3::down(), down});
        break;
    }

    tr->SetPosition(tr->position() + (position - start));
    mFlags = flags;
    const float dt = Time::deltaTime();
    mVelocity = dt > 0.0f ? (position - start) / dt : Vector3::zero();
    for (const auto& t : touched) Report(t.sweep, t.direction, t.length);
    return flags;
}

bool CharacterController::SimpleMove(Vector3 pSpeed)
{
    const float dt = Time::deltaTime();
    mFallSpeed = isGrounded() ? 0.0f : mFallSpeed + PhysicsWorld::Instance().gravity.y * dt;
    Move(Vector3(pSpeed.x * dt, mFallSpeed * dt, pSpeed.z * dt));
    return isGrounded();
}

} // namespace engine
