/*
 * Connects a component's lifetime to the physics world: enabling registers the collider, disabling
 * or destroying it unregisters it, and shape changes in between trigger a refresh. Subclasses
 * supply the local geometry and the ray test, from which the shared world pose, bounds and
 * single-collider raycast are worked out here.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace engine
{

Collider::Collider() = default;

// Registration, body and Bullet objects are not copied, so the copy starts outside the world.
Collider::Collider(const Collider& pOther) : Behaviour(pOther), mIsTrigger(pOther.mIsTrigger) {}

Collider::~Collider()
{
    // Keeps the world from holding on to a collider that no longer exists.
    if (mRegistered) PhysicsWorld::Instance().Unregister(*this);
}

void Collider::SetIsTrigger(bool pTrigger)
{
    if (mIsTrigger == pTrigger) return;
    mIsTrigger = pTrigger;
    ShapeChanged();
}

Ref<Rigidbody> Collider::attachedRigidbody() const
{
    // While registered, the body assigned by the world is the answer; otherwise the parents are
    // searched.
    if (mRegistered) return mBody ? Ref<Rigidbody>(mBody) : Ref<Rigidbody>();
    return GetComponentInParent<Rigidbody>();
}

void Collider::GetWorldPose(Vector3& pPosition, Quaternion& pRotation, Vector3& pScale) const
{
    const auto& tr = transform();
    pPosition = tr->TransformPoint(localCenter());
    pRotation = tr->rotation();
    const Vector3 s = tr->lossyScale();
    // Mirrored scales are made positive, as shape sizes are multiplied by them.
    pScale = Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}

Bounds Collider::bounds() const
{
    const Bounds local = localBounds();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Bounds world(m.MultiplyPoint3x4(local.center), Vector3::zero());
    // The three bits of i pick the corner: i = 5 takes max x, min y and max z. All eight are
    // needed because rotation can make any of them the outermost.
    for (int i = 0; i < 8; ++i)
    {
        const Vector3 corner(i & 1 ? local.max().x : local.min().x, i & 2 ? local.max().y : local.min().y,
                             i & 4 ? local.max().z : local.min().z);
        world.Encapsulate(m.MultiplyPoint3x4(corner));
    }
    return world;
}

bool Collider::Raycast(const Ray& pRay, RaycastHit& pHit, float pMaxDistance) const
{
    float distance = 0.0f;
    Vector3 normal;
    int triangle = -1;
    const Vector3 dir = pRay.direction.normalized();
    if (dir.sqrMagnitude() == 0.0f) return false;
    // Limits the length to 100000 units, even for an infinite request; pHit is left alone on a
    // miss.
    if (!RaycastShape(pRay.origin, dir, std::min(pMaxDistance, 1e5f), distance, normal, triangle)) return false;
    pHit = RaycastHit();
    pHit.distance = distance;
    pHit.point = pRay.origin + dir * distance;
    pHit.normal = normal;
    pHit.triangleIndex = triangle;
    pHit.collider = Ref<Collider>(const_cast<Collider*>(this));
    pHit.rigidbody = attachedRigidbody();
    return true;
}

void Collider::OnEnable() { PhysicsWorld::Instance().Register(*this); }

void Collider::OnDisable()
{
    PhysicsWorld::Instance().Unregister(*this);
}

void Collider::ShapeChanged()
{
    // Outside the world there is no collision data to rebuild, so the new values are merely
    // stored.
    if (mRegistered) PhysicsWorld::Instance().Refresh(*this);
}

Ref<GameObject> RaycastHit::gameObject() const
{
    return collider ? collider->gameObject() : Ref<GameObject>();
}

Ref<Transform> RaycastHit::transform() const { return collider ? collider->transform() : Ref<Transform>(); }

} // namespace engine
