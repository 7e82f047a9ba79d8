#pragma once
// The scene component that turns a voxel grid into a visible, colliding object. It owns the grid and the
// mesher, meshes again whenever the grid changed (in worker jobs polled once per frame), keeps the collider
// and the navigation obstacle in step with the mesh, and ends the object when its mesh becomes empty or a
// subclass asks for it.
#include "voxel_objects/IVoxelDataTarget.h"
#include "voxel_objects/VoxelData.h"
#include "voxel_objects/VoxelSettings.h"
#include "voxel_objects/meshing/ColliderBaker.h"
#include "voxel_objects/meshing/MesherBase.h"
#include "voxel_objects/objects/VoxelObjectHost.h"

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine
{
class Collider;
class Mesh;
class MeshFilter;
namespace vox
{
struct VoxVoxel;
}
} // namespace engine

namespace Shardwork
{
class VoxelManager;

enum class ScaleType : std::int32_t
{
    /// objectScale is the edge of one voxel in world units.
    Voxel = 0,
    /// objectScale is the length of the grid's diagonal.
    Units = 1
};

class VoxelObjBase : public engine::Behaviour, public IVoxelDataTarget
{
public:
    VoxelObjBase() = default;
    /// Copies the scene values; grid, jobs, mesh and state start afresh in the copy.
    VoxelObjBase(const VoxelObjBase& pOther);
    ~VoxelObjBase() override;

    // --- Scene values ------------------------------------------------------------------------------------
    /// Place the mesh so that the pivot lies at the object's origin; needs targetFilter on a child object.
    bool setPivot = true;
    /// The pivot as fractions of the mesh bounds per axis (0 minimum, 1 maximum).
    engine::Vector3 pivotPlacement{0.5f, 0.5f, 0.5f};
    ScaleType scaleType = ScaleType::Voxel;
    float objectScale = 1.0f;
    /// Voxel size given to the fragments this object takes from the pool.
    float dynamicScale = 1.0f;
    /// Receives the mesh; its node is the frame of the voxel coordinates (cell centre = cell x voxel size).
    engine::Ref<engine::MeshFilter> targetFilter;
    /// A mesh collider or a box collider, or none.
    engine::Ref<engine::Collider> targetCollider;
    std::shared_ptr<MeshSettingsObj> meshSettings;
    engine::Ref<IVoxelObstacle> dynamicObstacle;
    /// Keep startVoxelCount and currentVoxelCount.
    bool calculateVoxelCount = false;

    // --- State -------------------------------------------------------------------------------------------
    /// The pivot has been placed since the last Create.
    bool pivotInit = false;
    /// Active voxels when the grid was assigned.
    int startVoxelCount = 0;
    /// Active voxels when the last mesh routine began.
    int currentVoxelCount = 0;
    std::unique_ptr<VoxelData> voxelData;
    std::unique_ptr<MesherBase> mesher;
    /// Made once and kept for the object's life.
    std::unique_ptr<ColliderBaker> colliderBaker;
    /// The current mesh; the previous one is dropped when a new one arrives.
    std::shared_ptr<engine::Mesh> cMesh;
    bool isCreated = false;
    bool meshRegenerationActive = false;
    bool colliderBakeActive = false;
    bool meshRegenerationRequested = false;
    bool colliderBakeRequested = false;
    bool objectDestructionRequested = false;
    /// The object has a grid and passed its checks; otherwise its per-frame step does nothing.
    bool isValidObject = false;

    std::vector<std::function<void(const std::shared_ptr<engine::Mesh>&)>> onMeshGenerated;
    std::vector<std::function<void(VoxelData&)>> onVoxelDataLoaded;
    std::vector<std::function<void()>> onVoxelDestroy;

    // --- Operations --------------------------------------------------------------------------------------
    /// Edge of one voxel in world units; raises std::logic_error for an unknown scale type.
    float GetSingleVoxelSize() const;
    int ActiveVoxelCount() const { return voxelData ? voxelData->GetActiveVoxelCount() : 0; }

    void Start() override;
    virtual void CreateJobs();
    virtual void Create(bool pEditorMode);
    /// Ignored while a mesh routine runs (the grid is released with the pointer).
    void AssignVoxelData(std::unique_ptr<VoxelData> pData, bool pEditorMode) override;
    void Clear() override;
    /// Ends the object without the unit recycling or empty action.
    virtual void OnRecycle();
    /// Editor tooling: the "Voxel Mesh" child with holder, collider and renderer, and the manager's defaults.
    virtual void QuickSetup(const engine::Ref<VoxelManager>& pManager);
    virtual void DestroyVoxObj();
    virtual bool CanDestroyObject() const { return true; }
    virtual void DisposeAll();
    void Update() override;
    virtual bool AssertVoxelObject();

    void SetMesh(std::shared_ptr<engine::Mesh> pMesh, bool pEditorMode);

    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    static engine::Vector3 To3D(int pIndex, int pXMax, int pYMax);
    engine::Vector3 To3D(int pIndex) const;
    static int To1D(engine::Vector3 pPoint, int pXMax, int pYMax);
    static engine::Vector3 GetMinV3(const std::vector<engine::vox::VoxVoxel>& pVoxels);
    /// A palette colour at a random index.
    engine::Color GetColorFromVoxelData() const;

protected:
    /// The mesh routine (one per object at a time).
    virtual engine::Routine GenerateMesh(bool pEditorMode);
    /// The node whose local space holds the voxel coordinates.
    engine::Ref<engine::Transform> VoxelSpace() const;
    /// A voxel position (minimum corner) of this object in world space.
    engine::Vector3 VoxelToWorld(engine::Vector3 pVoxel) const;

private:
    void ReleaseMeshFromTargets();
    /// Holds the body kinematic while its mesh collider waits for its first bake.
    void FreezeUntilBaked();
};
} // namespace Shardwork
