#pragma once

#include "engine/core/Vector.h"
#include "engine/physics/PhysicsTypes.h"

namespace TolvarEngine
{

/// Orders ray-cast hits by the squared distance from a reference point to each hit collider's object
/// (not the hit point).
class ObjectDistanceComparer
{
public:
    explicit ObjectDistanceComparer(engine::Vector3 pReference) : referenceTransform(pReference) {}

    /// 1 when pX is farther, -1 when nearer, 0 when equal.
    int Compare(const engine::RaycastHit& pX, const engine::RaycastHit& pY) const;
    /// Strict ordering for std::sort: nearer first.
    bool operator()(const engine::RaycastHit& pX, const engine::RaycastHit& pY) const
    {
        return Compare(pX, pY) < 0;
    }

private:
    engine::Vector3 referenceTransform;
};

} // namespace TolvarEngine
