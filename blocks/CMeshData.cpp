/*
 * Fills separate opaque, transparent and collider streams with triangles, atlas and light
 * coordinates, and summed normals. Within a drawn stream the lists run in parallel: vertex i owns
 * entry i of the normals, atlas and light lists, so added vertices need an AddUVs of the same
 * count and the same pTransparent. The collider stream numbers its vertices on its own and carries
 * no normals or coordinates. The add methods only append, so Clear must run before a new rebuild.
 */
#include "blocks/CMeshData.h"

CMeshData::CMeshData()
{
    colVertices.reserve(C_COLLIDER_MESH_SIZE);
    colTriangles.reserve(C_COLLIDER_MESH_SIZE);
    vertices.reserve(C_SOLID_MESH_SIZE);
    normals.reserve(C_SOLID_MESH_SIZE);
    triangles.reserve(C_SOLID_MESH_SIZE);
    uv.reserve(C_SOLID_MESH_SIZE);
    verticesTransparent.reserve(C_TRANSPARENT_MESH_SIZE);
    normalsTransparent.reserve(C_TRANSPARENT_MESH_SIZE);
    trianglesTransparent.reserve(C_TRANSPARENT_MESH_SIZE);
    uvTransparent.reserve(C_TRANSPARENT_MESH_SIZE);
    // The light lists grow with their atlas lists; give them the same room so a warm rebuild
    // never reallocates either.
    uvLight.reserve(C_SOLID_MESH_SIZE);
    uvLightTransparent.reserve(C_TRANSPARENT_MESH_SIZE);
}

// The colliderFaces flag also survives, so a caller that turned it off must turn it on again
// itself.
void CMeshData::Clear()
{
    nearLights.clear();
    colVertices.clear();
    colTriangles.clear();
    vertices.clear();
    normals.clear();
    triangles.clear();
    uv.clear();
    uvLight.clear();
    verticesTransparent.clear();
    normalsTransparent.clear();
    trianglesTransparent.clear();
    uvTransparent.clear();
    uvLightTransparent.clear();
    // Back to the inverted infinite box, so the first point taken becomes both min and max.
    mBounds = {};
    mBoundsTransparent = {};
}

void CMeshData::AddTriangle(CMeshList<engine::Vector3>& pVertices, CMeshList<std::int32_t>& pTriangles,
                            const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                            const engine::Vector3& pVertex3)
{
    pVertices.push_back(pVertex1);
    pVertices.push_back(pVertex2);
    pVertices.push_back(pVertex3);
    // Counted after the pushes: a list that held 4 vertices now has 7, and the triangle gets
    // indices 4, 5 and 6.
    const auto n = static_cast<std::int32_t>(pVertices.size());
    pTriangles.push_back(n - 3);
    pTriangles.push_back(n - 2);
    pTriangles.push_back(n - 1);
}

// The winding decides which way the normal points. The two generate flags are independent, and
// with both false nothing is added.
void CMeshData::AddFace(const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                        const engine::Vector3& pVertex3, bool pGenerateCollider, bool pTransparent,
                        bool pGenerateMesh)
{
    if (pGenerateMesh)
    {
        const engine::Vector3 normal =
            FromZero(engine::Vector3::Cross(pVertex2 - pVertex1, pVertex3 - pVertex1)).normalized();
        auto& target = pTransparent ? normalsTransparent : normals;
        target.push_back(normal);
        target.push_back(normal);
        target.push_back(normal);
        if (pTransparent)
            AddTriangle(verticesTransparent, trianglesTransparent, pVertex1, pVertex2, pVertex3);
        else
            AddTriangle(vertices, triangles, pVertex1, pVertex2, pVertex3);
        (pTransparent ? mBoundsTransparent : mBounds).Take(pVertex1, pVertex2, pVertex3);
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
    // Without an offset the coordinates can be inserted in bulk, with the same result.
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
    // A pValue of 0.8 gives (0.8, 0.5) for each vertex.
    const engine::Vector2 light{pValue, lightVector.y};
    for (int i = 0; i < pCount; ++i)
        target.push_back(light);
}

// Works on the opaque stream only. The vertices must already be appended and their normals not, so
// that normals ends at pFirstVertex; an index below it would alter finished normals.
void CMeshData::AddSmoothNormals(std::size_t pFirstVertex, std::span<const std::int32_t> pIndices)
{
    const std::size_t count = vertices.size() - pFirstVertex;
    engine::Vector3* normal = normals.Append(count);
    for (std::size_t k = 0; k < count; ++k) normal[k] = engine::Vector3::zero();
    // Written as i + 2 so an empty span cannot wrap the unsigned size; leftover indices that form
    // no full triangle are ignored.
    for (std::size_t i = 0; i + 2 < pIndices.size(); i += 3)
    {
        const auto a = static_cast<std::size_t>(pIndices[i]);
        const auto b = static_cast<std::size_t>(pIndices[i + 1]);
        const auto c = static_cast<std::size_t>(pIndices[i + 2]);
        // Left unnormalised, its length is twice the triangle's area, so larger triangles weigh
        // more in the sum.
        const engine::Vector3 n = engine::Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // Only now are the sums complete; normalising earlier would lose that weighting.
    for (std::size_t k = 0; k < count; ++k) normal[k] = normal[k].normalized();
}
