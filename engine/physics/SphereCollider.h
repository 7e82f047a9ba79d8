/*
 * Describes a sphere by a local centre and radius, from which the overrides derive the shape,
 * bounds, volume and ray test. Both setters also call ShapeChanged, so code that writes the fields
 * directly has to do the same.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine
{

/// Sphere collider; the radius grows with the largest axis of the world scale.
class SphereCollider : public Collider
{
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    Vector3 center() const { return mCenter; }
    void SetCenter(Vector3 pCenter);
    /// Radius in local units (default 0.5).
    float radius() const { return mRadius; }
    void SetRadius(float pRadius);

protected:
    bool RaycastShape(Vector3 pOrigin, Vector3 pDirection, float pMaxDistance, float& pOutDistance,
                      Vector3& pOutNormal, int& pOutTriangle) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 pScale) const override;
    Vector3 localCenter() const override { return mCenter; }
    // The second argument is the diameter on each axis: radius 0.5 gives (1, 1, 1).
    Bounds localBounds() const override { return Bounds(mCenter, Vector3::one() * (mRadius * 2)); }
    // Unscaled volume, growing with the cube of the radius: 0.5 gives about 0.52.
    float localVolume() const override { return 4.18879f * mRadius * mRadius * mRadius; }

private:
    float WorldRadius() const;

    Vector3 mCenter{0, 0, 0};
    float mRadius = 0.5f;
};

} // namespace engine
