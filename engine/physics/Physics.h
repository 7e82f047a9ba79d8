#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Geometry.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Layers.h"

#include <memory>
#include <span>
#include <vector>

namespace engine
{

class Mesh;
class BakedMesh;

/// Scene-wide physics: gravity, the layer collision matrix, the step, and every query.
/// Queries take a layer mask (LayerMask::kEverything by default) and a trigger choice; a ray or shape cast
/// that starts inside a collider does not report that collider.
class Physics
{
public:
    static constexpr float kInfinity = 1e30f;
    static constexpr std::int32_t kDefaultRaycastLayers = ~(1 << 2); // all but "Ignore Raycast"
    static constexpr std::int32_t kAllLayers = -1;

    /// Acceleration of bodies that use gravity (default 0, -9.81, 0).
    static Vector3 gravity();
    static void SetGravity(Vector3 pGravity);
    /// What QueryTriggerInteraction::UseGlobal means (default true: triggers are hit).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool pHit);
    /// Whether the frame loop steps the world (default true).
    static bool autoSimulation();
    static void SetAutoSimulation(bool pAuto);

    /// Layer collision matrix: colliders of the two layers pass through each other and report nothing.
    static void IgnoreLayerCollision(int pLayer1, int pLayer2, bool pIgnore = true);
    static bool GetIgnoreLayerCollision(int pLayer1, int pLayer2);
    /// Pair-wise exception for two colliders (for a body with several colliders, the body passes through
    /// only when every one of its colliders is ignored).
    static void IgnoreCollision(const Ref<Collider>& pA, const Ref<Collider>& pB, bool pIgnore = true);
    static bool GetIgnoreCollision(const Ref<Collider>& pA, const Ref<Collider>& pB);

    /// Whether queries first bring moved transforms into the world (default true). Off, queries see the
    /// poses of the last step or SyncTransforms call, which saves a pass over every collider per query.
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool pAuto);

    /// Advances the world by pStep seconds and delivers the contact and trigger callbacks.
    static void Simulate(float pStep);
    /// Pushes every transform change to the physics world now (queries do this by themselves).
    static void SyncTransforms();

    // --- Ray casts ---------------------------------------------------------------------------------------
    /// First hit along the ray within pMaxDistance.
    static bool Raycast(Vector3 pOrigin, Vector3 pDirection, RaycastHit& pHit, float pMaxDistance = kInfinity,
                        std::int32_t pLayerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 pOrigin, Vector3 pDirection, float pMaxDistance = kInfinity,
                        std::int32_t pLayerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& pRay, RaycastHit& pHit, float pMaxDistance = kInfinity,
                        std::int32_t pLayerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal);
    /// One hit per collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 pOrigin, Vector3 pDirection, float pMaxDistance = kInfinity,
                                              std::int32_t pLayerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& pRay, float pMaxDistance = kInfinity,
                                              std::int32_t pLayerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal);
    /// Fills pResults with up to its size of hits (nearest first) and answers how many.
    static int RaycastNonAlloc(const Ray& pRay, std::span<RaycastHit> pResults, float pMaxDistance = kInfinity,
                               std::int32_t pLayerMask = kDefaultRaycastLayers,
                               QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal);
    /// True when something lies on the segment between the two points.
    static bool Linecast(Vector3 pStart, Vector3 pEnd, RaycastHit& pHit, std::int32_t pLayerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal);

    // --- Shape casts -------------------------------------------------------------------------------------
    /// Sweeps a sphere of pRadius from pOrigin along pDirection; colliders it overlaps at the start are skipped.
    static bool SphereCast(Vector3 pOrigin, float pRadius, Vector3 pDirection, RaycastHit& pHit,
                           float pMaxDistance = kInfinity, std::int32_t pLayerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& pRay, float pRadius, RaycastHit& pHit, float pMaxDistance = kInfinity,
                           std::int32_t pLayerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(Vector3 pOrigin, float pRadius, Vector3 pDirection,
                                                 float pMaxDistance = kInfinity,
                                                 std::int32_t pLayerMask = kDefaultRaycastLayers,
                                                 QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal);
    /// Sweeps a capsule whose cap centres are pPoint1 and pPoint2.
    static bool CapsuleCast(Vector3 pPoint1, Vector3 pPoint2, float pRadius, Vector3 pDirection, RaycastHit& pHit,
                            float pMaxDistance = kInfinity, std::int32_t pLayerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> CapsuleCastAll(Vector3 pPoint1, Vector3 pPoint2, float pRadius, Vector3 pDirection,
                                                  float pMaxDistance = kInfinity,
                                                  std::int32_t pLayerMask = kDefaultRaycastLayers,
                                                  QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal);

    // --- Overlaps ----------------------------------------------------------------------------------------
    /// Every collider touching or inside the sphere.
    static std::vector<Ref<Collider>> OverlapSphere(Vector3 pPosition, float pRadius,
                                                    std::int32_t pLayerMask = kAllLayers,
                                                    QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal);
    /// Fills pResults with up to its size of colliders and answers how many.
    static int OverlapSphereNonAlloc(Vector3 pPosition, float pRadius, std::span<Ref<Collider>> pResults,
                                     std::int32_t pLayerMask = kAllLayers,
                                     QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider touching or inside the box (half extents, rotation).
    static std::vector<Ref<Collider>> OverlapBox(Vector3 pCenter, Vector3 pHalfExtents,
                                                 Quaternion pOrientation = Quaternion::identity(),
                                                 std::int32_t pLayerMask = kAllLayers,
                                                 QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(Vector3 pCenter, Vector3 pHalfExtents, std::span<Ref<Collider>> pResults,
                                  Quaternion pOrientation = Quaternion::identity(), std::int32_t pLayerMask = kAllLayers,
                                  QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Ref<Collider>> OverlapCapsule(Vector3 pPoint0, Vector3 pPoint1, float pRadius,
                                                     std::int32_t pLayerMask = kAllLayers,
                                                     QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal);
    /// True when any collider touches the sphere.
    static bool CheckSphere(Vector3 pPosition, float pRadius, std::int32_t pLayerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckBox(Vector3 pCenter, Vector3 pHalfExtents, Quaternion pOrientation = Quaternion::identity(),
                         std::int32_t pLayerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction pTriggers = QueryTriggerInteraction::UseGlobal);

    /// True when a body or a character controller is inside the box (bodies by position, controllers by
    /// their box): whoever could stand on the static colliders there.
    static bool AnyMoverIn(const Bounds& pBox);

    // --- Mesh cooking ------------------------------------------------------------------------------------
    /// Cooks collision data for pMesh (triangles, or hull when convex) and keeps it for the next
    /// MeshCollider that is given this mesh unchanged. Safe on a worker thread as long as nobody edits the
    /// mesh meanwhile; the result is also returned for callers that keep it themselves.
    static std::shared_ptr<const BakedMesh> BakeMesh(const std::shared_ptr<Mesh>& pMesh, bool pConvex);
    /// The kept bake for this mesh, when it matches the mesh's current geometry; removes it from the cache.
    static std::shared_ptr<const BakedMesh> TakeBakedMesh(const Mesh& pMesh, bool pConvex);

    /// Back to a fresh world and default settings (tests, and when every scene is unloaded).
    static void Reset();
};

} // namespace engine
