#pragma once
// State shared by the nav mesh, its agents and its obstacles (not part of the public interface).
#include "engine/nav/NavMesh.h"

#include <memory>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;
class dtCrowd;

namespace engine
{

class NavMeshAgent;
class NavMeshObstacle;

struct NavWorld
{
    static NavWorld& Get();

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtTileCache* tileCache = nullptr;
    dtCrowd* crowd = nullptr;
    NavMeshBuildSettings settings;
    float maxAgentRadius = 0.0f;

    std::vector<NavMeshAgent*> agents;       // enabled agents, on the mesh or waiting for one
    std::vector<NavMeshObstacle*> obstacles; // enabled obstacles
    std::vector<int> filterMasks;            // crowd filter slot -> area mask

    bool built() const { return crowd != nullptr; }
    /// Crowd filter slot for an area mask (slot 0 walks everywhere when the slots run out).
    int FilterFor(int pAreaMask);
    void Release();

};

// Agent hooks (NavMeshAgent.cpp).
void NavAgentPlace(NavMeshAgent& pAgent);           // into the crowd, when the mesh is there and it is on it
void NavAgentDetach(NavMeshAgent& pAgent);          // the crowd is going away
void NavAgentAfterStep(NavMeshAgent& pAgent, float pDeltaTime);
// Obstacle hooks (NavMeshObstacle.cpp).
void NavObstacleDetach(NavMeshObstacle& pObstacle); // the tile cache is going away
void NavObstacleRefresh(NavMeshObstacle& pObstacle); // carve, or carve again after a move
bool NavObstaclesPending();

} // namespace engine
