/*
 * Keeps each enabled agent matched to a slot in the Detour crowd and copies the crowd's result
 * back to its object. Agents register in NavWorld's list and get a slot once a mesh exists and
 * their position snaps onto it; until then the index is -1. Setters change the agent's own fields,
 * then PushParams sends the whole set to the crowd. A destination is snapped, requested from the
 * crowd and watched after each step, where arrival or failure is recorded and the transform is
 * moved. The target flags live in the agent, so a destination outlasts the loss of its slot.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Transform.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// Closer than this to its destination an agent with no stopping distance counts as arrived.
constexpr float kArriveEpsilon = 0.05f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

// Gives null for an index of -1, an unbuilt mesh or a slot no longer active, so callers need only
// this one check before reading crowd state.
const dtCrowdAgent* CrowdAgent(int pIndex)
{
    NavWorld& world = NavWorld::Get();
    if (pIndex < 0 || !world.built()) return nullptr;
    const dtCrowdAgent* agent = world.crowd->getAgent(pIndex);
    return agent && agent->active ? agent : nullptr;
}

// The reach is a half extent on each axis. Only the low 16 bits of the mask become filter flags,
// so kAllAreas (-1) gives 0xffff.
bool Snap(Vector3 pPoint, int pAreaMask, Vector3 pReach, dtPolyRef& pRef, float* pOut)
{
    NavWorld& world = NavWorld::Get();
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(pAreaMask & 0xffff));
    const float at[3] = {pPoint.x, pPoint.y, pPoint.z};
    const float reach[3] = {pReach.x, pReach.y, pReach.z};
    pRef = 0;
    // Detour reports success even when no polygon lies within reach and leaves the reference at 0,
    // so both are tested. pOut is meaningful only when this returns true.
    return dtStatusSucceed(world.query->findNearestPoly(at, reach, &filter, &pRef, pOut)) && pRef != 0;
}
} // namespace

NavMeshAgent::NavMeshAgent(const NavMeshAgent& pOther)
    : Behaviour(pOther), mStopped(pOther.mStopped), mUpdateRotation(pOther.mUpdateRotation), mSpeed(pOther.mSpeed),
      mAcceleration(pOther.mAcceleration), mAngularSpeed(pOther.mAngularSpeed),
      mStoppingDistance(pOther.mStoppingDistance), mRadius(pOther.mRadius), mHeight(pOther.mHeight),
      mAreaMask(pOther.mAreaMask), mAvoidance(pOther.mAvoidance)
{
}

NavMeshAgent::~NavMeshAgent()
{
    NavWorld& world = NavWorld::Get();
    if (mIndex >= 0 && world.built()) world.crowd->removeAgent(mIndex);
    world.agents.erase(std::remove(world.agents.begin(), world.agents.end(), this), world.agents.end());
}

void NavMeshAgent::OnEnable()
{
    auto& list = NavWorld::Get().agents;
    // The agent is listed even when there is no mesh yet, so that a later placement can find it.
    // The search keeps it from being listed twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    NavAgentPlace(*this);
}

void NavMeshAgent::OnDisable()
{
    NavWorld& world = NavWorld::Get();
    if (mIndex >= 0 && world.built()) world.crowd->removeAgent(mIndex);
    mIndex = -1;
    world.agents.erase(std::remove(world.agents.begin(), world.agents.end(), this), world.agents.end());
}

void NavAgentPlace(NavMeshAgent& pAgent)
{
    NavWorld& world = NavWorld::Get();
    if (pAgent.mIndex >= 0 || !world.built()) return;
    dtPolyRef ref = 0;
    float at[3];
    // With the default radius 0.5 and height 2 this looks 1 unit sideways and 2 up and down. On
    // failure the index stays -1 and SetDestination tries again.
    if (!Snap(pAgent.transform()->position(), pAgent.mAreaMask, {pAgent.mRadius * 2, pAgent.mHeight, pAgent.mRadius * 2},
              ref, at))
        return;
    // PushParams needs a valid index, so the agent enters with zeroed parameters and gets its real
    // ones right after.
    dtCrowdAgentParams params{};
    pAgent.mIndex = world.crowd->addAgent(at, &params);
    if (pAgent.mIndex < 0)
    {
        log::Warning("The crowd is full; this agent stays off the nav mesh", pAgent.name());
        return;
    }
    pAgent.PushParams();
    pAgent.transform()->SetPosition(ToVector(at));
    // Resumes a journey that was cut short when the slot was lost; one already finished is not
    // started again.
    if (pAgent.mHasTarget && !pAgent.mArrived) pAgent.RequestTarget();
}

// Only the index is forgotten. The destination and its flags stay, so the next NavAgentPlace can
// request the path again.
void NavAgentDetach(NavMeshAgent& pAgent) { pAgent.mIndex = -1; }

// Rebuilds the full parameter set each time, because the crowd replaces all of an agent's
// parameters at once. Without a slot it does nothing; the fields are sent when the agent is
// placed.
void NavMeshAgent::PushParams()
{
    NavWorld& world = NavWorld::Get();
    if (mIndex < 0 || !world.built()) return;
    dtCrowdAgentParams params{};
    // Capped for the crowd only; radius() still returns the value that was set.
    params.radius = std::min(mRadius, world.maxAgentRadius);
    params.height = mHeight;
    params.maxAcceleration = mAcceleration;
    // Zero top speed halts the agent while its target and corridor stay, so clearing the flag lets
    // it carry on.
    params.maxSpeed = mStopped ? 0.0f : mSpeed;
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_SEPARATION;
    if (mAvoidance != ObstacleAvoidanceType::NoObstacleAvoidance)
    {
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        // The enum starts with "none", so the crowd's quality slots are one lower: Low (1) uses
        // slot 0 and High (4) uses slot 3.
        params.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(mAvoidance) - 1);
    }
    params.separationWeight = 2.0f;
    params.queryFilterType = static_cast<unsigned char>(world.FilterFor(mAreaMask));
    params.userData = this;
    world.crowd->updateAgentParameters(mIndex, &params);
}

bool NavMeshAgent::RequestTarget()
{
    dtPolyRef ref = 0;
    float at[3];
    // A target may lie up to 2 units sideways and 4 up or down from the mesh. On success
    // mDestination becomes the snapped point, so destination() can differ from what was asked.
    if (!Snap(mDestination, mAreaMask, {2.0f, 4.0f, 2.0f}, ref, at) ||
        !NavWorld::Get().crowd->requestMoveTarget(mIndex, ref, at))
    {
        mTargetFailed = true;
        mHasTarget = false;
        return false;
    }
    mDestination = ToVector(at);
    return true;
}

bool NavMeshAgent::SetDestination(Vector3 pTarget)
{
    NavAgentPlace(*this);
    if (!CrowdAgent(mIndex))
    {
        log::Warning("SetDestination needs an active agent on the nav mesh", name());
        return false;
    }
    mDestination = pTarget;
    mHasTarget = true;
    mArrived = false;
    mTargetFailed = false;
    return RequestTarget();
}

void NavMeshAgent::ResetPath()
{
    if (CrowdAgent(mIndex)) NavWorld::Get().crowd->resetMoveTarget(mIndex);
    mHasTarget = false;
    mArrived = false;
    mTargetFailed = false;
}

void NavMeshAgent::SetObstacleAvoidanceType(ObstacleAvoidanceType pType)
{
    mAvoidance = pType;
    PushParams();
}

bool NavMeshAgent::Warp(Vector3 pPosition)
{
    NavWorld& world = NavWorld::Get();
    if (!world.built() || !isActiveAndEnabled()) return false;
    dtPolyRef ref = 0;
    float at[3];
    // Tested before anything is changed, so a point off the mesh leaves the agent in place with
    // its path.
    if (!Snap(pPosition, mAreaMask, {mRadius * 2, mHeight, mRadius * 2}, ref, at)) return false;
    if (mIndex >= 0) world.crowd->removeAgent(mIndex);
    mIndex = -1;
    mHasTarget = false;
    mArrived = false;
    mTargetFailed = false;
    // The flags above and this position must be set before NavAgentPlace, which reads the
    // transform and would otherwise request the old destination again.
    transform()->SetPosition(ToVector(at));
    NavAgentPlace(*this);
    return mIndex >= 0;
}

bool NavMeshAgent::isOnNavMesh() const
{
    const dtCrowdAgent* agent = CrowdAgent(mIndex);
    return agent && agent->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshAgent::hasPath() const { return mHasTarget && !pathPending(); }

bool NavMeshAgent::pathPending() const
{
    const dtCrowdAgent* agent = CrowdAgent(mIndex);
    if (!agent || !mHasTarget || mArrived) return false;
    return agent->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           agent->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           agent->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const
{
    const dtCrowdAgent* agent = CrowdAgent(mIndex);
    if (!agent || mTargetFailed || !mHasTarget || pathPending()) return NavMeshPathStatus::PathInvalid;
    return agent->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

float NavMeshAgent::remainingDistance() const
{
    const dtCrowdAgent* agent = CrowdAgent(mIndex);
    if (!agent || !mHasTarget || pathPending()) return kInfinity;
    Vector3 from = ToVector(agent->npos);
    // Arrival resets the crowd's target, so the distance saved at that moment is returned instead.
    if (mArrived) return mArrivedRemaining;
    float total = 0.0f;
    for (int i = 0; i < agent->ncorners; ++i)
    {
        const Vector3 corner = ToVector(&agent->cornerVerts[i * 3]);
        total += Vector3::Distance(from, corner);
        from = corner;
        if (agent->cornerFlags[i] & DT_STRAIGHTPATH_END) return total;
    }
    // The crowd keeps only the next few corners. If none of them is the path's end, the rest is
    // taken as a straight line to the corridor's target, so a long winding path reads short.
    return total + Vector3::Distance(from, ToVector(agent->corridor.getTarget()));
}

Vector3 NavMeshAgent::velocity() const
{
    const dtCrowdAgent* agent = CrowdAgent(mIndex);
    return agent ? ToVector(agent->vel) : Vector3();
}

void NavMeshAgent::SetSpeed(float pSpeed)
{
    mSpeed = std::max(pSpeed, 0.0f);
    PushParams();
}

void NavMeshAgent::SetAcceleration(float pAcceleration)
{
    mAcceleration = std::max(pAcceleration, 0.0f);
    PushParams();
}

void NavMeshAgent::SetRadius(float pRadius)
{
    mRadius = std::max(pRadius, 0.01f);
    PushParams();
}

void NavMeshAgent::SetHeight(float pHeight)
{
    mHeight = std::max(pHeight, 0.01f);
    PushParams();
}

void NavMeshAgent::SetAreaMask(int pMask)
{
    mAreaMask = pMask;
    PushParams();
}

void NavMeshAgent::SetIsStopped(bool pStopped)
{
    mStopped = pStopped;
    PushParams();
}

// Failure is handled before arrival, so a failed target is never counted as reached.
void NavAgentAfterStep(NavMeshAgent& pAgent, float pDeltaTime)
{
    const dtCrowdAgent* agent = CrowdAgent(pAgent.mIndex);
    if (!agent) return;
    if (pAgent.mHasTarget && agent->targetState == DT_CROWDAGENT_TARGET_FAILED)
    {
        pAgent.mTargetFailed = true;
        pAgent.mHasTarget = false;
    }
    if (pAgent.mHasTarget && !pAgent.mArrived && !pAgent.pathPending())
    {
        const float remaining = pAgent.remainingDistance();
        // A stopping distance of 0 arrives at 0.05, one of 2 arrives at 2. mHasTarget stays set,
        // so hasPath() remains true after arrival.
        if (remaining <= std::max(pAgent.mStoppingDistance, kArriveEpsilon))
        {
            NavWorld::Get().crowd->resetMoveTarget(pAgent.mIndex);
            pAgent.mArrived = true;
            pAgent.mArrivedRemaining = remaining;
        }
    }
    Transform& t = *pAgent.transform();
    t.SetPosition(ToVector(agent->npos));
    const Vector3 flat(agent->vel[0], 0.0f, agent->vel[2]);
    // Below about 0.01 units per second the direction is too unsteady to face, so the rotation is
    // kept.
    if (pAgent.mUpdateRotation && flat.sqrMagnitude() > 1e-4f)
    {
        const Quaternion from = t.rotation();
        const Quaternion to = Quaternion::LookRotation(flat.normalized());
        const float angle = Quaternion::Angle(from, to);
        const float step = pAgent.mAngularSpeed * pDeltaTime;
        // At 120 degrees per second and a 0.02 s step the limit is 2.4 degrees; a 90 degree turn
        // then covers 2.4 / 90 of the way. An angle of 0 takes the first branch and avoids
        // dividing by zero.
        t.SetRotation(angle <= step ? to : Quaternion::Slerp(from, to, step / angle));
    }
}

} // namespace engine
