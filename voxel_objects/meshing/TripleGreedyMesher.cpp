/*
 * Meshes a grid with three greedy jobs, one per axis, and joins their lists in a mesh job.
 * PrepareMesher copies the grid and schedules the greedy jobs; then either StartBuildMesh and
 * GetMeshFromJob finish the mesh through a scheduled job, or CreateMeshInstantly does it on the
 * calling thread. The axis jobs share the voxel and palette copies, while each has its own lists
 * and mask to write to. Buffers are kept between runs and replaced only when their length no
 * longer fits.
 */
#include "voxel_objects/meshing/TripleGreedyMesher.h"

#include "voxel_objects/VoxelData.h"

#include "engine/jobs/Jobs.h"
#include "engine/render/Mesh.h"

namespace Shardwork
{
// Sizes the buffers from the grid but copies no cells; PrepareMesher does that. Job d covers the
// axis range d to d + 1, so job 1 handles y alone.
TripleGreedyMesher::TripleGreedyMesher(float pVoxelSize, const VoxelData& pData)
    : voxels(pData.cellCount()), palette(0), boundValues(2)
{
    for (int d = 0; d < 3; ++d)
    {
        lists[d] = MeshLists{engine::NativeList<engine::Vector3>(0), engine::NativeList<int>(0),
                             engine::NativeList<engine::Color>(0), engine::NativeList<engine::Vector3>(0)};
        masks[d] = engine::NativeArray<Voxel>(GetMaskLength(pData.length));
        GreedyMesherJob& job = greedyJobs[d];
        job.inputSize = pData.length;
        job.inputTargetSize = pVoxelSize;
        job.startD = d;
        job.endD = d + 1;
    }
    Bind();
}

// The jobs hold their own container members, so this must run after a buffer is replaced and
// before the next schedule; otherwise a job would go on using the disposed one.
void TripleGreedyMesher::Bind()
{
    for (int d = 0; d < 3; ++d)
    {
        GreedyMesherJob& job = greedyJobs[d];
        job.inputVoxels = voxels;
        job.inputPalette = palette;
        job.vertices = lists[d].vert;
        job.triangles = lists[d].tris;
        job.colors = lists[d].colors;
        job.normals = lists[d].normals;
        job.mask = masks[d];
    }
    meshJob.vert1 = lists[0].vert;
    meshJob.tris1 = lists[0].tris;
    meshJob.colors1 = lists[0].colors;
    meshJob.normals1 = lists[0].normals;
    meshJob.vert2 = lists[1].vert;
    meshJob.tris2 = lists[1].tris;
    meshJob.colors2 = lists[1].colors;
    meshJob.normals2 = lists[1].normals;
    meshJob.vert3 = lists[2].vert;
    meshJob.tris3 = lists[2].tris;
    meshJob.colors3 = lists[2].colors;
    meshJob.normals3 = lists[2].normals;
    meshJob.boundsValues = boundValues;
}

void TripleGreedyMesher::PrepareMesher(const VoxelData& pData)
{
    if (dataDisposed) return;
    // Jobs of an earlier run may still be using these buffers, so they are completed before
    // anything is overwritten or disposed.
    CompleteGreedyJobs();
    meshJobHandle.Complete();
    if (pData.cellCount() != voxels.Length())
    {
        voxels.Dispose();
        voxels = engine::NativeArray<Voxel>(pData.cellCount());
    }
    // Masks only grow. One made for an 8x4x2 grid has 64 cells and is kept for a 4x4x4 grid, which
    // needs 16.
    for (auto& mask : masks)
        if (GetMaskLength(pData.length) > mask.Length())
        {
            mask.Dispose();
            mask = engine::NativeArray<Voxel>(GetMaskLength(pData.length));
        }
    voxels.CopyFrom(pData.voxels.AsSpan());
    // A palette of equal length is overwritten in place; a different length needs a new array.
    if (palette.Length() == pData.palette.Length())
        palette.CopyFrom(pData.palette.AsSpan());
    else
    {
        palette.Dispose();
        palette = engine::NativeArray<engine::Color>(pData.palette.AsSpan());
    }
    Bind();
    for (int d = 0; d < 3; ++d)
    {
        // The size is set on every run, since a grid with the same cell count can have other
        // dimensions: 2x3x4 and 4x3x2 both have 24 cells.
        greedyJobs[d].inputSize = pData.length;
        handles[d] = engine::jobs::Schedule(greedyJobs[d]);
    }
}

bool TripleGreedyMesher::IsGreedyJobFinished() const
{
    return handles[0].IsCompleted() && handles[1].IsCompleted() && handles[2].IsCompleted();
}

void TripleGreedyMesher::CompleteGreedyJobs()
{
    for (auto& handle : handles)
        handle.Complete();
}

void TripleGreedyMesher::StartBuildMesh()
{
    if (dataDisposed) return;
    // The mesh job reads the lists that the greedy jobs fill, so it must not be scheduled before
    // they are done.
    CompleteGreedyJobs();
    meshJob.dataArray = engine::Mesh::AllocateWritableMeshData(1);
    meshJobHandle = engine::jobs::Schedule(meshJob);
}

std::shared_ptr<engine::Mesh> TripleGreedyMesher::GetMeshFromJob()
{
    // After disposal the caller gets an empty mesh, not null; null is kept for a zero-size grid.
    if (dataDisposed) return std::make_shared<engine::Mesh>();
    meshJobHandle.Complete();
    return ApplyMeshData();
}

std::shared_ptr<engine::Mesh> TripleGreedyMesher::CreateMeshInstantly()
{
    if (dataDisposed) return std::make_shared<engine::Mesh>();
    CompleteGreedyJobs();
    meshJob.dataArray = engine::Mesh::AllocateWritableMeshData(1);
    meshJob.Execute();
    return ApplyMeshData();
}

std::shared_ptr<engine::Mesh> TripleGreedyMesher::ApplyMeshData()
{
    auto mesh = std::make_shared<engine::Mesh>();
    if (!meshJob.dataArray.IsCreated()) return mesh;
    engine::Mesh::ApplyAndDisposeWritableMeshData(meshJob.dataArray, *mesh, kNoUpdateFlags);
    // Applying the data has used up the array, so the member is reset and the IsCreated test above
    // can tell that no new data is waiting.
    meshJob.dataArray = {};
    // The update flags switch off bounds recalculation, so the mesh takes the centre and size
    // computed by the job.
    mesh->bounds(engine::Bounds(boundValues[0], boundValues[1]));
    return mesh;
}

// Completes every handle first, because a running job still uses the containers released below.
void TripleGreedyMesher::DisposeAll()
{
    for (auto& handle : handles)
        CompleteQuietly(handle);
    CompleteQuietly(meshJobHandle);
    meshJob.dataArray.Dispose();
    for (MeshLists& l : lists)
    {
        l.vert.Dispose();
        l.tris.Dispose();
        l.colors.Dispose();
        l.normals.Dispose();
    }
    for (auto& mask : masks)
        mask.Dispose();
    voxels.Dispose();
    palette.Dispose();
    boundValues.Dispose();
}
} // namespace Shardwork
