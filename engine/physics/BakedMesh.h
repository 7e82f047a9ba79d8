#pragma once

#include "engine/core/Vector.h"
#include "engine/physics/TriangleTree.h"

#include <cstdint>
#include <memory>
#include <vector>


namespace engine
{

class Mesh;

/// Collision data cooked from a mesh: a triangle tree, or a convex hull's planes. Owns its copy of the geometry,
/// so building it reads the mesh once and never touches it again; safe to build on a worker.
class BakedMesh
{
public:
    /// Cooks pMesh's triangles (all sub-meshes). An empty or degenerate mesh gives a BakedMesh with no shape.
    static std::shared_ptr<BakedMesh> Build(const Mesh& pMesh, bool pConvex);
    /// Cooks raw triangles.
    static std::shared_ptr<BakedMesh> Build(std::vector<Vector3> pVertices, std::vector<int> pIndices, bool pConvex);

    ~BakedMesh();
    BakedMesh(const BakedMesh&) = delete;
    BakedMesh& operator=(const BakedMesh&) = delete;

    int meshInstanceId() const { return mMeshId; }
    std::uint64_t meshVersion() const { return mMeshVersion; }
    bool convex() const { return mConvex; }
    bool empty() const { return mEmpty; }
    int triangleCount() const { return static_cast<int>(mIndices.size() / 3); }
    const std::vector<Vector3>& vertices() const { return mVertices; }
    const std::vector<int>& indices() const { return mIndices; }

    /// Tree over the triangles (empty for convex bakes).
    const TriangleTree& tree() const { return mTree; }

    /// True when the point (mesh space) lies inside the hull; only meaningful for convex bakes.
    bool ContainsPoint(Vector3 pPoint) const;

private:
    struct Key
    {
    };

public:
    explicit BakedMesh(Key);

private:
    std::vector<Vector3> mVertices;
    std::vector<int> mIndices;
    int mMeshId = 0;
    std::uint64_t mMeshVersion = 0;
    bool mConvex = false;
    TriangleTree mTree;
    // Outward planes of the hull's faces (normal, offset) for inside tests.
    std::vector<Vector3> mPlaneNormals;
    std::vector<float> mPlaneOffsets;
    bool mEmpty = true;
};

} // namespace engine
