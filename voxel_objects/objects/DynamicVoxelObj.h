#pragma once
// A voxel object that can be carved: a request selects cells by shape, the selected cells become fragments,
// the grid is emptied there, and the object is meshed and tested for loose parts again, or ends as a whole.
#include "voxel_objects/DestructionData.h"
#include "voxel_objects/destruction/IDestructor.h"
#include "voxel_objects/destruction/IFragmenter.h"
#include "voxel_objects/objects/IsolatedVoxelObj.h"

namespace Shardwork
{
class DynamicVoxelObj : public IsolatedVoxelObj
{
public:
    /// The toast of a protected object.
    static constexpr const char* kProtectedMessage = "请先摧毁其他部位";

    DynamicVoxelObj() = default;
    DynamicVoxelObj(const DynamicVoxelObj& pOther);
    ~DynamicVoxelObj() override;

    std::shared_ptr<DynSettings> dynamicSettings;
    /// Report fragment counts to the host's destruction score.
    bool destroyScore = false;
    /// End the object once no more than half of its voxels at job creation remain.
    bool activeCount = false;
    int miniActiveCount = 0;
    /// Protected: every request is refused with the toast.
    bool undestruction = false;
    bool destructionActive = false;
    bool fragmenterActive = false;
    std::unique_ptr<IDestructor> destructor;
    std::unique_ptr<IFragmenter> fragmenter;
    /// World-space start of the last accepted request.
    engine::Vector3 lastDestructionPoint;

    /// Asked before a request is accepted; a listener cancels it by setting BlockDestruction.
    std::vector<std::function<void(DynamicVoxelObj& pSender, VoxDestructionEventArgs& pArgs)>> onVoxelDestruction;
    std::vector<std::function<void(std::span<const int>)>> onVoxelsRemoved;
    std::vector<std::function<void(const engine::Ref<engine::GameObject>&)>> onFragmentSpawned;

    /// True when the request (world space) was accepted and its routine started.
    bool AddDestruction(DestructionData pData, const FragmentSettings& pFragmenterSettings = {});
    bool AddDestruction_Sphere(engine::Vector3 pPosition, float pSphereRadius,
                               const FragmentSettings& pFragmenterSettings = {});
    bool AddDestruction_Cube(engine::Vector3 pPosition, float pCubeHalfExtends,
                             const FragmentSettings& pFragmenterSettings = {});
    bool AddDestruction_Line(engine::Vector3 pStart, engine::Vector3 pEnd, float pRadius,
                             const FragmentSettings& pFragmenterSettings = {});

    void CreateJobs() override;
    void QuickSetup(const engine::Ref<VoxelManager>& pManager) override;
    void DestroyVoxObj() override;
    bool CanDestroyObject() const override;
    void DisposeAll() override;
    void Update() override;
    bool AssertVoxelObject() override;
    void OnDisable() override;

    /// A hit's fragments are placed within the frame's VoxelFrameBudget, at least kFragmentsPerFrame a
    /// frame; the rest follow in the next frames, and the fragmenter counts as running until all are placed.
    static constexpr int kFragmentsPerFrame = 4;

protected:
    engine::Routine DestructionRoutine(DestructionData pData, FragmentSettings pSettings);
    void FinishFragmenting();
    /// Places waiting fragments within the frame's budget; ends the fragmenter's turn after the last.
    void SpawnPendingFragments();

private:
    /// A fragment to place: its grid (none for a one-voxel fragment of the voxel template) at its world
    /// position, fixed when the fragmenter finished.
    struct PendingFragment
    {
        std::unique_ptr<VoxelData> data;
        engine::Vector3 position;
    };
    std::vector<PendingFragment> mPendingFragments;
    std::size_t mNextFragment = 0;
    bool mSpawning = false;
    engine::Quaternion mFragmentRotation;
    engine::Ref<engine::GameObject> mFragmentTemplate; // null: the voxel template
    DestructionMode destructionMode() const
    {
        return dynamicSettings ? dynamicSettings->destructionMode : DestructionMode::Remove;
    }
};
} // namespace Shardwork
