/*
 * Selects cells by running one shape test over the whole grid in a job. Prepare ends the previous
 * job, empties the result list, fills in the shape and schedules; GetData waits and hands out the
 * list. The three shape jobs share that list with their owner, so only one may run at a time.
 */
#include "voxel_objects/destruction/VoxelDestructor.h"

#include "engine/core/Mathf.h"
#include "engine/jobs/Jobs.h"

namespace Shardwork
{
namespace
{
// The shape jobs run over their indices in order on one worker, so the selection comes out sorted.
template <typename TJob> engine::JobHandle ScheduleOverCells(const TJob& pJob, int pLength)
{
    // The lambda holds its own copy of the shape values, while its list still shares storage with
    // the owner's.
    return engine::jobs::Schedule(
        [job = pJob, pLength]() mutable
        {
            for (int i = 0; i < pLength; ++i)
                job.Execute(i);
        });
}
} // namespace

void SphereDestructorJob::Execute(int pIndex)
{
    const engine::Vector3 d = CellCentre(pIndex, indexLength) - targetPoint;
    // Squared distances avoid a root, and the border counts: at range 2 an offset of (2,0,0) gives
    // 4 and is selected, (2,1,0) gives 5 and is not.
    if (d.x * d.x + d.y * d.y + d.z * d.z <= getRadiusSqr) outputIndex.Add(pIndex);
}

void CubeDestructorJob::Execute(int pIndex)
{
    const engine::Vector3 d = CellCentre(pIndex, indexLength) - targetPoint;
    if (engine::Mathf::Abs(d.x) <= cubeHalfExtend && engine::Mathf::Abs(d.y) <= cubeHalfExtend &&
        engine::Mathf::Abs(d.z) <= cubeHalfExtend)
        outputIndex.Add(pIndex);
}

void LineDestructorJob::Execute(int pIndex)
{
    const engine::Vector3 p = CellCentre(pIndex, indexLength);
    const engine::Vector3 ab = endPoint - startPoint;
    const float lengthSqr = engine::Vector3::Dot(ab, ab);
    // A segment of no length is its start point.
    float t = lengthSqr > 0.0f ? engine::Vector3::Dot(p - startPoint, ab) / lengthSqr : 1.0f;
    // Clamping rounds off the ends: for a segment from (0,0,0) to (4,0,0), the cell (6,1,0) has t
    // 1.5, becomes 1, and is measured from the end point.
    t = engine::Mathf::Clamp01(t);
    const engine::Vector3 d = p - (startPoint + ab * (lengthSqr > 0.0f ? t : 0.0f));
    if (engine::Vector3::Dot(d, d) <= radiusSqr) outputIndex.Add(pIndex);
}

VoxelDestructor::VoxelDestructor(engine::Vector3Int pSize)
    : length(pSize.x * pSize.y * pSize.z), outputIndex(0)
{
    const engine::Vector2Int indexLength(pSize.x, pSize.y);
    // Bound once here, as Prepare only clears the list and never replaces it.
    sphereJob.outputIndex = cubeJob.outputIndex = lineJob.outputIndex = outputIndex;
    sphereJob.indexLength = cubeJob.indexLength = lineJob.indexLength = indexLength;
}

void VoxelDestructor::Prepare(const DestructionData& pData)
{
    if (dataDisposed) return;
    // The running job appends to outputIndex, so it must end before the list is cleared.
    CompleteQuietly(handle);
    outputIndex.Clear();
    switch (pData.destructionType)
    {
    case DestructionType::Cube:
        cubeJob.targetPoint = pData.start;
        cubeJob.cubeHalfExtend = pData.range;
        handle = ScheduleOverCells(cubeJob, length);
        break;
    case DestructionType::Line:
        lineJob.radiusSqr = pData.range * pData.range;
        lineJob.startPoint = pData.start;
        lineJob.endPoint = pData.end;
        handle = ScheduleOverCells(lineJob, length);
        break;
    case DestructionType::Sphere:
        sphereJob.getRadiusSqr = pData.range * pData.range;
        sphereJob.targetPoint = pData.start;
        handle = ScheduleOverCells(sphereJob, length);
        break;
    default:
        // An unknown shape schedules nothing and leaves the selection empty.
        handle = {};
        break;
    }
}

engine::NativeList<int>& VoxelDestructor::GetData()
{
    handle.Complete();
    return outputIndex;
}

void VoxelDestructor::DisposeAll()
{
    CompleteQuietly(handle);
    outputIndex.Dispose();
}
} // namespace Shardwork
