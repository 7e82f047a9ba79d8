#pragma once

#include "engine/physics/Collider.h"

namespace engine
{

/// Capsule collider: a cylinder with half-sphere caps along one local axis.
class CapsuleCollider : public Collider
{
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    Vector3 center() const { return mCenter; }
    void SetCenter(Vector3 pCenter);
    /// Cap radius (default 0.5).
    float radius() const { return mRadius; }
    void SetRadius(float pRadius);
    /// Full height including both caps (default 2); never less than twice the radius in effect.
    float height() const { return mHeight; }
    void SetHeight(float pHeight);
    /// Axis of the capsule: 0 = x, 1 = y (default), 2 = z.
    int direction() const { return mDirection; }
    void SetDirection(int pAxis);

    /// World centres of the two caps and the world radius.
    void GetWorldSegment(Vector3& pA, Vector3& pB, float& pRadius) const;

protected:
    bool RaycastShape(Vector3 pOrigin, Vector3 pDirection, float pMaxDistance, float& pOutDistance,
                      Vector3& pOutNormal, int& pOutTriangle) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 pScale) const override;
    Vector3 localCenter() const override { return mCenter; }
    Bounds localBounds() const override;
    float localVolume() const override;

private:
    void WorldDims(Vector3 pScale, float& pRadius, float& pHalfSegment) const;

    Vector3 mCenter{0, 0, 0};
    float mRadius = 0.5f;
    float mHeight = 2.0f;
    int mDirection = 1;
};

} // namespace engine
