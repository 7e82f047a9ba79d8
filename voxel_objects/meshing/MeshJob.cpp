/*
 * Joins the vertex, normal, colour and index lists of one or three greedy jobs into a single mesh
 * data object with one sub-mesh. Both Execute methods only wrap their lists and pass them to
 * WriteMeshData, which also works out the bounds and stores them in the mesh data and in
 * boundsValues. The mesher reads boundsValues after the job has completed.
 */
#include "voxel_objects/meshing/MeshJob.h"

#include <limits>

namespace Shardwork
{
void WriteMeshData(std::span<const MeshLists* const> pLists, engine::MeshData& pData,
                   engine::NativeArray<engine::Vector3>& pBounds)
{
    // The totals are summed first so that each vector is reserved once, and they also decide the
    // index width below.
    std::size_t vertexCount = 0;
    std::size_t indexCount = 0;
    for (const MeshLists* lists : pLists)
    {
        vertexCount += static_cast<std::size_t>(lists->vert.Length());
        indexCount += static_cast<std::size_t>(lists->tris.Length());
    }
    pData.Clear();
    pData.vertices.reserve(vertexCount);
    pData.normals.reserve(vertexCount);
    pData.colors.reserve(vertexCount);
    pData.subMeshes.resize(1);
    std::vector<std::uint32_t>& indices = pData.subMeshes[0].indices;
    indices.reserve(indexCount);

    // The maximum starts at -kMax because numeric_limits<float>::min() is the smallest positive
    // float and would be wrong for a mesh lying wholly at negative coordinates.
    constexpr float kMax = std::numeric_limits<float>::max();
    engine::Vector3 min(kMax, kMax, kMax);
    engine::Vector3 max(-kMax, -kMax, -kMax);
    // Indices in each list count from 0, so they are shifted by the vertices already written. With
    // lists of 4, 8 and 4 vertices, index 2 of the third list becomes 14.
    std::uint32_t offset = 0;
    for (const MeshLists* lists : pLists)
    {
        const auto vert = lists->vert.AsSpan();
        pData.vertices.insert(pData.vertices.end(), vert.begin(), vert.end());
        const auto normals = lists->normals.AsSpan();
        pData.normals.insert(pData.normals.end(), normals.begin(), normals.end());
        const auto colors = lists->colors.AsSpan();
        pData.colors.insert(pData.colors.end(), colors.begin(), colors.end());
        for (int index : lists->tris.AsSpan())
            indices.push_back(static_cast<std::uint32_t>(index) + offset);
        for (const engine::Vector3& p : vert)
        {
            min = engine::Vector3::Min(min, p);
            max = engine::Vector3::Max(max, p);
        }
        offset += static_cast<std::uint32_t>(vert.size());
    }
    // The limit itself already takes the wide format: 64999 vertices use 16-bit indices, 65000 use
    // 32-bit ones.
    pData.indexFormat = vertexCount < static_cast<std::size_t>(kMax16BitMeshVertices)
                            ? engine::IndexFormat::UInt16
                            : engine::IndexFormat::UInt32;
    // A mesh without vertices gets an empty box at the origin instead of one spanning the float range.
    if (vertexCount == 0) min = max = engine::Vector3::zero();
    const engine::Vector3 size = max - min;
    pBounds[0] = min + size * 0.5f;
    pBounds[1] = size;
    pData.hasBounds = true;
    pData.bounds = engine::Bounds(pBounds[0], pBounds[1]);
}

void MeshJob::Execute()
{
    const MeshLists lists{vert, tris, colors, normals};
    const MeshLists* all[] = {&lists};
    WriteMeshData(all, dataArray[0], boundsValues);
}

void TripleMeshJob::Execute()
{
    const MeshLists first{vert1, tris1, colors1, normals1};
    const MeshLists second{vert2, tris2, colors2, normals2};
    const MeshLists third{vert3, tris3, colors3, normals3};
    const MeshLists* all[] = {&first, &second, &third};
    WriteMeshData(all, dataArray[0], boundsValues);
}
} // namespace Shardwork
