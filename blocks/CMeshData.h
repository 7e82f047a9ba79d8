#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

/// Build buffer for one chunk's geometry: opaque, transparent and collider streams. Every drawn
/// vertex has an atlas coordinate and a light coordinate (torch light, 0.5). Main thread only;
/// the lists keep their storage across Clear so a rebuild allocates nothing once warm.
class CMeshData
{
public:
    static constexpr int C_COLLIDER_MESH_SIZE = 24000;
    static constexpr int C_SOLID_MESH_SIZE = 24000;
    static constexpr int C_TRANSPARENT_MESH_SIZE = 1000;

    /// Second component of every light coordinate; never changes.
    engine::Vector2 lightVector{0.0f, 0.5f};
    /// World position of the chunk being rebuilt, set by the chunk before it fills the buffer.
    engine::Vector3 currentChunk{};
    /// World positions of the torch lights near the chunk being rebuilt.
    std::vector<engine::Vector3> nearLights;
    std::vector<engine::Vector3> colVertices;
    std::vector<std::int32_t> colTriangles;
    std::vector<engine::Vector3> vertices;
    std::vector<std::int32_t> triangles;
    std::vector<engine::Vector2> uv;
    std::vector<engine::Vector2> uvLight;
    std::vector<engine::Vector3> verticesTransparent;
    std::vector<std::int32_t> trianglesTransparent;
    std::vector<engine::Vector2> uvTransparent;
    std::vector<engine::Vector2> uvLightTransparent;

    CMeshData();

    /// Empties every list but keeps its storage; lightVector and currentChunk stay.
    void Clear();

    /// One triangle: drawn vertices and indices when pGenerateMesh (no coordinates), collider copy
    /// when pGenerateCollider.
    void AddFace(const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                 const engine::Vector3& pVertex3, bool pGenerateCollider, bool pTransparent,
                 bool pGenerateMesh);
    /// One quad split (1, 2, 3) and (1, 3, 4), without coordinates; the caller adds four with AddUVs.
    void AddFace(const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                 const engine::Vector3& pVertex3, const engine::Vector3& pVertex4, bool pGenerateCollider,
                 bool pTransparent);
    /// One quad with its atlas coordinates (vertex i takes pUVi) and light pLight.
    void AddFace(const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                 const engine::Vector3& pVertex3, const engine::Vector3& pVertex4, bool pGenerateCollider,
                 bool pTransparent, const engine::Vector2& pUV1, const engine::Vector2& pUV2,
                 const engine::Vector2& pUV3, const engine::Vector2& pUV4, float pLight);

    /// A quad for the collider mesh only.
    void AddColliderFace(const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                         const engine::Vector3& pVertex3, const engine::Vector3& pVertex4);
    /// A triangle for the collider mesh only.
    void AddColliderFace(const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                         const engine::Vector3& pVertex3);

    /// Three coordinates (x and y of each vector) with their light, for a triangle face.
    void AddUVs(const engine::Vector3& pUV1, const engine::Vector3& pUV2, const engine::Vector3& pUV3,
                bool pTransparent, float pLight);
    /// Four coordinates with their light, for a quad face.
    void AddUVs(const engine::Vector2& pUV1, const engine::Vector2& pUV2, const engine::Vector2& pUV3,
                const engine::Vector2& pUV4, bool pTransparent, float pLight);
    /// Every coordinate moved by pUVOffset, with one light coordinate each.
    void AddUVs(std::span<const engine::Vector2> pUVs, const engine::Vector2& pUVOffset, bool pTransparent,
                float pLight);
    /// Every coordinate, with one light coordinate each.
    void AddUVs(std::span<const engine::Vector2> pUVs, bool pTransparent, float pLight);

private:
    void AddLightUVs(float pValue, int pCount, bool pTransparent);
    static void AddQuad(std::vector<engine::Vector3>& pVertices, std::vector<std::int32_t>& pTriangles,
                        const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                        const engine::Vector3& pVertex3, const engine::Vector3& pVertex4);
    static void AddTriangle(std::vector<engine::Vector3>& pVertices, std::vector<std::int32_t>& pTriangles,
                            const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                            const engine::Vector3& pVertex3);
};
