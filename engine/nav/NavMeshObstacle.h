#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace engine
{

/// A box that carves a hole in the nav mesh while enabled (widened by the agent radius, as walls are); it follows its object when that moves or turns
/// about the vertical axis further than the move threshold.
class NavMeshObstacle : public Behaviour
{
public:
    NavMeshObstacle() = default;
    NavMeshObstacle(const NavMeshObstacle& pOther);
    ~NavMeshObstacle() override;

    /// Box centre in the object's local space.
    Vector3 center() const { return mCenter; }
    void SetCenter(Vector3 pCenter);
    /// Box size in the object's local units (default 1, 1, 1).
    Vector3 size() const { return mSize; }
    void SetSize(Vector3 pSize);
    /// How far the object moves before the hole follows (default 0.1).
    float carvingMoveThreshold() const { return mMoveThreshold; }
    void SetCarvingMoveThreshold(float pDistance) { mMoveThreshold = pDistance; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void NavObstacleDetach(NavMeshObstacle&);
    friend void NavObstacleRefresh(NavMeshObstacle&);
    friend bool NavObstaclesPending();

    void Carve();
    void Uncarve();

    std::uint32_t mRef = 0;  // tile-cache obstacle, 0 when not carving
    bool mDirty = false;     // shape or place changed: carve again
    Vector3 mCarvedCenter;
    float mCarvedYaw = 0.0f;
    Vector3 mCenter;
    Vector3 mSize{1, 1, 1};
    float mMoveThreshold = 0.1f;
};

} // namespace engine
