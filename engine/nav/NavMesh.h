#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <vector>

namespace engine
{

/// Where a query met the nav mesh.
struct NavMeshHit
{
    Vector3 position;
    Vector3 normal;
    float distance = 0.0f;
    /// Area mask of the polygon that was met (one bit).
    int mask = 0;
    bool hit = false;
};

enum class NavMeshPathStatus
{
    PathComplete, // reaches the target
    PathPartial,  // ends at the reachable point nearest to the target
    PathInvalid,  // no path
};

/// A path as a list of corners from the start to the end.
class NavMeshPath
{
public:
    const std::vector<Vector3>& corners() const { return mCorners; }
    NavMeshPathStatus status() const { return mStatus; }
    void ClearCorners()
    {
        mCorners.clear();
        mStatus = NavMeshPathStatus::PathInvalid;
    }

private:
    friend class NavMesh;
    std::vector<Vector3> mCorners;
    NavMeshPathStatus mStatus = NavMeshPathStatus::PathInvalid;
};

/// How the walkable surface is baked from the colliders: the agent every polygon must fit, and the voxel grid.
struct NavMeshBuildSettings
{
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    /// Highest step the agent walks up.
    float agentClimb = 0.4f;
    /// Steepest walkable slope in degrees.
    float agentSlope = 45.0f;
    /// Horizontal voxel size; 0 takes a third of the agent radius.
    float voxelSize = 0.0f;
    /// Tile edge in voxels; obstacles rebuild only the tiles they touch.
    int tileSize = 64;
    int maxObstacles = 256;
    int maxAgents = 512;
    /// Layers whose colliders are baked.
    std::int32_t layerMask = -1;
};

/// The scene's navigation mesh, baked at run time from the static colliders (colliders without a body, not
/// triggers, and not on objects that carry a NavMeshObstacle). Tiles are kept in a cache so that obstacles
/// carve and uncarve them while the game runs; agents move on it through the crowd each frame.
/// Areas 0..15; area 0 is "Walkable", the only area the bake produces. Area masks hold one bit per area.
class NavMesh
{
public:
    static constexpr int kAllAreas = -1;
    static constexpr int kWalkableArea = 0;

    /// Bakes the mesh from the colliders of loaded scenes, replacing any earlier one; enabled agents are placed
    /// on it again and enabled obstacles carve it. False (with a log line) when nothing walkable was found.
    static bool Build(const NavMeshBuildSettings& pSettings = {});
    static bool isBuilt();
    static const NavMeshBuildSettings& settings();
    /// Drops the mesh; agents stay registered and come back at the next Build.
    static void Clear();

    /// Nearest point on the mesh (areas in pAreaMask) within pMaxDistance of pSource.
    static bool SamplePosition(Vector3 pSource, NavMeshHit& pHit, float pMaxDistance, int pAreaMask);
    /// Path between two points (each snapped onto the mesh within a small reach). A target that cannot be
    /// reached gives a partial path to the nearest reachable point; false only when there is no path at all.
    static bool CalculatePath(Vector3 pSource, Vector3 pTarget, int pAreaMask, NavMeshPath& pPath);
    /// Whether the straight line between two points on the mesh stays on it; pHit tells where it leaves.
    static bool Raycast(Vector3 pSource, Vector3 pTarget, NavMeshHit& pHit, int pAreaMask);

    /// Brings every pending obstacle change into the tiles now (normally spread over the frames).
    static void UpdateObstacles();
    /// One navigation step: obstacle changes, then the crowd; the frame loop calls it after Update.
    static void Step(float pDeltaTime);
};

} // namespace engine
