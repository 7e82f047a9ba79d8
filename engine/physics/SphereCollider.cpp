/*
 * Keeps a sphere's centre and radius in local units, turning them into a world-space sphere for
 * analytic ray tests and into a Bullet sphere for the collision shape.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/ShapeMath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine
{

void SphereCollider::SetCenter(Vector3 pCenter)
{
    mCenter = pCenter;
    ShapeChanged();
}

void SphereCollider::SetRadius(float pRadius)
{
    mRadius = std::fabs(pRadius);
    ShapeChanged();
}

float SphereCollider::WorldRadius() const
{
    const Vector3 s = transform()->lossyScale();
    // Absolute values let a mirrored axis count by its size: radius 0.5 under scale (1, -3, 2)
    // gives 1.5.
    return mRadius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

bool SphereCollider::RaycastShape(Vector3 pOrigin, Vector3 pDirection, float pMaxDistance, float& pOutDistance,
                                  Vector3& pOutNormal, int& pOutTriangle) const
{
    const Vector3 center = transform()->TransformPoint(mCenter);
    const float radius = WorldRadius();
    float t = 0.0f;
    // RaySphere relies on a unit pDirection, which makes t a distance. A ray starting inside the
    // sphere counts as a miss, and a miss leaves the outputs untouched.
    if (!shapemath::RaySphere(pOrigin, pDirection, center, radius, t) || t > pMaxDistance) return false;
    pOutDistance = t;
    pOutNormal = (pOrigin + pDirection * t - center).normalized();
    pOutTriangle = -1;
    return true;
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 pScale) const
{
    return std::make_unique<btSphereShape>(mRadius * std::max({pScale.x, pScale.y, pScale.z}));
}

} // namespace engine
