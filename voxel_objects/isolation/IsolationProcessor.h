#pragma once
// Builds one grid per loose component (label 2 and above) from a copy of the cells taken when the
// processor was made; cells of a grid are only ever emptied afterwards, so the copy still holds them.
#include "voxel_objects/VoxelJob.h"
#include "voxel_objects/isolation/IVoxIsolation.h"

#include "engine/jobs/JobHandle.h"
#include "engine/jobs/NativeArray.h"
#include "engine/jobs/NativeList.h"

#include <memory>
#include <vector>

namespace Shardwork
{
struct IsolationProcessorJob
{
    std::span<const IsolationLabel> isolationData;
    engine::NativeArray<Voxel> voxels;
    engine::NativeList<Voxel> outputFragments;
    /// Per component its minimum corner and its maximum corner plus one.
    engine::NativeList<engine::Vector3Int> outputLengths;
    /// Labels already handled, in the order their components came out.
    engine::NativeList<IsolationLabel> checkedLabels;
    engine::Vector3Int indexLength;

    void Execute();
};

class IsolationProcessor final : public VoxelJob
{
public:
    explicit IsolationProcessor(const VoxelData& pData);
    ~IsolationProcessor() override { Dispose(); }

    /// Schedules the fragment building over the labels; they must stay unchanged until it completes.
    void ProcessIsolationData(std::span<const IsolationLabel> pData);
    bool ProcessorCompleted() const { return handle.IsCompleted(); }
    /// Completes the job: one grid per component (with its own copy of pData's palette) and, in pPositions,
    /// the components' minimum corners; nothing when no component came out.
    std::vector<std::unique_ptr<VoxelData>> CreateFragments(const VoxelData& pData,
                                                            std::vector<engine::Vector3>& pPositions);
    void DisposeAll() override;

    engine::NativeArray<Voxel> voxels;
    engine::NativeList<Voxel> outputFragments;
    engine::NativeList<engine::Vector3Int> outputLengths;
    engine::NativeList<IsolationLabel> checkedLabels;
    IsolationProcessorJob processorJob;
    engine::JobHandle handle;
};
} // namespace Shardwork
