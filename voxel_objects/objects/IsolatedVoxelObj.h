#pragma once
// A voxel object that finds the parts no longer connected to its origin face after every change, empties
// them and, in the Fragment mode, rebuilds each as a new object at the same place.
#include "voxel_objects/isolation/CCL_Isolator.h"
#include "voxel_objects/isolation/IsolationProcessor.h"
#include "voxel_objects/objects/VoxelObjBase.h"

namespace Shardwork
{
class IsolatedVoxelObj : public VoxelObjBase
{
public:
    IsolatedVoxelObj() = default;
    IsolatedVoxelObj(const IsolatedVoxelObj& pOther);
    ~IsolatedVoxelObj() override;

    std::shared_ptr<IsoSettings> isoSettings;
    /// The face whose connected voxels stay.
    IsolationOrigin isolationOrigin = IsolationOrigin::YNeg;
    /// Parent of the objects made from detached parts and of one-voxel fragments; handed on to fragments.
    engine::Ref<engine::Transform> fragmentParent;

    bool isolatorActive = false;
    bool isolationProcessorActive = false;
    bool isolatorRequested = false;
    /// No isolation pass may start (a carving request is between acceptance and its routine's end).
    bool lockIsolatorRun = false;
    /// A finished isolation pass asks for no mesh (the carving routine will).
    bool lockIsolatorRebuild = false;
    /// Keeps the occupancy of the grid for its passes, told of the cells the object's carving and isolation
    /// empty; code that changes the grid's cells any other way calls its CellsChanged.
    std::unique_ptr<CCL_Isolator> isolator;
    std::unique_ptr<IsolationProcessor> isolationProcessor;

    std::vector<std::function<void(const engine::Ref<engine::GameObject>&)>> onIsolationFragmentCreated;
    std::vector<std::function<void(std::span<const IsolationLabel>)>> onIsolationDataReturned;

    void Start() override;
    void CreateJobs() override;
    void QuickSetup(const engine::Ref<VoxelManager>& pManager) override;
    void DestroyVoxObj() override;
    bool CanDestroyObject() const override;
    void DisposeAll() override;
    void Update() override;
    bool AssertVoxelObject() override;

protected:
    IsolationMode isolationMode() const { return isoSettings ? isoSettings->isolationMode : IsolationMode::None; }
    /// The isolation part of the per-frame step (after the base part).
    void UpdateIsolation();
    void FinishIsolation();
    void FinishFragmentProcessing();
    /// The grid's active cells: from the isolator's kept occupancy once it keeps one (a word count instead
    /// of a scan of every cell on the main thread), else from the cells. Needs a grid.
    int CurrentActiveCount() const;
    /// Whether the grid has more than pMin active cells, the same way.
    bool CurrentActiveCountLarger(int pMin) const;
};
} // namespace Shardwork
