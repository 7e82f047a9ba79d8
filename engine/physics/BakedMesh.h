#pragma once

#include "engine/core/Vector.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionShape;
class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;
class btConvexHullShape;

namespace engine
{

class Mesh;

/// Collision data cooked from a mesh: a triangle tree, or a convex hull. Owns its copy of the geometry,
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
    bool empty() const { return mShape == nullptr; }
    int triangleCount() const { return static_cast<int>(mIndices.size() / 3); }
    const std::vector<Vector3>& vertices() const { return mVertices; }
    const std::vector<int>& indices() const { return mIndices; }

    /// The Bullet shape in the mesh's own space (unscaled); null when empty.
    btCollisionShape* shape() const { return mShape; }
    /// Triangle tree for ray queries; null for convex hulls.
    btBvhTriangleMeshShape* triangleShape() const { return mTriangleShape.get(); }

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
    std::unique_ptr<btTriangleIndexVertexArray> mTriangles;
    std::unique_ptr<btBvhTriangleMeshShape> mTriangleShape;
    std::unique_ptr<btConvexHullShape> mHullShape;
    // Outward planes of the hull's faces (normal, offset) for inside tests.
    std::vector<Vector3> mPlaneNormals;
    std::vector<float> mPlaneOffsets;
    btCollisionShape* mShape = nullptr;
};

} // namespace engine
