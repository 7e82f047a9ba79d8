/*
 * Compares two ray-cast hits by how far their objects lie from a fixed point, using squared
 * lengths, which sort the same as distances without a square root.
 */
#include "framework/utils/ObjectDistanceComparer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace TolvarEngine
{

int ObjectDistanceComparer::Compare(const engine::RaycastHit& pX, const engine::RaycastHit& pY) const
{
    const float dx = (pX.transform()->position() - referenceTransform).sqrMagnitude();
    const float dy = (pY.transform()->position() - referenceTransform).sqrMagnitude();
    if (dx > dy) return 1;
    if (dx < dy) return -1;
    return 0;
}

} // namespace TolvarEngine
