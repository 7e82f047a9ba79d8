#include "blocks/CMeshData.h"

CMeshData::CMeshData()
{
    colVertices.reserve(C_COLLIDER_MESH_SIZE);
    colTriangles.reserve(C_COLLIDER_MESH_SIZE);
    vertices.reserve(C_SOLID_MESH_SIZE);
    triangles.reserve(C_SOLID_MESH_SIZE);
    uv.reserve(C_SOLID_MESH_SIZE);
    verticesTransparent.reserve(C_TRANSPARENT_MESH_SIZE);
    trianglesTransparent.reserve(C_TRANSPARENT_MESH_SIZE);
    uvTransparent.reserve(C_TRANSPARENT_MESH_SIZE);
    // The light lists grow with their atlas lists; give them the same room so a warm rebuild
    // never reallocates either.
    uvLight.reserve(C_SOLID_MESH_SIZE);
    uvLightTransparent.reserve(C_TRANSPARENT_MESH_SIZE);
}

void CMeshData::Clear()
{
    nearLights.clear();
    colVertices.clear();
    colTriangles.clear();
    vertices.clear();
    triangles.clear();
    uv.clear();
    uvLight.clear();
    verticesTransparent.clear();
    trianglesTransparent.clear();
    uvTransparent.clear();
    uvLightTransparent.clear();
}

void CMeshData::AddTriangle(CMeshList<engine::Vector3>& pVertices, CMeshList<std::int32_t>& pTriangles,
                            const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                            const engine::Vector3& pVertex3)
{
    pVertices.push_back(pVertex1);
    pVertices.push_back(pVertex2);
    pVertices.push_back(pVertex3);
    const auto n = static_cast<std::int32_t>(pVertices.size());
    pTriangles.push_back(n - 3);
    pTriangles.push_back(n - 2);
    pTriangles.push_back(n - 1);
}

void CMeshData::AddFace(const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                        const engine::Vector3& pVertex3, bool pGenerateCollider, bool pTransparent,
                        bool pGenerateMesh)
{
    if (pGenerateMesh)
    {
        if (pTransparent)
            AddTriangle(verticesTransparent, trianglesTransparent, pVertex1, pVertex2, pVertex3);
        else
            AddTriangle(vertices, triangles, pVertex1, pVertex2, pVertex3);
    }
    if (pGenerateCollider) AddTriangle(colVertices, colTriangles, pVertex1, pVertex2, pVertex3);
}

void CMeshData::AddColliderFace(const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                                const engine::Vector3& pVertex3)
{
    AddTriangle(colVertices, colTriangles, pVertex1, pVertex2, pVertex3);
}

void CMeshData::AddUVs(const engine::Vector3& pUV1, const engine::Vector3& pUV2, const engine::Vector3& pUV3,
                       bool pTransparent, float pLight)
{
    AddLightUVs(pLight, 3, pTransparent);
    auto& target = pTransparent ? uvTransparent : uv;
    target.emplace_back(pUV1.x, pUV1.y);
    target.emplace_back(pUV2.x, pUV2.y);
    target.emplace_back(pUV3.x, pUV3.y);
}

void CMeshData::AddUVs(std::span<const engine::Vector2> pUVs, const engine::Vector2& pUVOffset,
                       bool pTransparent, float pLight)
{
    if (pUVOffset.x == 0.0f && pUVOffset.y == 0.0f)
    {
        AddUVs(pUVs, pTransparent, pLight);
        return;
    }
    AddLightUVs(pLight, static_cast<int>(pUVs.size()), pTransparent);
    auto& target = pTransparent ? uvTransparent : uv;
    for (const engine::Vector2& coordinate : pUVs)
        target.emplace_back(coordinate.x + pUVOffset.x, coordinate.y + pUVOffset.y);
}

void CMeshData::AddUVs(std::span<const engine::Vector2> pUVs, bool pTransparent, float pLight)
{
    AddLightUVs(pLight, static_cast<int>(pUVs.size()), pTransparent);
    auto& target = pTransparent ? uvTransparent : uv;
    target.insert(target.end(), pUVs.begin(), pUVs.end());
}

void CMeshData::AddLightUVs(float pValue, int pCount, bool pTransparent)
{
    auto& target = pTransparent ? uvLightTransparent : uvLight;
    const engine::Vector2 light{pValue, lightVector.y};
    for (int i = 0; i < pCount; ++i)
        target.push_back(light);
}
