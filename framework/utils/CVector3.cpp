/*
 * Implements component-wise rounding and the distance and angle measurements, in full 3D or on the
 * x-z plane. The functions are stateless and take their vectors by value.
 */
#include "framework/utils/CVector3.h"

#include "engine/core/Mathf.h"

#include <cmath>

namespace TolvarEngine
{

engine::Vector3 CVector3::Ceil(engine::Vector3 pValue)
{
    // Rounds toward positive infinity, so -1.5 becomes -1, while Floor turns it into -2.
    return {std::ceil(pValue.x), std::ceil(pValue.y), std::ceil(pValue.z)};
}

engine::Vector3 CVector3::Floor(engine::Vector3 pValue)
{
    return {std::floor(pValue.x), std::floor(pValue.y), std::floor(pValue.z)};
}

engine::Vector3 CVector3::Round(engine::Vector3 pValue)
{
    return {engine::Mathf::Round(pValue.x), engine::Mathf::Round(pValue.y), engine::Mathf::Round(pValue.z)};
}

float CVector3::Distance3D(engine::Vector3 pA, engine::Vector3 pB)
{
    return engine::Vector3::Distance(pA, pB);
}

float CVector3::Distance2D(engine::Vector3 pA, engine::Vector3 pB)
{
    const float dx = pA.x - pB.x;
    const float dz = pA.z - pB.z;
    return std::sqrt(dx * dx + dz * dz);
}

float CVector3::Angle3D(engine::Vector3 pA, engine::Vector3 pB)
{
    const float lengths = pA.magnitude() * pB.magnitude();
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can lift the quotient of parallel vectors slightly above 1, and acos would then
    // return NaN.
    const float cosine = engine::Mathf::Clamp(engine::Vector3::Dot(pA, pB) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 57.29578f;
}

float CVector3::Angle2D(engine::Vector3 pA, engine::Vector3 pB)
{
    // atan2 needs no normalising or clamping. For (1, 0, 0) and (0, 0, 1) cross is 1 and dot is 0,
    // giving 90; fabs drops the turning direction.
    const double cross = static_cast<double>(pA.x) * pB.z - static_cast<double>(pA.z) * pB.x;
    const double dot = static_cast<double>(pA.x) * pB.x + static_cast<double>(pA.z) * pB.z;
    return static_cast<float>(std::fabs(std::atan2(cross, dot) * 57.29577951308232));
}

} // namespace TolvarEngine
