/*
 * Static front for the one PhysicsWorld: settings and stepping are forwarded, while queries build
 * a temporary Bullet shape and pose, run Ray, Sweep or Overlap, and repackage the result as a
 * flag, a list or a filled span. Changes to layer or pair exceptions are written into the world
 * first and followed by a refresh of what it already found. Separately, a cache of cooked meshes
 * is filled by BakeMesh and drained by TakeBakedMesh. Its mutex protects that cache only, not the
 * world.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/BakedMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace engine
{

namespace
{
// Bakes waiting for a collider, keyed by mesh instance id. BakeMesh keeps at most one hull and one
// triangle bake per mesh. Hold the mutex for any access to byMesh, since baking may happen on a
// worker thread.
struct BakeCache
{
    std::mutex mutex;
    std::unordered_map<int, std::vector<std::shared_ptr<const BakedMesh>>> byMesh;
};

// The local static is built on first use, and the language makes that safe when several threads
// arrive at once.
BakeCache& Bakes()
{
    static BakeCache cache;
    return cache;
}

// Looked up on every use instead of being stored, because Reset shuts the world down.
PhysicsWorld& W() { return PhysicsWorld::Instance(); }

btTransform Pose(Vector3 pPosition, Quaternion pRotation = Quaternion::identity())
{
    return ToBt(pPosition, pRotation);
}

// Capsule between two cap centres as a Bullet shape along y, and the pose that lays it along the segment.
std::unique_ptr<btCapsuleShape> CapsuleBetween(Vector3 pA, Vector3 pB, float pRadius, btTransform& pPose)
{
    // Bullet measures a capsule's height between the cap centres, without the caps. Points (0, 0,
    // 0) and (4, 0, 0) give a height of 4, a centre of (2, 0, 0) and a turn from up to the x axis.
    const Vector3 axis = pB - pA;
    const float length = axis.magnitude();
    // Points that coincide give no direction, and dividing by their distance would spoil the
    // rotation. The shape is then practically a sphere, so identity serves.
    const Quaternion turn =
        length > 1e-6f ? Quaternion::FromToRotation(Vector3::up(), axis / length) : Quaternion::identity();
    pPose = Pose((pA + pB) * 0.5f, turn);
    return std::make_unique<btCapsuleShape>(pRadius, length);
}

// Turns the per-collider callback of PhysicsWorld::Overlap into a list, shared by the sphere, box
// and capsule queries.
std::vector<Ref<Collider>> Collect(const btCollisionShape& pShape, const btTransform& pPose, std::int32_t pMask,
                                   QueryTriggerInteraction pTriggers)
{
    std::vector<Ref<Collider>> found;
    W().Overlap(pShape, pPose, pMask, pTriggers, [&](Collider* pCollider) { found.emplace_back(pCollider); });
    return found;
}

// Results beyond the span are left out, and slots beyond the returned count keep their old
// contents: 5 found with room for 3 returns 3.
int CopyInto(const std::vector<Ref<Collider>>& pFound, std::span<Ref<Collider>> pResults)
{
    const std::size_t count = std::min(pFound.size(), pResults.size());
    std::copy_n(pFound.begin(), count, pResults.begin());
    return static_cast<int>(count);
}
} // namespace

// These settings are fields of the world object, so they last no longer than that world does; see
// Reset.
Vector3 Physics::gravity() { return W().gravity; }
void Physics::SetGravity(Vector3 pGravity) { W().gravity = pGravity; }
bool Physics::queriesHitTriggers() { return W().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool pHit) { W().queriesHitTriggers = pHit; }
bool Physics::autoSimulation() { return W().autoSimulation; }
void Physics::SetAutoSimulation(bool pAuto) { W().autoSimulation = pAuto; }
bool Physics::autoSyncTransforms() { return W().autoSyncTransforms; }
void Physics::SetAutoSyncTransforms(bool pAuto) { W().autoSyncTransforms = pAuto; }

void Physics::IgnoreLayerCollision(int pLayer1, int pLayer2, bool pIgnore)
{
    // The layers serve both as indices into ignoreMatrix and as shift counts for a 32 bit value,
    // so anything outside 0..31 has to be stopped before either use.
    if (pLayer1 < 0 || pLayer1 > 31 || pLayer2 < 0 || pLayer2 > 31)
        throw std::out_of_range("Physics::IgnoreLayerCollision: layers are 0..31");
    auto& world = W();
    // Each bit names the opposite layer, which keeps the matrix symmetric. For layers 3 and 5, row
    // 3 gets bit 5 (32) and row 5 gets bit 3 (8). Equal layers simply write the same bit twice.
    const auto bit1 = 1u << pLayer2, bit2 = 1u << pLayer1;
    if (pIgnore)
    {
        world.ignoreMatrix[pLayer1] |= bit1;
        world.ignoreMatrix[pLayer2] |= bit2;
    }
    else
    {
        world.ignoreMatrix[pLayer1] &= ~bit1;
        world.ignoreMatrix[pLayer2] &= ~bit2;
    }
    // Pairs already found were judged by the old matrix.
    auto& bt = world.world();
    // Copies the pointers first, so the loop below does not depend on Bullet's array keeping its
    // order and size while Readd runs.
    std::vector<btCollisionObject*> objects;
    for (int i = 0; i < bt.getNumCollisionObjects(); ++i) objects.push_back(bt.getCollisionObjectArray()[i]);
    for (btCollisionObject* object : objects) world.Readd(object);
}

bool Physics::GetIgnoreLayerCollision(int pLayer1, int pLayer2)
{
    // Unlike the setter, a layer out of range is not an error here; it answers that nothing is
    // ignored.
    if (pLayer1 < 0 || pLayer1 > 31 || pLayer2 < 0 || pLayer2 > 31) return false;
    return !W().LayersCollide(pLayer1, pLayer2);
}

void Physics::IgnoreCollision(const Ref<Collider>& pA, const Ref<Collider>& pB, bool pIgnore)
{
    if (!pA || !pB) return;
    const void* a = pA.Get();
    const void* b = pB.Get();
    // Orders the two addresses so that (A, B) and (B, A) share one entry, and a pair can be
    // restored with its arguments swapped. std::less is used because plain < gives no guaranteed
    // order for pointers to unrelated objects.
    if (std::less<const void*>()(b, a)) std::swap(a, b);
    if (pIgnore)
        W().ignoredPairs.insert({a, b});
    else
        W().ignoredPairs.erase({a, b});
    // Pairs already touching were judged before the change.
    W().RefreshPairs(*pA);
    W().RefreshPairs(*pB);
}

bool Physics::GetIgnoreCollision(const Ref<Collider>& pA, const Ref<Collider>& pB)
{
    // A null on either side answers false before the pair is looked up.
    return pA && pB && W().PairIgnored(pA.Get(), pB.Get());
}

void Physics::Simulate(float pStep) { W().Step(pStep); }

void Physics::SyncTransforms() { W().SyncTransforms(); }

bool Physics::Raycast(Vector3 pOrigin, Vector3 pDirection, RaycastHit& pHit, float pMaxDistance,
                      std::int32_t pLayerMask, QueryTriggerInteraction pTriggers)
{
    // The last argument chooses between the closest hit (false) and all hits (true, as in
    // RaycastAll). On a miss pHit is left untouched, so callers must check the return value before
    // reading it.
    auto hits = W().Ray(pOrigin, pDirection, pMaxDistance, pLayerMask, pTriggers, false);
    if (hits.empty()) return false;
    pHit = std::move(hits.front());
    return true;
}

bool Physics::Raycast(Vector3 pOrigin, Vector3 pDirection, float pMaxDistance, std::int32_t pLayerMask,
                      QueryTriggerInteraction pTriggers)
{
    RaycastHit hit;
    return Raycast(pOrigin, pDirection, hit, pMaxDistance, pLayerMask, pTriggers);
}

bool Physics::Raycast(const Ray& pRay, RaycastHit& pHit, float pMaxDistance, std::int32_t pLayerMask,
                      QueryTriggerInteraction pTriggers)
{
    return Raycast(pRay.origin, pRay.direction, pHit, pMaxDistance, pLayerMask, pTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 pOrigin, Vector3 pDirection, float pMaxDistance,
                                            std::int32_t pLayerMask, QueryTriggerInteraction pTriggers)
{
    return W().Ray(pOrigin, pDirection, pMaxDistance, pLayerMask, pTriggers, true);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& pRay, float pMaxDistance, std::int32_t pLayerMask,
                                            QueryTriggerInteraction pTriggers)
{
    return RaycastAll(pRay.origin, pRay.direction, pMaxDistance, pLayerMask, pTriggers);
}

int Physics::RaycastNonAlloc(const Ray& pRay, std::span<RaycastHit> pResults, float pMaxDistance,
                             std::int32_t pLayerMask, QueryTriggerInteraction pTriggers)
{
    // The full sorted list is gathered before the span's size is applied, so a short span keeps
    // the nearest hits: 8 hits with 5 slots leaves the closest 5. Slots past the returned count
    // are not cleared.
    auto hits = RaycastAll(pRay, pMaxDistance, pLayerMask, pTriggers);
    const std::size_t count = std::min(hits.size(), pResults.size());
    std::move(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(count), pResults.begin());
    return static_cast<int>(count);
}

bool Physics::Linecast(Vector3 pStart, Vector3 pEnd, RaycastHit& pHit, std::int32_t pLayerMask,
                       QueryTriggerInteraction pTriggers)
{
    return Raycast(pStart, pEnd - pStart, pHit, (pEnd - pStart).magnitude(), pLayerMask, pTriggers);
}

bool Physics::SphereCast(Vector3 pOrigin, float pRadius, Vector3 pDirection, RaycastHit& pHit, float pMaxDistance,
                         std::int32_t pLayerMask, QueryTriggerInteraction pTriggers)
{
    // The shape lives on the stack just for this sweep. A sphere looks the same from every side,
    // so Pose's default identity rotation is enough.
    btSphereShape sphere(pRadius);
    auto hits = W().Sweep(sphere, Pose(pOrigin), pDirection, pMaxDistance, pLayerMask, pTriggers, false);
    if (hits.empty()) return false;
    pHit = std::move(hits.front());
    return true;
}

bool Physics::SphereCast(const Ray& pRay, float pRadius, RaycastHit& pHit, float pMaxDistance,
                         std::int32_t pLayerMask, QueryTriggerInteraction pTriggers)
{
    return SphereCast(pRay.origin, pRadius, pRay.direction, pHit, pMaxDistance, pLayerMask, pTriggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 pOrigin, float pRadius, Vector3 pDirection,
                                               float pMaxDistance, std::int32_t pLayerMask,
                                               QueryTriggerInteraction pTriggers)
{
    btSphereShape sphere(pRadius);
    // Same sweep as SphereCast, but asking for all hits instead of the closest.
    return W().Sweep(sphere, Pose(pOrigin), pDirection, pMaxDistance, pLayerMask, pTriggers, true);
}

bool Physics::CapsuleCast(Vector3 pPoint1, Vector3 pPoint2, float pRadius, Vector3 pDirection, RaycastHit& pHit,
                          float pMaxDistance, std::int32_t pLayerMask, QueryTriggerInteraction pTriggers)
{
    btTransform pose;
    // Fills in pose as well as returning the shape, so it has to run before the sweep reads
    // either.
    auto capsule = CapsuleBetween(pPoint1, pPoint2, pRadius, pose);
    auto hits = W().Sweep(*capsule, pose, pDirection, pMaxDistance, pLayerMask, pTriggers, false);
    if (hits.empty()) return false;
    pHit = std::move(hits.front());
    return true;
}

std::vector<RaycastHit> Physics::CapsuleCastAll(Vector3 pPoint1, Vector3 pPoint2, float pRadius, Vector3 pDirection,
                                                float pMaxDistance, std::int32_t pLayerMask,
                                                QueryTriggerInteraction pTriggers)
{
    btTransform pose;
    auto capsule = CapsuleBetween(pPoint1, pPoint2, pRadius, pose);
    return W().Sweep(*capsule, pose, pDirection, pMaxDistance, pLayerMask, pTriggers, true);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 pPosition, float pRadius, std::int32_t pLayerMask,
                                                  QueryTriggerInteraction pTriggers)
{
    btSphereShape sphere(pRadius);
    return Collect(sphere, Pose(pPosition), pLayerMask, pTriggers);
}

int Physics::OverlapSphereNonAlloc(Vector3 pPosition, float pRadius, std::span<Ref<Collider>> pResults,
                                   std::int32_t pLayerMask, QueryTriggerInteraction pTriggers)
{
    return CopyInto(OverlapSphere(pPosition, pRadius, pLayerMask, pTriggers), pResults);
}

std::vector<Ref<Collider>> Physics::OverlapBox(Vector3 pCenter, Vector3 pHalfExtents, Quaternion pOrientation,
                                               std::int32_t pLayerMask, QueryTriggerInteraction pTriggers)
{
    btBoxShape box(ToBt(pHalfExtents));
    // Replaces Bullet's default collision margin with one close to zero, so that the margin has
    // next to no say in what counts as touching.
    box.setMargin(0.0001f);
    return Collect(box, Pose(pCenter, pOrientation), pLayerMask, pTriggers);
}

// Here the orientation comes after the results span, whereas OverlapBox takes it straight after
// the half extents.
int Physics::OverlapBoxNonAlloc(Vector3 pCenter, Vector3 pHalfExtents, std::span<Ref<Collider>> pResults,
                                Quaternion pOrientation, std::int32_t pLayerMask, QueryTriggerInteraction pTriggers)
{
    return CopyInto(OverlapBox(pCenter, pHalfExtents, pOrientation, pLayerMask, pTriggers), pResults);
}

std::vector<Ref<Collider>> Physics::OverlapCapsule(Vector3 pPoint0, Vector3 pPoint1, float pRadius,
                                                   std::int32_t pLayerMask, QueryTriggerInteraction pTriggers)
{
    btTransform pose;
    // The two points are cap centres, so the volume tested reaches pRadius beyond each of them.
    auto capsule = CapsuleBetween(pPoint0, pPoint1, pRadius, pose);
    return Collect(*capsule, pose, pLayerMask, pTriggers);
}

bool Physics::CheckSphere(Vector3 pPosition, float pRadius, std::int32_t pLayerMask, QueryTriggerInteraction pTriggers)
{
    // Gathers the complete overlap list and looks only at whether it is empty, so it costs as much
    // as OverlapSphere.
    return !OverlapSphere(pPosition, pRadius, pLayerMask, pTriggers).empty();
}

bool Physics::CheckBox(Vector3 pCenter, Vector3 pHalfExtents, Quaternion pOrientation, std::int32_t pLayerMask,
                       QueryTriggerInteraction pTriggers)
{
    return !OverlapBox(pCenter, pHalfExtents, pOrientation, pLayerMask, pTriggers).empty();
}

bool Physics::AnyMoverIn(const Bounds& pBox) { return W().AnyMoverIn(pBox); }

std::shared_ptr<const BakedMesh> Physics::BakeMesh(const std::shared_ptr<Mesh>& pMesh, bool pConvex)
{
    if (!pMesh) return nullptr;
    // Cooking happens before the lock is taken, so a slow bake on a worker does not hold up other
    // threads that need the cache.
    std::shared_ptr<const BakedMesh> baked = BakedMesh::Build(*pMesh, pConvex);
    auto& cache = Bakes();
    std::lock_guard lock(cache.mutex);
    auto& list = cache.byMesh[pMesh->GetInstanceID()];
    // A new bake replaces the earlier one of the same kind, while a bake of the other kind stays.
    // Baking a hull twice therefore leaves one hull entry.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& pOld) { return pOld->convex() == pConvex; }),
               list.end());
    // Cache and caller share the same bake, so a caller's copy stays valid after the cache gives
    // up its own.
    list.push_back(baked);
    return baked;
}

// Hands over a bake at most once: a match leaves the cache with the call, and a second request
// returns null unless the mesh is baked again. Null tells MeshCollider to cook for itself.
std::shared_ptr<const BakedMesh> Physics::TakeBakedMesh(const Mesh& pMesh, bool pConvex)
{
    auto& cache = Bakes();
    std::lock_guard lock(cache.mutex);
    auto it = cache.byMesh.find(pMesh.GetInstanceID());
    if (it == cache.byMesh.end()) return nullptr;
    std::shared_ptr<const BakedMesh> found;
    auto& list = it->second;
    // Both the kind and the geometry version must match. With a hull of version 3 and triangles of
    // version 2 cached for a mesh at version 3, a hull request takes the hull, then the triangles
    // are dropped as outdated and the mesh's entry disappears.
    for (auto entry = list.begin(); entry != list.end(); ++entry)
        if ((*entry)->convex() == pConvex && (*entry)->meshVersion() == pMesh.version())
        {
            // The pointer is copied before erase destroys the entry, and the loop must end there
            // because erase invalidates the iterator.
            found = *entry;
            list.erase(entry);
            break;
        }
    // Bakes of older geometry can never be used again.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& pOld) { return pOld->meshVersion() != pMesh.version(); }),
               list.end());
    // Drops the key with its last bake, so the map does not collect empty lists. This has to come
    // last, as list refers to the value inside the map.
    if (list.empty()) cache.byMesh.erase(it);
    return found;
}

void Physics::Reset()
{
    // Settings, ignored layers and ignored pairs are held by the world and go with it. Bakes are
    // held outside it and need clearing separately; those already given to colliders live on
    // through their shared pointers.
    PhysicsWorld::Shutdown();
    auto& cache = Bakes();
    std::lock_guard lock(cache.mutex);
    cache.byMesh.clear();
}

} // namespace engine
