/*
 * Models a capsule by radius, full height and axis, and derives everything else from these.
 * WorldDims is the one place where scale is applied; the ray test reaches it through
 * GetWorldSegment and the Bullet shape calls it directly, so both agree on the size. Setters
 * normalise their input and then announce the change.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/ShapeMath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine
{

void CapsuleCollider::SetCenter(Vector3 pCenter)
{
    mCenter = pCenter;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float pRadius)
{
    mRadius = std::fabs(pRadius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float pHeight)
{
    mHeight = std::fabs(pHeight);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int pAxis)
{
    // The axis is used as a vector index, so it must stay within 0 to 2; 5 becomes 2.
    mDirection = std::clamp(pAxis, 0, 2);
    ShapeChanged();
}

void CapsuleCollider::WorldDims(Vector3 pScale, float& pRadius, float& pHalfSegment) const
{
    // The two axes across the capsule: direction 1 gives u = 2 and v = 0.
    const int u = (mDirection + 1) % 3, v = (mDirection + 2) % 3;
    // The larger cross scale keeps the section round. Radius 0.5, height 2 along y and scale (1,
    // 2, 3) give radius 1.5, height 4 and half segment 2 - 1.5 = 0.5.
    pRadius = mRadius * std::max(pScale[u], pScale[v]);
    const float height = mHeight * pScale[mDirection];
    // A capsule shorter than its two caps collapses to a sphere with a zero segment.
    pHalfSegment = std::max(0.0f, height * 0.5f - pRadius);
}

void CapsuleCollider::GetWorldSegment(Vector3& pA, Vector3& pB, float& pRadius) const
{
    Vector3 position, scale;
    Quaternion rotation;
    GetWorldPose(position, rotation, scale);
    float half = 0.0f;
    WorldDims(scale, pRadius, half);
    Vector3 axis = Vector3::zero();
    axis[mDirection] = 1.0f;
    const Vector3 worldAxis = rotation * axis;
    pA = position + worldAxis * half;
    pB = position - worldAxis * half;
}

Bounds CapsuleCollider::localBounds() const
{
    Vector3 size = Vector3::one() * (mRadius * 2);
    size[mDirection] = std::max(mHeight, mRadius * 2);
    return Bounds(mCenter, size);
}

float CapsuleCollider::localVolume() const
{
    const float cylinder = std::max(0.0f, mHeight - 2 * mRadius);
    // The two caps together make one sphere, 4.18879 being 4/3 of pi.
    return 3.14159265f * mRadius * mRadius * cylinder + 4.18879f * mRadius * mRadius * mRadius;
}

bool CapsuleCollider::RaycastShape(Vector3 pOrigin, Vector3 pDirection, float pMaxDistance, float& pOutDistance,
                                   Vector3& pOutNormal, int& pOutTriangle) const
{
    Vector3 a, b;
    float r = 0.0f;
    GetWorldSegment(a, b, r);
    pOutTriangle = -1;
    return shapemath::RayCapsule(pOrigin, pDirection, pMaxDistance, a, b, r, pOutDistance, pOutNormal);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 pScale) const
{
    float radius = 0.0f, half = 0.0f;
    WorldDims(pScale, radius, half);
    // Bullet has one class per axis and takes the distance between the cap centres, not the full
    // height.
    if (mDirection == 0) return std::make_unique<btCapsuleShapeX>(radius, half * 2);
    if (mDirection == 2) return std::make_unique<btCapsuleShapeZ>(radius, half * 2);
    return std::make_unique<btCapsuleShape>(radius, half * 2);
}

} // namespace engine
