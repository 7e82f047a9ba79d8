#pragma once
// Mesh jobs: write the lists of greedy jobs into writable mesh data (positions, normals, colours), one
// sub-mesh of triangles, the index width by vertex count, and bounds computed here so the main thread
// never recomputes them.
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/jobs/NativeArray.h"
#include "engine/jobs/NativeList.h"
#include "engine/render/MeshData.h"

#include <span>

namespace Shardwork
{
/// Below this many vertices a mesh uses 16-bit indices.
inline constexpr int kMax16BitMeshVertices = 65000;

/// The update flags job-built meshes are applied with: no index validation, bone-bounds reset, user
/// notification or bounds recalculation.
inline constexpr engine::MeshUpdateFlags kNoUpdateFlags =
    engine::MeshUpdateFlags::DontValidateIndices | engine::MeshUpdateFlags::DontResetBoneBounds |
    engine::MeshUpdateFlags::DontNotifyMeshUsers | engine::MeshUpdateFlags::DontRecalculateBounds;

/// The lists one greedy job fills.
struct MeshLists
{
    engine::NativeList<engine::Vector3> vert;
    engine::NativeList<int> tris;
    engine::NativeList<engine::Color> colors;
    engine::NativeList<engine::Vector3> normals;
};

struct MeshJob
{
    engine::NativeList<engine::Vector3> vert;
    engine::NativeList<int> tris;
    engine::NativeList<engine::Color> colors;
    engine::NativeList<engine::Vector3> normals;
    engine::MeshDataArray dataArray;
    /// Bounds centre, bounds size.
    engine::NativeArray<engine::Vector3> boundsValues;

    void Execute();
};

/// Joins the lists of the three axis jobs in axis order, continuing the vertex numbering across them.
struct TripleMeshJob
{
    engine::NativeList<engine::Vector3> vert1;
    engine::NativeList<int> tris1;
    engine::NativeList<engine::Color> colors1;
    engine::NativeList<engine::Vector3> normals1;
    engine::NativeList<engine::Vector3> vert2;
    engine::NativeList<int> tris2;
    engine::NativeList<engine::Color> colors2;
    engine::NativeList<engine::Vector3> normals2;
    engine::NativeList<engine::Vector3> vert3;
    engine::NativeList<int> tris3;
    engine::NativeList<engine::Color> colors3;
    engine::NativeList<engine::Vector3> normals3;
    engine::MeshDataArray dataArray;
    engine::NativeArray<engine::Vector3> boundsValues;

    void Execute();
};

/// Fills pData from the lists in order and stores centre and size in pBounds.
void WriteMeshData(std::span<const MeshLists* const> pLists, engine::MeshData& pData,
                   engine::NativeArray<engine::Vector3>& pBounds);
} // namespace Shardwork
