/*
 * Keeps a box as a centre and full edge lengths, and tells the base class whenever either changes
 * so that registered collision data is refreshed. Rays are tested analytically in the box's own
 * frame by clipping them against three pairs of faces, while Bullet receives a shape built from
 * scaled half extents.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ShapeMath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine
{

void BoxCollider::SetCenter(Vector3 pCenter)
{
    mCenter = pCenter;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 pSize)
{
    mSize = Vector3(std::fabs(pSize.x), std::fabs(pSize.y), std::fabs(pSize.z));
    ShapeChanged();
}

bool BoxCollider::RaycastShape(Vector3 pOrigin, Vector3 pDirection, float pMaxDistance, float& pOutDistance,
                               Vector3& pOutNormal, int& pOutTriangle) const
{
    Vector3 position, scale;
    Quaternion rotation;
    GetWorldPose(position, rotation, scale);
    const Vector3 half = Vector3::Scale(mSize, scale) * 0.5f;
    const Quaternion inverse = Quaternion::Inverse(rotation);
    // Only position and rotation are undone. Scale is already in half, so distances along d remain
    // world distances.
    const Vector3 o = inverse * (pOrigin - position);
    const Vector3 d = inverse * pDirection;
    // A start inside the box or on its surface counts as no hit.
    if (std::fabs(o.x) <= half.x && std::fabs(o.y) <= half.y && std::fabs(o.z) <= half.z) return false;
    float tMin = -1e30f, tMax = 1e30f;
    int axis = -1;
    for (int i = 0; i < 3; ++i)
    {
        // A ray parallel to this pair of faces either misses outright or is not limited by them;
        // skipping also avoids dividing by nearly zero.
        if (std::fabs(d[i]) < 1e-12f)
        {
            if (std::fabs(o[i]) > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - o[i]) / d[i];
        float t2 = (half[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // The latest entry decides the face hit. With half 0.5, origin x = -3 and direction +x, t1
        // = 2.5 and t2 = 3.5, so the hit is at 2.5 with normal -x.
        if (t1 > tMin)
        {
            tMin = t1;
            axis = i;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    if (axis < 0 || tMin < 0.0f || tMin > pMaxDistance) return false;
    Vector3 n = Vector3::zero();
    n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    pOutDistance = tMin;
    pOutNormal = rotation * n;
    pOutTriangle = -1;
    return true;
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 pScale) const
{
    const Vector3 half = Vector3::Scale(mSize, pScale) * 0.5f;
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    shape->setMargin(shapemath::BoxMargin(half));
    return shape;
}

} // namespace engine
