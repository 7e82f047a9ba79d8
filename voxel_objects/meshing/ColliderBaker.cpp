#include "voxel_objects/meshing/ColliderBaker.h"

#include "engine/jobs/Jobs.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"

namespace Shardwork
{
void ColliderBakeJob::Execute()
{
    if (!mesh || !result) return;
    *result = engine::Physics::BakeMesh(mesh, bakeInfo.Convex == 1);
}

void ColliderBaker::BakeCollider(const engine::Ref<engine::MeshCollider>& pCollider,
                                 std::shared_ptr<engine::Mesh> pMesh, std::uint32_t pCookingOptions)
{
    if (dataDisposed || !pCollider || !pMesh) return;
    CompleteQuietly(handle);
    // A bake nobody took (its owner went back to a pool meanwhile) is replaced: its cooked mesh leaves the
    // physics cache, where nothing would ever take it.
    if (bakeJob.mesh) engine::Physics::TakeBakedMesh(*bakeJob.mesh, bakeJob.bakeInfo.Convex == 1);
    collider = pCollider;
    mesh = std::move(pMesh);
    bakeJob.bakeInfo.InstanceID = mesh->GetInstanceID();
    bakeJob.bakeInfo.Convex = collider->convex() ? 1 : 0;
    bakeJob.bakeInfo.CookingOptions = pCookingOptions;
    bakeJob.mesh = mesh;
    bakeJob.result = std::make_shared<std::shared_ptr<const engine::BakedMesh>>();
    handle = engine::jobs::Schedule(bakeJob);
}

void ColliderBaker::FinishBaking()
{
    handle.Complete();
    // The collider finds the fresh bake in the physics cache instead of cooking the mesh again.
    if (collider && mesh) collider->SetSharedMesh(mesh);
    bakeJob.mesh.reset();
    bakeJob.result.reset();
}

void ColliderBaker::DisposeAll()
{
    CompleteQuietly(handle);
    // A bake nobody took would wait in the physics cache for a mesh that is gone.
    if (bakeJob.mesh) engine::Physics::TakeBakedMesh(*bakeJob.mesh, bakeJob.bakeInfo.Convex == 1);
    bakeJob.mesh.reset();
    bakeJob.result.reset();
    collider = nullptr;
    mesh.reset();
}
} // namespace Shardwork
