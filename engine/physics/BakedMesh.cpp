#include "engine/physics/BakedMesh.h"

#include "engine/render/Mesh.h"

#include <btBulletCollisionCommon.h>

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
    baked->mIndices.resize(baked->mIndices.size() / 3 * 3);
    const int vertexCount = static_cast<int>(baked->mVertices.size());
    for (int index : baked->mIndices)
        if (index < 0 || index >= vertexCount) throw std::out_of_range("BakedMesh: index outside the vertices");

    if (pConvex)
    {
        if (baked->mVertices.size() < 4) return baked;
        baked->mHullShape = std::make_unique<btConvexHullShape>(&baked->mVertices[0].x, vertexCount,
                                                                static_cast<int>(sizeof(Vector3)));
        baked->mHullShape->setMargin(0.01f);
        baked->mShape = baked->mHullShape.get();
        for (std::size_t i = 0; i + 2 < baked->mIndices.size(); i += 3)
        {
            const Vector3 a = baked->mVertices[static_cast<std::size_t>(baked->mIndices[i])];
            const Vector3 b = baked->mVertices[static_cast<std::size_t>(baked->mIndices[i + 1])];
            const Vector3 c = baked->mVertices[static_cast<std::size_t>(baked->mIndices[i + 2])];
            const Vector3 n = Vector3::Cross(b - a, c - a).normalized();
            if (n.sqrMagnitude() == 0.0f) continue;
            baked->mPlaneNormals.push_back(n);
            baked->mPlaneOffsets.push_back(Vector3::Dot(n, a));
        }
        return baked;
    }

    if (baked->mIndices.empty()) return baked;
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(baked->mIndices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(baked->mIndices.data());
    part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
    part.m_numVertices = vertexCount;
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(baked->mVertices.data());
    part.m_vertexStride = static_cast<int>(sizeof(Vector3));
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    baked->mTriangles = std::make_unique<btTriangleIndexVertexArray>();
    baked->mTriangles->addIndexedMesh(part, PHY_INTEGER);
    baked->mTriangleShape = std::make_unique<btBvhTriangleMeshShape>(baked->mTriangles.get(), true, true);
    baked->mTriangleShape->setMargin(0.0f);
    baked->mShape = baked->mTriangleShape.get();
    return baked;
}

BakedMesh::BakedMesh(Key) {}

BakedMesh::~BakedMesh() = default;

bool BakedMesh::ContainsPoint(Vector3 pPoint) const
{
    if (!mConvex || mPlaneNormals.empty()) return false;
    for (std::size_t i = 0; i < mPlaneNormals.size(); ++i)
        if (Vector3::Dot(mPlaneNormals[i], pPoint) - mPlaneOffsets[i] > 1e-5f) return false;
    return true;
}

} // namespace engine
