/*
 * Describes a box by a local centre offset and full edge lengths, from which the centre, bounds
 * and volume queries are answered directly, before any transform scale.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine
{

/// Box collider: size in the transform's local units around a centre offset.
class BoxCollider : public Collider
{
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vector3 center() const { return mCenter; }
    void SetCenter(Vector3 pCenter);
    /// Full edge lengths (default 1, 1, 1).
    Vector3 size() const { return mSize; }
    // Stores absolute values, so a negative length cannot turn the volume or the half extents
    // negative.
    void SetSize(Vector3 pSize);

protected:
    bool RaycastShape(Vector3 pOrigin, Vector3 pDirection, float pMaxDistance, float& pOutDistance,
                      Vector3& pOutNormal, int& pOutTriangle) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 pScale) const override;
    Vector3 localCenter() const override { return mCenter; }
    Bounds localBounds() const override { return Bounds(mCenter, mSize); }
    float localVolume() const override { return mSize.x * mSize.y * mSize.z; }

private:
    Vector3 mCenter{0, 0, 0};
    // Full lengths: the ray test and the Bullet shape halve them after scaling.
    Vector3 mSize{1, 1, 1};
};

} // namespace engine
