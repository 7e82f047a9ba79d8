#pragma once
// Cooks a voxel object's new mesh for its mesh collider on a worker; the collider takes it on the main
// thread.
#include "voxel_objects/VoxelJob.h"

#include "engine/jobs/JobHandle.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <memory>

namespace engine
{
class BakedMesh;
class Mesh;
class MeshCollider;
} // namespace engine

namespace Shardwork
{
struct MeshBakeInformation
{
    /// Identity of the mesh being baked.
    int InstanceID = 0;
    /// 1 for a convex collider.
    std::uint8_t Convex = 0;
    std::uint32_t CookingOptions = 0;
};

struct ColliderBakeJob
{
    MeshBakeInformation bakeInfo;
    /// Held by the job itself, so the mesh outlives its bake whoever drops it meanwhile.
    std::shared_ptr<engine::Mesh> mesh;
    /// Filled by the run.
    std::shared_ptr<std::shared_ptr<const engine::BakedMesh>> result;

    void Execute();
};

class ColliderBaker final : public VoxelJob
{
public:
    ColliderBaker() = default;
    ~ColliderBaker() override { Dispose(); }

    /// Nothing when either is missing; otherwise schedules the bake of pMesh with the collider's convex flag.
    /// A bake still running is completed first.
    void BakeCollider(const engine::Ref<engine::MeshCollider>& pCollider, std::shared_ptr<engine::Mesh> pMesh,
                      std::uint32_t pCookingOptions = 0);
    bool isCompleted() const { return handle.IsCompleted(); }
    /// Completes the bake; the remembered collider, when it still exists, takes the baked mesh.
    void FinishBaking();
    /// Completes the bake and forgets collider and mesh.
    void DisposeAll() override;

    ColliderBakeJob bakeJob;
    engine::JobHandle handle;
    engine::Ref<engine::MeshCollider> collider;
    std::shared_ptr<engine::Mesh> mesh;
};
} // namespace Shardwork
