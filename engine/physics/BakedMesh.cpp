/*
 * Prepares mesh geometry for collision: triangles are taken over, trimmed and range-checked, then
 * turned either into face planes for a convex bake or into a triangle tree. The object starts out
 * marked empty and that mark is cleared last, so an early return still hands back an object, just
 * one without a shape. ContainsPoint works from the planes alone and never consults the tree.
 */
#include "engine/physics/BakedMesh.h"

#include "engine/render/Mesh.h"


namespace engine
{

std::shared_ptr<BakedMesh> BakedMesh::Build(const Mesh& pMesh, bool pConvex)
{
    auto baked = Build(pMesh.vertices(), pMesh.triangles(), pConvex);
    baked->mMeshId = pMesh.GetInstanceID();
    baked->mMeshVersion = pMesh.version();
    return baked;
}

std::shared_ptr<BakedMesh> BakedMesh::Build(std::vector<Vector3> pVertices, std::vector<int> pIndices, bool pConvex)
{
    auto baked = std::make_shared<BakedMesh>(Key{});
    baked->mConvex = pConvex;
    baked->mVertices = std::move(pVertices);
    baked->mIndices = std::move(pIndices);
    // Integer division drops an incomplete last triangle: 8 indices become 8 / 3 * 3 = 6.
    baked->mIndices.resize(baked->mIndices.size() / 3 * 3);
    const int vertexCount = static_cast<int>(baked->mVertices.size());
    for (int index : baked->mIndices)
        if (index < 0 || index >= vertexCount) throw std::out_of_range("BakedMesh: index outside the vertices");

    if (pConvex)
    {
        if (baked->mVertices.size() < 4) return baked;
        for (std::size_t i = 0; i + 2 < baked->mIndices.size(); i += 3)
        {
            const Vector3 a = baked->mVertices[static_cast<std::size_t>(baked->mIndices[i])];
            const Vector3 b = baked->mVertices[static_cast<std::size_t>(baked->mIndices[i + 1])];
            const Vector3 c = baked->mVertices[static_cast<std::size_t>(baked->mIndices[i + 2])];
            const Vector3 n = Vector3::Cross(b - a, c - a).normalized();
            // A triangle without area has no direction to face, so it contributes no plane.
            if (n.sqrMagnitude() == 0.0f) continue;
            baked->mPlaneNormals.push_back(n);
            baked->mPlaneOffsets.push_back(Vector3::Dot(n, a));
        }
        baked->mEmpty = false;
        return baked;
    }

    if (baked->mIndices.empty()) return baked;
    baked->mTree.Build(baked->mVertices, baked->mIndices);
    baked->mEmpty = false;
    return baked;
}

BakedMesh::BakedMesh(Key) {}

BakedMesh::~BakedMesh() = default;

bool BakedMesh::ContainsPoint(Vector3 pPoint) const
{
    // With no planes the loop below would reject nothing and report every point as inside.
    if (!mConvex || mPlaneNormals.empty()) return false;
    // One plane with the point in front of it is enough to reject: normal (0, 1, 0) with offset 2
    // puts y = 2.5 at 0.5, outside.
    for (std::size_t i = 0; i < mPlaneNormals.size(); ++i)
        if (Vector3::Dot(mPlaneNormals[i], pPoint) - mPlaneOffsets[i] > 1e-5f) return false;
    return true;
}

} // namespace engine
