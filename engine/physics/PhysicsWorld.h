#pragma once
// The Bullet world behind the Physics facade: registration of colliders and bodies, the step, contact
// bookkeeping and the query plumbing. Engine-internal; game code uses Physics, Collider and Rigidbody.
#include "engine/core/Bounds.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/ISystem.h"

#include <LinearMath/btMotionState.h>
#include <LinearMath/btTransform.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionShape;
class btConvexShape;
struct btOverlapFilterCallback;

namespace engine
{

class Collider;
class Rigidbody;

btVector3 ToBt(Vector3 pV);
btQuaternion ToBt(Quaternion pQ);
Vector3 FromBt(const btVector3& pV);
Quaternion FromBt(const btQuaternion& pQ);
btTransform ToBt(Vector3 pPosition, Quaternion pRotation);

/// What a Bullet collision object stands for: a standalone collider or a body's compound.
struct PhysicsOwner
{
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
};

/// Pose source of a body: kinematic bodies read their target here each step (Bullet derives their velocity
/// from it, so they push what they move into).
class KinematicMotionState : public btMotionState
{
public:
    btTransform target = btTransform::getIdentity();
    void getWorldTransform(btTransform& pTransform) const override { pTransform = target; }
    void setWorldTransform(const btTransform&) override {}
};

class PhysicsWorld final : public ISystem
{
public:
    static PhysicsWorld& Instance();
    /// Drops the world (every registered collider and body is removed first).
    static void Shutdown();

    PhysicsWorld();
    ~PhysicsWorld() override;

    btDiscreteDynamicsWorld& world() { return *mWorld; }

    void Register(Collider& pCollider);
    void Unregister(Collider& pCollider);
    void Register(Rigidbody& pBody);
    void Unregister(Rigidbody& pBody);
    /// Re-creates the collision data of a collider whose shape values changed.
    void Refresh(Collider& pCollider);
    void MarkCompoundDirty(Rigidbody& pBody);
    /// True when a registered body's position or a registered character controller's box lies in pBox: what
    /// may be standing on the static colliders there.
    bool AnyMoverIn(const Bounds& pBox) const;
    /// Makes Bullet judge a collider's pairs again by the filter (after a change of layers or ignore rules).
    void RefreshPairs(const Collider& pCollider);
    /// Takes a Bullet object out and puts it back: its pairs are dropped and found again through the filter.
    void Readd(btCollisionObject* pObject);

    /// Brings Bullet in line with the scene: dirty compounds, moved transforms, layers.
    void SyncTransforms();
    void Step(float pStep);

    // ISystem
    void FixedStep(float pFixedDeltaTime) override;

    /// Layer and pair filters.
    std::uint32_t ignoreMatrix[32] = {};
    std::set<std::pair<const void*, const void*>> ignoredPairs;
    bool LayersCollide(int pA, int pB) const { return ((ignoreMatrix[pA & 31] >> (pB & 31)) & 1u) == 0; }
    bool PairIgnored(const Collider* pA, const Collider* pB) const;
    /// Broadphase pair rule: layers, trigger and body kinds, ignored pairs.
    bool WantPair(const btCollisionObject* pA, const btCollisionObject* pB) const;

    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    bool autoSimulation = true;
    bool autoSyncTransforms = true;
    /// What a query needs before it runs: dirty compounds always, moved transforms when autoSyncTransforms.
    void SyncForQuery();

    /// Colliders a Bullet object stands for (one, or a body's non-trigger colliders).
    static void CollidersOf(const btCollisionObject* pObject, std::vector<Collider*>& pOut);
    /// The collider hit on an object given Bullet's child / part index (compounds), else the object's own.
    static Collider* ColliderOf(const btCollisionObject* pObject, int pChildIndex);
    /// Filters a collider for a query.
    bool Accepts(const Collider* pCollider, std::int32_t pLayerMask, QueryTriggerInteraction pTriggers) const;

    /// Collects each collider overlapping pShape at pPose (each once).
    void Overlap(const btCollisionShape& pShape, const btTransform& pPose, std::int32_t pLayerMask,
                 QueryTriggerInteraction pTriggers, const std::function<void(Collider*)>& pVisit,
                 const Rigidbody* pSkipBody = nullptr, const Collider* pSkipCollider = nullptr);
    /// Moves that would push pShape at pPose out of each collider it sinks into (one per contact point).
    std::vector<Vector3> Penetrations(const btCollisionShape& pShape, const btTransform& pPose, std::int32_t pLayerMask,
                                      const Collider* pSkipCollider);
    /// Sweeps pShape; hits sorted by distance (only the nearest when pAll is false). Colliders the shape
    /// overlaps at the start are skipped unless pReportStartOverlap.
    std::vector<RaycastHit> Sweep(const btConvexShape& pShape, const btTransform& pFrom, Vector3 pDirection,
                                  float pMaxDistance, std::int32_t pLayerMask, QueryTriggerInteraction pTriggers,
                                  bool pAll, const Rigidbody* pSkipBody = nullptr, bool pReportStartOverlap = false,
                                  const Collider* pSkipCollider = nullptr);
    /// Ray against colliders; hits sorted by distance, one per collider.
    std::vector<RaycastHit> Ray(Vector3 pOrigin, Vector3 pDirection, float pMaxDistance, std::int32_t pLayerMask,
                                QueryTriggerInteraction pTriggers, bool pAll);

    /// Fills the hit's references for a collider.
    static void FillHit(RaycastHit& pHit, Collider* pCollider);

private:
    struct PairKey
    {
        const Collider* a;
        const Collider* b;
        friend bool operator<(const PairKey& pX, const PairKey& pY)
        {
            return pX.a != pY.a ? std::less<const Collider*>()(pX.a, pY.a) : std::less<const Collider*>()(pX.b, pY.b);
        }
    };
    struct PairState
    {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        std::vector<ContactPoint> points; // normals as seen from a
        Vector3 impulse;
    };

    void AddStandalone(Collider& pCollider);
    void RemoveStandalone(Collider& pCollider);
    void RebuildCompound(Rigidbody& pBody);
    void AddBodyToWorld(Rigidbody& pBody);
    void RemoveBodyFromWorld(Rigidbody& pBody);
    void ForgetPairsOf(const Collider* pCollider);
    void CollectContacts(std::map<PairKey, PairState>& pOut);
    void Deliver(std::map<PairKey, PairState>& pNow);
    void EnsureHooked();

    std::unique_ptr<btCollisionConfiguration> mConfig;
    std::unique_ptr<btCollisionDispatcher> mDispatcher;
    std::unique_ptr<btBroadphaseInterface> mBroadphase;
    std::unique_ptr<btConstraintSolver> mSolver;
    std::unique_ptr<btDiscreteDynamicsWorld> mWorld;
    std::unique_ptr<btOverlapFilterCallback> mFilter;

    std::vector<Collider*> mStandalone;
    std::vector<class WheelCollider*> mWheels;
    std::vector<Collider*> mControllers; // colliders that move themselves
    std::vector<Rigidbody*> mBodies;
    std::unordered_set<Rigidbody*> mDirtyBodies;
    std::map<PairKey, PairState> mPairs;
    bool mStepping = false;
};

} // namespace engine
