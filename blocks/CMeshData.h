#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "blocks/CMeshList.h"

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

/// Build buffer for one chunk's geometry: opaque, transparent and collider streams. Every drawn
/// vertex has a normal, an atlas coordinate and a light coordinate (torch light, 0.5); the normals
/// are written with the faces, the same the render mesh would compute from its triangles. Main thread only;
/// the lists keep their storage across Clear so a rebuild allocates nothing once warm.
class CMeshData
{
    // Running min and max with the render mesh's own comparisons, so the box comes out bit for bit the same.
    struct SBox
    {
        static constexpr float kFar = std::numeric_limits<float>::infinity();
        engine::Vector3 min{kFar, kFar, kFar};
        engine::Vector3 max{-kFar, -kFar, -kFar};
        [[gnu::always_inline]] void Take(const engine::Vector3& pPoint)
        {
            min = engine::Vector3::Min(min, pPoint);
            max = engine::Vector3::Max(max, pPoint);
        }
        template <typename... TPoints> [[gnu::always_inline]] void Take(const TPoints&... pPoints)
        {
            (Take(pPoints), ...);
        }
    };

public:
    static constexpr int C_COLLIDER_MESH_SIZE = 24000;
    static constexpr int C_SOLID_MESH_SIZE = 24000;
    static constexpr int C_TRANSPARENT_MESH_SIZE = 1000;

    /// Second component of every light coordinate; never changes.
    engine::Vector2 lightVector{0.0f, 0.5f};
    /// World position of the chunk being rebuilt, set by the chunk before it fills the buffer.
    engine::Vector3 currentChunk{};
    /// Whether faces of blocks with a mesh collider also go into the collider lists; the chunk turns it off
    /// while it fills when its collider comes from elsewhere (its main box, or the reduction of its cells).
    /// Clear leaves it.
    bool colliderFaces = true;
    /// World positions of the torch lights near the chunk being rebuilt.
    CMeshList<engine::Vector3> nearLights;
    CMeshList<engine::Vector3> colVertices;
    CMeshList<std::int32_t> colTriangles;
    CMeshList<engine::Vector3> vertices;
    CMeshList<engine::Vector3> normals;
    CMeshList<std::int32_t> triangles;
    CMeshList<engine::Vector2> uv;
    CMeshList<engine::Vector2> uvLight;
    CMeshList<engine::Vector3> verticesTransparent;
    CMeshList<engine::Vector3> normalsTransparent;
    CMeshList<std::int32_t> trianglesTransparent;
    CMeshList<engine::Vector2> uvTransparent;
    CMeshList<engine::Vector2> uvLightTransparent;

    CMeshData();

    /// Empties every list but keeps its storage; lightVector and currentChunk stay.
    void Clear();

    /// Box of the drawn vertices of one stream, kept as they are added: the same box the render mesh would
    /// compute from them (the default box when there are none).
    engine::Bounds DrawnBounds(bool pTransparent) const
    {
        const SBox& box = pTransparent ? mBoundsTransparent : mBounds;
        engine::Bounds bounds;
        if (!(pTransparent ? verticesTransparent : vertices).empty()) bounds.SetMinMax(box.min, box.max);
        return bounds;
    }
    /// Takes pCount drawn vertices appended from pFirstVertex on into the stream's box, for writers that append
    /// the vertices themselves (models).
    void ExtendDrawnBounds(std::size_t pFirstVertex, bool pTransparent)
    {
        const CMeshList<engine::Vector3>& list = pTransparent ? verticesTransparent : vertices;
        SBox& box = pTransparent ? mBoundsTransparent : mBounds;
        for (std::size_t k = pFirstVertex; k < list.size(); ++k) box.Take(list[k]);
    }

    /// One triangle: drawn vertices and indices when pGenerateMesh (no coordinates), collider copy
    /// when pGenerateCollider.
    void AddFace(const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                 const engine::Vector3& pVertex3, bool pGenerateCollider, bool pTransparent,
                 bool pGenerateMesh);
    /// One quad split (1, 2, 3) and (1, 3, 4), without coordinates; the caller adds four with AddUVs.
    [[gnu::always_inline]] void AddFace(const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                                        const engine::Vector3& pVertex3, const engine::Vector3& pVertex4,
                                        bool pGenerateCollider, bool pTransparent)
    {
        if (pTransparent)
        {
            AddQuadNormals(normalsTransparent, pVertex1, pVertex2, pVertex3, pVertex4);
            AddQuad(verticesTransparent, trianglesTransparent, pVertex1, pVertex2, pVertex3, pVertex4);
            mBoundsTransparent.Take(pVertex1, pVertex2, pVertex3, pVertex4);
        }
        else
        {
            AddQuadNormals(normals, pVertex1, pVertex2, pVertex3, pVertex4);
            AddQuad(vertices, triangles, pVertex1, pVertex2, pVertex3, pVertex4);
            mBounds.Take(pVertex1, pVertex2, pVertex3, pVertex4);
        }
        if (pGenerateCollider) AddQuad(colVertices, colTriangles, pVertex1, pVertex2, pVertex3, pVertex4);
    }
    /// The normal the render mesh gives every corner of a flat quad with these first three corners.
    static engine::Vector3 FaceNormal(const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                                      const engine::Vector3& pVertex3)
    {
        return FromZero(engine::Vector3::Cross(pVertex2 - pVertex1, pVertex3 - pVertex1)).normalized();
    }
    /// An axis-aligned rectangle (corners 1 and 3 opposite) whose normal is known beforehand, as an unturned
    /// cube face's: pNormal must be the one its corners give.
    [[gnu::always_inline]] void AddRectangle(const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                                             const engine::Vector3& pVertex3, const engine::Vector3& pVertex4,
                                             const engine::Vector3& pNormal, bool pGenerateCollider,
                                             bool pTransparent, const engine::Vector2& pUV1,
                                             const engine::Vector2& pUV2, const engine::Vector2& pUV3,
                                             const engine::Vector2& pUV4, float pLight)
    {
        engine::Vector3* normal = (pTransparent ? normalsTransparent : normals).Append(4);
        normal[0] = pNormal;
        normal[1] = pNormal;
        normal[2] = pNormal;
        normal[3] = pNormal;
        if (pTransparent)
            AddQuad(verticesTransparent, trianglesTransparent, pVertex1, pVertex2, pVertex3, pVertex4);
        else
            AddQuad(vertices, triangles, pVertex1, pVertex2, pVertex3, pVertex4);
        // The opposite corners span the rectangle, so they alone give its box.
        (pTransparent ? mBoundsTransparent : mBounds).Take(pVertex1, pVertex3);
        if (pGenerateCollider) AddQuad(colVertices, colTriangles, pVertex1, pVertex2, pVertex3, pVertex4);
        AddUVs(pUV1, pUV2, pUV3, pUV4, pTransparent, pLight);
    }
    /// Writes rectangles into room taken for all of them at once (see AppendRectangles), each into the same
    /// lists as AddRectangle; their box comes through Take, which the stream's box takes when the writer goes.
    /// Nothing else writes into the stream while it lives.
    class CRectangles
    {
    public:
        CRectangles(const CRectangles&) = delete;
        CRectangles& operator=(const CRectangles&) = delete;
        ~CRectangles() { *mStreamBox = mBox; }

        /// Points into the box; the box of the rectangles' corners is all it needs (for one axis-aligned
        /// rectangle its two opposite corners, for several their lowest and highest coordinates).
        template <typename... TPoints> [[gnu::always_inline]] void Take(const TPoints&... pPoints)
        {
            mBox.Take(pPoints...);
        }
        /// The light of the rectangles added from now on.
        void SetLight(float pLight) { mLight.x = pLight; }

        /// One rectangle (corners 1 and 3 opposite, pNormal the one its corners give); returns where its four
        /// atlas coordinates go, for the caller to write.
        // The corners come by value, so the stores below are known not to change them.
        [[gnu::always_inline]] engine::Vector2* Add(engine::Vector3 pVertex1, engine::Vector3 pVertex2,
                                                    engine::Vector3 pVertex3, engine::Vector3 pVertex4,
                                                    engine::Vector3 pNormal)
        {
            for (int k = 0; k < 4; ++k) mNormals[k] = pNormal;
            mNormals += 4;
            Corners(mVertices, mTriangles, mFirst, pVertex1, pVertex2, pVertex3, pVertex4);
            if (mColVertices) Corners(mColVertices, mColTriangles, mColFirst, pVertex1, pVertex2, pVertex3, pVertex4);
            for (int k = 0; k < 4; ++k) mLights[k] = mLight;
            mLights += 4;
            engine::Vector2* uvs = mUVs;
            mUVs += 4;
            return uvs;
        }

    private:
        friend class CMeshData;
        [[gnu::always_inline]] CRectangles(CMeshData& pData, std::size_t pCount, bool pGenerateCollider,
                                           bool pTransparent, float pLight)
        {
            CMeshList<engine::Vector3>& drawn = pTransparent ? pData.verticesTransparent : pData.vertices;
            mFirst = static_cast<std::int32_t>(drawn.size());
            mVertices = drawn.Append(4 * pCount);
            mNormals = (pTransparent ? pData.normalsTransparent : pData.normals).Append(4 * pCount);
            mTriangles = (pTransparent ? pData.trianglesTransparent : pData.triangles).Append(6 * pCount);
            mUVs = (pTransparent ? pData.uvTransparent : pData.uv).Append(4 * pCount);
            mLights = (pTransparent ? pData.uvLightTransparent : pData.uvLight).Append(4 * pCount);
            mLight = {pLight, pData.lightVector.y};
            mStreamBox = pTransparent ? &pData.mBoundsTransparent : &pData.mBounds;
            mBox = *mStreamBox;
            mColFirst = static_cast<std::int32_t>(pData.colVertices.size());
            mColVertices = pGenerateCollider ? pData.colVertices.Append(4 * pCount) : nullptr;
            mColTriangles = pGenerateCollider ? pData.colTriangles.Append(6 * pCount) : nullptr;
        }
        [[gnu::always_inline]] static void Corners(engine::Vector3*& pVertices, std::int32_t*& pTriangles,
                                                   std::int32_t& pFirst, const engine::Vector3& pVertex1,
                                                   const engine::Vector3& pVertex2, const engine::Vector3& pVertex3,
                                                   const engine::Vector3& pVertex4)
        {
            pVertices[0] = pVertex1;
            pVertices[1] = pVertex2;
            pVertices[2] = pVertex3;
            pVertices[3] = pVertex4;
            pVertices += 4;
            pTriangles[0] = pFirst;
            pTriangles[1] = pFirst + 1;
            pTriangles[2] = pFirst + 2;
            pTriangles[3] = pFirst;
            pTriangles[4] = pFirst + 2;
            pTriangles[5] = pFirst + 3;
            pTriangles += 6;
            pFirst += 4;
        }

        engine::Vector3* mVertices;
        engine::Vector3* mNormals;
        std::int32_t* mTriangles;
        engine::Vector2* mUVs;
        engine::Vector2* mLights;
        engine::Vector3* mColVertices;
        std::int32_t* mColTriangles;
        std::int32_t mFirst;
        std::int32_t mColFirst;
        engine::Vector2 mLight;
        SBox* mStreamBox;
        SBox mBox;
    };
    /// Room for pCount rectangles of one stream with light pLight (and their collider copy when
    /// pGenerateCollider), for a cell's cube faces: one capacity check per list instead of one per face.
    [[gnu::always_inline]] CRectangles AppendRectangles(std::size_t pCount, bool pGenerateCollider, bool pTransparent,
                                                        float pLight)
    {
        return CRectangles(*this, pCount, pGenerateCollider, pTransparent, pLight);
    }
    /// One quad with its atlas coordinates (vertex i takes pUVi) and light pLight.
    void AddFace(const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                 const engine::Vector3& pVertex3, const engine::Vector3& pVertex4, bool pGenerateCollider,
                 bool pTransparent, const engine::Vector2& pUV1, const engine::Vector2& pUV2,
                 const engine::Vector2& pUV3, const engine::Vector2& pUV4, float pLight)
    {
        AddFace(pVertex1, pVertex2, pVertex3, pVertex4, pGenerateCollider, pTransparent);
        AddUVs(pUV1, pUV2, pUV3, pUV4, pTransparent, pLight);
    }

    /// A quad for the collider mesh only.
    void AddColliderFace(const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                         const engine::Vector3& pVertex3, const engine::Vector3& pVertex4)
    {
        AddQuad(colVertices, colTriangles, pVertex1, pVertex2, pVertex3, pVertex4);
    }
    /// A triangle for the collider mesh only.
    void AddColliderFace(const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                         const engine::Vector3& pVertex3);

    /// Three coordinates (x and y of each vector) with their light, for a triangle face.
    void AddUVs(const engine::Vector3& pUV1, const engine::Vector3& pUV2, const engine::Vector3& pUV3,
                bool pTransparent, float pLight);
    /// Four coordinates with their light, for a quad face.
    void AddUVs(const engine::Vector2& pUV1, const engine::Vector2& pUV2, const engine::Vector2& pUV3,
                const engine::Vector2& pUV4, bool pTransparent, float pLight)
    {
        const engine::Vector2 light{pLight, lightVector.y};
        engine::Vector2* lights = (pTransparent ? uvLightTransparent : uvLight).Append(4);
        lights[0] = light;
        lights[1] = light;
        lights[2] = light;
        lights[3] = light;
        engine::Vector2* coordinates = (pTransparent ? uvTransparent : uv).Append(4);
        coordinates[0] = pUV1;
        coordinates[1] = pUV2;
        coordinates[2] = pUV3;
        coordinates[3] = pUV4;
    }
    /// Every coordinate moved by pUVOffset, with one light coordinate each.
    void AddUVs(std::span<const engine::Vector2> pUVs, const engine::Vector2& pUVOffset, bool pTransparent,
                float pLight);
    /// Every coordinate, with one light coordinate each.
    void AddUVs(std::span<const engine::Vector2> pUVs, bool pTransparent, float pLight);

    /// Normals of vertices appended from pFirstVertex on, summed over pIndices (absolute vertex indices) as
    /// the render mesh would: for a model's faces, which share their vertices.
    void AddSmoothNormals(std::size_t pFirstVertex, std::span<const std::int32_t> pIndices);

private:
    void AddLightUVs(float pValue, int pCount, bool pTransparent);
    // Quads are the bulk of every chunk rebuild; defined here so the face writers inline them.
    [[gnu::always_inline]] static void
    AddQuad(CMeshList<engine::Vector3>& pVertices, CMeshList<std::int32_t>& pTriangles,
            const engine::Vector3& pVertex1, const engine::Vector3& pVertex2, const engine::Vector3& pVertex3,
            const engine::Vector3& pVertex4)
    {
        const auto n = static_cast<std::int32_t>(pVertices.size());
        engine::Vector3* corner = pVertices.Append(4);
        corner[0] = pVertex1;
        corner[1] = pVertex2;
        corner[2] = pVertex3;
        corner[3] = pVertex4;
        std::int32_t* index = pTriangles.Append(6);
        index[0] = n;
        index[1] = n + 1;
        index[2] = n + 2;
        index[3] = n;
        index[4] = n + 2;
        index[5] = n + 3;
    }
    // Smooth normals of a quad's two triangles (1, 2, 3) and (1, 3, 4): each vertex the normalised sum
    // of its triangles' face normals. A flat parallelogram, every cube face among them, has one normal.
    [[gnu::always_inline]] static void AddQuadNormals(CMeshList<engine::Vector3>& pNormals,
                                                      const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                                                      const engine::Vector3& pVertex3, const engine::Vector3& pVertex4)
    {
        const engine::Vector3 first = FromZero(engine::Vector3::Cross(pVertex2 - pVertex1, pVertex3 - pVertex1));
        const engine::Vector3 second = engine::Vector3::Cross(pVertex3 - pVertex1, pVertex4 - pVertex1);
        engine::Vector3* normal = pNormals.Append(4);
        // Doubling is exact, so the sum of two equal normals normalises to the same unit vector.
        if (first.x == second.x && first.y == second.y && first.z == second.z && first.magnitude() > 1e-5f)
        {
            const engine::Vector3 unit = first.normalized();
            normal[0] = unit;
            normal[1] = unit;
            normal[2] = unit;
            normal[3] = unit;
            return;
        }
        const engine::Vector3 shared = (first + second).normalized();
        normal[0] = shared;
        normal[1] = first.normalized();
        normal[2] = shared;
        normal[3] = FromZero(second).normalized();
    }
    /// The render mesh sums a vertex's face normals onto zero, which turns a negative zero positive; the same
    /// here keeps the written normals bit for bit its own.
    [[gnu::always_inline]] static engine::Vector3 FromZero(const engine::Vector3& pNormal)
    {
        return engine::Vector3::zero() + pNormal;
    }
    static void AddTriangle(CMeshList<engine::Vector3>& pVertices, CMeshList<std::int32_t>& pTriangles,
                            const engine::Vector3& pVertex1, const engine::Vector3& pVertex2,
                            const engine::Vector3& pVertex3);

    SBox mBounds;
    SBox mBoundsTransparent;
};
