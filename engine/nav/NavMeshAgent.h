#pragma once

#include "engine/nav/NavMesh.h"
#include "engine/scene/Behaviour.h"

#include <limits>

namespace engine
{

/// How carefully an agent steers round other agents; more care costs more time per agent and frame.
enum class ObstacleAvoidanceType
{
    NoObstacleAvoidance,
    LowQualityObstacleAvoidance,
    MedQualityObstacleAvoidance,
    GoodQualityObstacleAvoidance,
    HighQualityObstacleAvoidance,
};

/// Moves its object over the nav mesh towards a destination, steering around other agents. Movement runs in
/// the navigation step after Update; the object's transform follows the agent.
class NavMeshAgent : public Behaviour
{
public:
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& pOther);
    ~NavMeshAgent() override;

    /// Asks for a path to pTarget (snapped onto the mesh); the path is found in the next navigation step.
    /// False when the agent or the target is not on the mesh.
    bool SetDestination(Vector3 pTarget);
    Vector3 destination() const { return mDestination; }
    /// Stops following the path and forgets it.
    void ResetPath();

    /// Moves the agent to a point on the mesh at once, dropping its path; false when the point is off it.
    bool Warp(Vector3 pPosition);
    bool isOnNavMesh() const;

    bool hasPath() const;
    bool pathPending() const;
    NavMeshPathStatus pathStatus() const;
    /// Along the path to its end; infinity while the path is pending or when there is none.
    float remainingDistance() const;

    Vector3 velocity() const;

    /// Top speed in units per second (default 3.5).
    float speed() const { return mSpeed; }
    void SetSpeed(float pSpeed);
    float acceleration() const { return mAcceleration; }
    void SetAcceleration(float pAcceleration);
    /// Turn rate in degrees per second when updateRotation is on (default 120).
    float angularSpeed() const { return mAngularSpeed; }
    void SetAngularSpeed(float pDegrees) { mAngularSpeed = pDegrees; }
    /// The agent stops this far from its destination (default 0).
    float stoppingDistance() const { return mStoppingDistance; }
    void SetStoppingDistance(float pDistance) { mStoppingDistance = pDistance < 0 ? 0 : pDistance; }
    float radius() const { return mRadius; }
    void SetRadius(float pRadius);
    float height() const { return mHeight; }
    void SetHeight(float pHeight);
    /// Areas the agent walks on (default every area).
    int areaMask() const { return mAreaMask; }
    void SetAreaMask(int pMask);
    /// A stopped agent keeps its path but does not move.
    bool isStopped() const { return mStopped; }
    void SetIsStopped(bool pStopped);
    /// Default HighQualityObstacleAvoidance.
    ObstacleAvoidanceType obstacleAvoidanceType() const { return mAvoidance; }
    void SetObstacleAvoidanceType(ObstacleAvoidanceType pType);
    /// Whether the agent turns its object to face where it walks (default true).
    bool updateRotation() const { return mUpdateRotation; }
    void SetUpdateRotation(bool pUpdate) { mUpdateRotation = pUpdate; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void NavAgentPlace(NavMeshAgent&);
    friend void NavAgentDetach(NavMeshAgent&);
    friend void NavAgentAfterStep(NavMeshAgent&, float);

    void PushParams();
    bool RequestTarget();

    int mIndex = -1; // slot in the crowd, -1 when not on the mesh
    Vector3 mDestination;
    bool mHasTarget = false;
    bool mTargetFailed = false;
    bool mArrived = false;
    float mArrivedRemaining = 0.0f;
    bool mStopped = false;
    bool mUpdateRotation = true;
    float mSpeed = 3.5f;
    float mAcceleration = 8.0f;
    float mAngularSpeed = 120.0f;
    float mStoppingDistance = 0.0f;
    float mRadius = 0.5f;
    float mHeight = 2.0f;
    int mAreaMask = NavMesh::kAllAreas;
    ObstacleAvoidanceType mAvoidance = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
};

} // namespace engine
