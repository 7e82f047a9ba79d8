/*
 * Builds a grid's mesh in two steps: a greedy job fills the vertex, triangle, normal and colour
 * lists, and a mesh job takes those lists together with writable mesh data. PrepareMesher comes
 * first, followed either by StartBuildMesh and GetMeshFromJob, or by CreateMeshInstantly, which
 * does the second step on the calling thread. The jobs work on the buffers held here, so a buffer
 * that is replaced must also be handed to its job again.
 */
#include "voxel_objects/meshing/GreedyMesher.h"

#include "voxel_objects/VoxelData.h"

#include "engine/jobs/Jobs.h"
#include "engine/render/Mesh.h"

namespace Shardwork
{
GreedyMesher::GreedyMesher(float pVoxelSize, const VoxelData& pData)
    : vertices(0), triangles(0), colors(0), normals(0), mask(GetMaskLength(pData.length)),
      inputVoxels(pData.cellCount()), inputPalette(0), boundValues(2)
{
    greedyJob.inputVoxels = inputVoxels;
    greedyJob.inputSize = pData.length;
    greedyJob.inputTargetSize = pVoxelSize;
    greedyJob.vertices = vertices;
    greedyJob.triangles = triangles;
    greedyJob.normals = normals;
    greedyJob.colors = colors;
    greedyJob.mask = mask;
    // The end is exclusive, so one job covers axes 0, 1 and 2.
    greedyJob.startD = 0;
    greedyJob.endD = 3;
    meshJob.vert = vertices;
    meshJob.tris = triangles;
    meshJob.colors = colors;
    meshJob.normals = normals;
    meshJob.boundsValues = boundValues;
}

void GreedyMesher::PrepareMesher(const VoxelData& pData)
{
    if (dataDisposed) return;
    // The buffers are about to be overwritten: a run still going (never, when used in turn) ends first.
    greedyJobHandle.Complete();
    meshJobHandle.Complete();
    // A grid of another size than the one this mesher was made for gets buffers of its own size.
    if (pData.cellCount() != inputVoxels.Length())
    {
        inputVoxels.Dispose();
        inputVoxels = engine::NativeArray<Voxel>(pData.cellCount());
        greedyJob.inputVoxels = inputVoxels;
    }
    // The mask only grows: the job indexes it by the current plane's width, so spare cells at the
    // end do no harm.
    if (GetMaskLength(pData.length) > mask.Length())
    {
        mask.Dispose();
        mask = engine::NativeArray<Voxel>(GetMaskLength(pData.length));
        greedyJob.mask = mask;
    }
    inputVoxels.CopyFrom(pData.voxels.AsSpan());
    if (inputPalette.Length() == pData.palette.Length())
        inputPalette.CopyFrom(pData.palette.AsSpan());
    else
    {
        // The first non-empty palette also lands here, because the constructor starts with length
        // 0 and gives the job no palette.
        inputPalette.Dispose();
        inputPalette = engine::NativeArray<engine::Color>(pData.palette.AsSpan());
        greedyJob.inputPalette = inputPalette;
    }
    // Set on every pass, since grids of equal cell count can differ in shape: 2 x 8 x 4 and 4 x 4
    // x 4 both hold 64 cells.
    greedyJob.inputSize = pData.length;
    greedyJobHandle = engine::jobs::Schedule(greedyJob);
}

void GreedyMesher::StartBuildMesh()
{
    if (dataDisposed) return;
    greedyJobHandle.Complete();
    // Without faces no mesh data is allocated, and GetMeshFromJob then returns an empty mesh.
    if (vertices.Length() == 0) return;
    meshJob.dataArray = engine::Mesh::AllocateWritableMeshData(1);
    meshJobHandle = engine::jobs::Schedule(meshJob);
}

std::shared_ptr<engine::Mesh> GreedyMesher::GetMeshFromJob()
{
    if (dataDisposed || vertices.Length() == 0) return std::make_shared<engine::Mesh>();
    meshJobHandle.Complete();
    return ApplyMeshData();
}

std::shared_ptr<engine::Mesh> GreedyMesher::CreateMeshInstantly()
{
    if (dataDisposed) return std::make_shared<engine::Mesh>();
    greedyJobHandle.Complete();
    if (vertices.Length() == 0) return std::make_shared<engine::Mesh>();
    meshJob.dataArray = engine::Mesh::AllocateWritableMeshData(1);
    meshJob.Execute();
    return ApplyMeshData();
}

std::shared_ptr<engine::Mesh> GreedyMesher::ApplyMeshData()
{
    auto mesh = std::make_shared<engine::Mesh>();
    if (!meshJob.dataArray.IsCreated()) return mesh;
    engine::Mesh::ApplyAndDisposeWritableMeshData(meshJob.dataArray, *mesh, kNoUpdateFlags);
    // Forgets the consumed data, so it is not applied or disposed a second time.
    meshJob.dataArray = {};
    mesh->bounds(engine::Bounds(boundValues[0], boundValues[1]));
    return mesh;
}

void GreedyMesher::DisposeAll()
{
    // Both jobs must have ended before the buffers they use are released.
    CompleteQuietly(greedyJobHandle);
    CompleteQuietly(meshJobHandle);
    meshJob.dataArray.Dispose();
    vertices.Dispose();
    triangles.Dispose();
    colors.Dispose();
    normals.Dispose();
    mask.Dispose();
    inputVoxels.Dispose();
    inputPalette.Dispose();
    boundValues.Dispose();
}
} // namespace Shardwork
