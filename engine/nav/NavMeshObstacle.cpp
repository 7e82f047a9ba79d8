/*
 * Turns each enabled obstacle into a box in the Detour tile cache and replaces that box when the
 * object changes. Setters only mark the obstacle dirty; NavObstacleRefresh compares the current
 * pose with the carved one, removes the old box and adds a new one. mRef and mDirty carry the
 * state between calls, so a refused request is retried at the next refresh.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/Mathf.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Transform.h"

#include <DetourTileCache.h>

#include <algorithm>
#include <cmath>

namespace engine
{

NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& pOther)
    : Behaviour(pOther), mCenter(pOther.mCenter), mSize(pOther.mSize), mMoveThreshold(pOther.mMoveThreshold)
{
}

NavMeshObstacle::~NavMeshObstacle()
{
    auto& list = NavWorld::Get().obstacles;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void NavMeshObstacle::SetCenter(Vector3 pCenter)
{
    mCenter = pCenter;
    mDirty = true;
}

void NavMeshObstacle::SetSize(Vector3 pSize)
{
    mSize = pSize;
    mDirty = true;
}

void NavMeshObstacle::OnEnable()
{
    auto& list = NavWorld::Get().obstacles;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    mDirty = true;
    NavObstacleRefresh(*this);
}

void NavMeshObstacle::OnDisable()
{
    Uncarve();
    mDirty = false;
    auto& list = NavWorld::Get().obstacles;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void NavMeshObstacle::Carve()
{
    NavWorld& world = NavWorld::Get();
    if (!world.built()) return;
    const Transform& t = *transform();
    const Vector3 centre = t.TransformPoint(mCenter);
    const Vector3 scale(t.TransformVector({1, 0, 0}).magnitude(), t.TransformVector({0, 1, 0}).magnitude(),
                        t.TransformVector({0, 0, 1}).magnitude());
    // Widened by the agent radius, as the bake erodes the walkable area around walls.
    const float radius = world.settings.agentRadius;
    // Size 1 at scale 2 with agent radius 0.5 gives a half width of 1.5; the height gets no
    // widening. The absolute value keeps a negative size usable.
    const float half[3] = {std::abs(mSize.x * scale.x) * 0.5f + radius, std::abs(mSize.y * scale.y) * 0.5f,
                           std::abs(mSize.z * scale.z) * 0.5f + radius};
    const float yaw = t.eulerAngles().y;
    const float at[3] = {centre.x, centre.y, centre.z};
    dtObstacleRef ref = 0;
    // A full request queue refuses the box; it stays dirty and is tried again next step.
    if (dtStatusFailed(world.tileCache->addBoxObstacle(at, half, yaw * Mathf::Deg2Rad, &ref))) return;
    mRef = ref;
    mCarvedCenter = centre;
    mCarvedYaw = yaw;
    mDirty = false;
}

void NavMeshObstacle::Uncarve()
{
    NavWorld& world = NavWorld::Get();
    if (mRef == 0 || !world.built()) return;
    if (dtStatusSucceed(world.tileCache->removeObstacle(mRef))) mRef = 0;
}

// The reference belongs to the tile cache that is going away, so it is dropped without a removal
// request. Dirty makes the obstacle count as pending until it is carved again.
void NavObstacleDetach(NavMeshObstacle& pObstacle)
{
    pObstacle.mRef = 0;
    pObstacle.mDirty = true;
}

void NavObstacleRefresh(NavMeshObstacle& pObstacle)
{
    if (!NavWorld::Get().built()) return;
    if (pObstacle.mRef != 0 && !pObstacle.mDirty)
    {
        const Transform& t = *pObstacle.transform();
        const float moved = Vector3::Distance(t.TransformPoint(pObstacle.mCenter), pObstacle.mCarvedCenter);
        const float turned = std::abs(Mathf::DeltaAngle(t.eulerAngles().y, pObstacle.mCarvedYaw));
        // DeltaAngle wraps, so a turn from 359.5 to 0.2 degrees counts as 0.7 and keeps the hole.
        if (moved <= pObstacle.mMoveThreshold && turned <= 1.0f) return;
        pObstacle.mDirty = true;
    }
    if (pObstacle.mRef != 0) pObstacle.Uncarve();
    // Tested again because a refused removal leaves mRef set; carving then would overwrite the
    // reference to the old box.
    if (pObstacle.mRef == 0) pObstacle.Carve();
}

bool NavObstaclesPending()
{
    for (const NavMeshObstacle* obstacle : NavWorld::Get().obstacles)
        if (obstacle->mDirty) return true;
    return false;
}

} // namespace engine
