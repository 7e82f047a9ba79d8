#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

#include <array>

namespace TolvarEngine
{

/// The six outward faces of a decal's cube in a target's local space. A point is outside a face when
/// n.x + d > 0, so a point on a face counts as inside.
class CDecalPlanes
{
public:
    /// Face order: forward, right, left, up, down, back of the decal's own frame.
    std::array<engine::Plane, 6> Planes;

    /// pMidPoint is the hit point relative to the target's position (world axes); the cube is 2 x pSize
    /// along each of its axes, centred on it. The target's scale is not applied.
    CDecalPlanes(engine::Vector3 pMidPoint, engine::Quaternion pRotation, engine::Quaternion pTargetRotation,
                 float pSize);
};

} // namespace TolvarEngine
