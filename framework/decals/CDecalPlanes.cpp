/*
 * Turns a cube's centre, rotation and half edge into six planes along the target's own axes, so a
 * mesh can be tested without transforming its vertices.
 */
#include "framework/decals/CDecalPlanes.h"

namespace TolvarEngine
{

CDecalPlanes::CDecalPlanes(engine::Vector3 pMidPoint, engine::Quaternion pRotation,
                           engine::Quaternion pTargetRotation, float pSize)
{
    // Undoing the target's rotation is enough, as pMidPoint is already relative to its position.
    const engine::Quaternion toTarget = engine::Quaternion::Inverse(pTargetRotation);
    const engine::Quaternion q = toTarget * pRotation;
    const engine::Vector3 centre = toTarget * pMidPoint;
    static constexpr std::array<engine::Vector3, 6> kDirections = {
        engine::Vector3{0, 0, 1}, engine::Vector3{1, 0, 0},  engine::Vector3{-1, 0, 0},
        engine::Vector3{0, 1, 0}, engine::Vector3{0, -1, 0}, engine::Vector3{0, 0, -1}};
    for (std::size_t k = 0; k < Planes.size(); ++k)
    {
        const engine::Vector3 normal = q * kDirections[k];
        Planes[k] = engine::Plane(normal, centre + normal * pSize);
    }
}

} // namespace TolvarEngine
