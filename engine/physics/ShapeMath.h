#pragma once
// Exact ray and segment helpers shared by the primitive colliders.
#include "engine/core/Vector.h"

#include <algorithm>
#include <cmath>

namespace engine::shapemath
{

/// Ray against a sphere from outside it; false when the origin is inside or the sphere is missed or behind.
inline bool RaySphere(Vector3 pOrigin, Vector3 pDir, Vector3 pCenter, float pRadius, float& pT)
{
    const Vector3 oc = pOrigin - pCenter;
    const float c = oc.sqrMagnitude() - pRadius * pRadius;
    if (c <= 0.0f) return false;
    const float b = Vector3::Dot(oc, pDir);
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f) return false;
    pT = t;
    return true;
}

/// Point of the segment pA-pB nearest to pP.
inline Vector3 ClosestOnSegment(Vector3 pA, Vector3 pB, Vector3 pP)
{
    const Vector3 ab = pB - pA;
    const float len2 = ab.sqrMagnitude();
    if (len2 <= 0.0f) return pA;
    const float t = std::clamp(Vector3::Dot(pP - pA, ab) / len2, 0.0f, 1.0f);
    return pA + ab * t;
}

/// Ray (unit direction) against the capsule around segment pA-pB from outside it; false when the origin is
/// inside, or nothing is hit within pMaxDistance.
inline bool RayCapsule(Vector3 pOrigin, Vector3 pDirection, float pMaxDistance, Vector3 pA, Vector3 pB, float pR,
                       float& pOutDistance, Vector3& pOutNormal)
{
    if ((pOrigin - ClosestOnSegment(pA, pB, pOrigin)).sqrMagnitude() <= pR * pR) return false;
    float best = 1e30f;
    // Cylinder side: points whose distance to the axis line is r, within the segment.
    const Vector3 ba = pB - pA;
    const Vector3 oa = pOrigin - pA;
    const float baba = Vector3::Dot(ba, ba);
    const float bard = Vector3::Dot(ba, pDirection);
    const float baoa = Vector3::Dot(ba, oa);
    const float rdoa = Vector3::Dot(pDirection, oa);
    const float oaoa = Vector3::Dot(oa, oa);
    const float qa = baba - bard * bard;
    if (baba > 0.0f && qa > 1e-9f)
    {
        const float qb = baba * rdoa - baoa * bard;
        const float qc = baba * oaoa - baoa * baoa - pR * pR * baba;
        const float h = qb * qb - qa * qc;
        if (h >= 0.0f)
        {
            const float t = (-qb - std::sqrt(h)) / qa;
            const float y = baoa + t * bard;
            if (t >= 0.0f && y > 0.0f && y < baba) best = t;
        }
    }
    float t = 0.0f;
    if (RaySphere(pOrigin, pDirection, pA, pR, t)) best = std::min(best, t);
    if (RaySphere(pOrigin, pDirection, pB, pR, t)) best = std::min(best, t);
    if (best > pMaxDistance) return false;
    const Vector3 point = pOrigin + pDirection * best;
    pOutDistance = best;
    pOutNormal = (point - ClosestOnSegment(pA, pB, point)).normalized();
    return true;
}

/// Collision margin for a box: Bullet rounds corners by it, so thin boxes get a thin one.
inline float BoxMargin(Vector3 pHalfExtents)
{
    const float smallest = std::min({pHalfExtents.x, pHalfExtents.y, pHalfExtents.z});
    return std::clamp(smallest * 0.2f, 0.0001f, 0.04f);
}

} // namespace engine::shapemath
