#pragma once

#include "engine/render/MeshData.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine
{

/// Triangle mesh: shared vertex arrays (positions, normals, colours, two UV channels) and sub-meshes
/// with their own triangle lists. Shared between renderers and colliders through std::shared_ptr.
class Mesh
{
public:
    Mesh();
    explicit Mesh(std::string pName);
    /// A copy is a new mesh (own identity) with the same geometry.
    Mesh(const Mesh& pOther);
    /// Takes the other's geometry and keeps this mesh's identity.
    Mesh& operator=(const Mesh& pOther);

    std::string name;

    /// Unique for the life of the process; never 0.
    int GetInstanceID() const { return mInstanceId; }
    /// Grows by one on every change of geometry, so colliders and renderers notice edits.
    std::uint64_t version() const { return mVersion; }

    /// Per-vertex arrays; normals, colours and UVs are empty or as long as the vertices.
    const std::vector<Vector3>& vertices() const { return mData.vertices; }
    const std::vector<Vector3>& normals() const { return mData.normals; }
    const std::vector<Color>& colors() const { return mData.colors; }
    const std::vector<Vector2>& uv() const { return mData.uv; }
    const std::vector<Vector2>& uv2() const { return mData.uv2; }
    int vertexCount() const { return static_cast<int>(mData.vertices.size()); }

    /// Sets the positions; a count above 65535 switches the index format to 32 bits. Recomputes bounds.
    void SetVertices(std::vector<Vector3> pVertices);
    void vertices(std::vector<Vector3> pVertices) { SetVertices(std::move(pVertices)); }
    /// Per-vertex arrays: empty, or as long as the vertex array.
    void SetNormals(std::vector<Vector3> pNormals);
    void SetColors(std::vector<Color> pColors);
    void SetColors(const std::vector<Color32>& pColors);
    /// Channel 0 is the main texture coordinates, channel 1 the second set (light values in the chunks).
    void SetUVs(int pChannel, std::vector<Vector2> pUvs);
    /// Copies into the mesh's own arrays, reusing their storage (for meshes rebuilt often); the same
    /// checks as the setters above.
    void AssignVertices(std::span<const Vector3> pVertices);
    /// The same with the box of these vertices, known to the caller (kept as it is, not recomputed).
    void AssignVertices(std::span<const Vector3> pVertices, const Bounds& pBounds);
    void AssignNormals(std::span<const Vector3> pNormals);
    void AssignUVs(int pChannel, std::span<const Vector2> pUvs);
    void normals(std::vector<Vector3> pNormals) { SetNormals(std::move(pNormals)); }
    void colors(std::vector<Color> pColors) { SetColors(std::move(pColors)); }
    void uv(std::vector<Vector2> pUvs) { SetUVs(0, std::move(pUvs)); }
    void uv2(std::vector<Vector2> pUvs) { SetUVs(1, std::move(pUvs)); }

    int subMeshCount() const { return static_cast<int>(mData.subMeshes.size()); }
    /// Grows with empty lists or drops the last ones.
    void subMeshCount(int pCount);
    /// Sets one sub-mesh's triangle list (three indices per triangle); grows the sub-mesh count as needed.
    /// Indices must lie below the vertex count.
    void SetTriangles(const std::vector<int>& pTriangles, int pSubMesh, bool pCalculateBounds = true);
    void SetIndices(std::vector<std::uint32_t> pIndices, int pSubMesh, bool pCalculateBounds = true);
    /// As SetTriangles and SetIndices, copying into the sub-mesh's own storage; a Clear keeps one list's
    /// storage for the next triangles set.
    void AssignTriangles(std::span<const int> pTriangles, int pSubMesh, bool pCalculateBounds = true);
    void AssignIndices(std::span<const std::uint32_t> pIndices, int pSubMesh, bool pCalculateBounds = true);
    /// One sub-mesh's triangle list; an index past the sub-meshes raises std::out_of_range.
    std::vector<int> GetTriangles(int pSubMesh) const;
    const std::vector<std::uint32_t>& GetIndices(int pSubMesh) const;
    /// Every sub-mesh's triangles in order.
    std::vector<int> triangles() const;
    /// One sub-mesh holding these triangles.
    void triangles(const std::vector<int>& pTriangles);
    /// Total number of indices over all sub-meshes.
    int indexCount() const;

    /// Width of the index buffer the backend uploads.
    IndexFormat indexFormat() const { return mData.indexFormat; }
    /// 16 bits is refused while the mesh holds more than 65535 vertices.
    void indexFormat(IndexFormat pFormat);

    /// Local box around the vertices (recomputed when vertices or triangles are set).
    const Bounds& bounds() const { return mData.bounds; }
    /// Explicit bounds, kept until the next recalculation.
    void bounds(const Bounds& pBounds) { mData.bounds = pBounds; }
    void RecalculateBounds();
    /// Smooth normals: each vertex gets the normalised sum of its triangles' face normals.
    void RecalculateNormals();

    /// Removes every vertex and triangle; the name and the dynamic mark stay.
    void Clear(bool pKeepVertexLayout = true);

    /// Tells the renderer the mesh changes often.
    void MarkDynamic() { mDynamic = true; }
    bool isDynamic() const { return mDynamic; }

    /// Copy of every buffer, as a job would fill it.
    MeshData ToMeshData() const { return mData; }
    /// Takes over the buffers of pData. Indices are checked unless DontValidateIndices; bounds are computed
    /// unless pData carries them or DontRecalculateBounds is given.
    void ApplyMeshData(MeshData pData, MeshUpdateFlags pFlags = MeshUpdateFlags::Default);

    /// pCount empty writable buffers for jobs to fill.
    static MeshDataArray AllocateWritableMeshData(int pCount) { return MeshDataArray(pCount); }
    /// Applies buffer i to pMeshes[i] and releases the buffers.
    static void ApplyAndDisposeWritableMeshData(MeshDataArray& pData, const std::vector<std::shared_ptr<Mesh>>& pMeshes,
                                                MeshUpdateFlags pFlags = MeshUpdateFlags::Default);
    static void ApplyAndDisposeWritableMeshData(MeshDataArray& pData, Mesh& pMesh,
                                                MeshUpdateFlags pFlags = MeshUpdateFlags::Default);

private:
    void Changed() { ++mVersion; }
    void CheckVertexArray(std::size_t pCount, const char* pWhat) const;
    void CheckIndices(std::span<const std::uint32_t> pIndices) const;
    /// Sub-mesh pSubMesh, made (with the kept storage) when missing.
    std::vector<std::uint32_t>& SubMeshIndices(int pSubMesh);
    void VerticesChanged();
    void FitVertexArrays();
    void CopyVertices(std::span<const Vector3> pVertices);

    MeshData mData;
    /// Storage of the first sub-mesh's list and of the assigned vertex streams, kept over a Clear with their
    /// old entries, so the next Assign copies over them as one block (the vector types construct every entry
    /// they grow by).
    std::vector<std::uint32_t> mSpareIndices;
    std::vector<Vector3> mSpareVertices;
    std::vector<Vector3> mSpareNormals;
    std::vector<Vector2> mSpareUv;
    std::vector<Vector2> mSpareUv2;
    int mInstanceId;
    std::uint64_t mVersion = 1;
    bool mDynamic = false;
};

} // namespace engine
