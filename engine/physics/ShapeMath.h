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

/// Collision margin for a box: Bullet rounds corners by it, so thin boxes get a thin one.
inline float BoxMargin(Vector3 pHalfExtents)
{
    const float smallest = std::min({pHalfExtents.x, pHalfExtents.y, pHalfExtents.z});
    return std::clamp(smallest * 0.2f, 0.0001f, 0.04f);
}

} // namespace engine::shapemath
