#pragma once
// Shared by the shape tests of the blocks and the world: the fixed cell, the face calls in the
// chunk builder's order and the block rows the shapes are made with.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "blocks/CBlockDataBase.h"
#include "blocks/CMeshData.h"
#include "engine/core/Math.h"

namespace shapetest
{

using engine::Vector2;
using engine::Vector3;
using Info = CBlockDataBase::SBlockInfo;

inline constexpr float kEps = 1e-5f;
inline const SDirectionInfo kFront = SDirectionInfo::defaultDirection;
inline const Vector3 kPos{2, 3, 4};

inline void ExpectNear(const Vector3& pActual, const Vector3& pExpected, const char* pWhat)
{
    EXPECT_NEAR(pActual.x, pExpected.x, kEps) << pWhat;
    EXPECT_NEAR(pActual.y, pExpected.y, kEps) << pWhat;
    EXPECT_NEAR(pActual.z, pExpected.z, kEps) << pWhat;
}
inline void ExpectNear(const Vector2& pActual, const Vector2& pExpected, const char* pWhat)
{
    EXPECT_NEAR(pActual.x, pExpected.x, kEps) << pWhat;
    EXPECT_NEAR(pActual.y, pExpected.y, kEps) << pWhat;
}

// Mesh-collider cube of the Stones row, tile (0, 3).
inline Info SolidInfo()
{
    return Info(20, true, true, false, false, false, 9, false);
}
// A shape row: box and mesh collider, empty spaces.
inline Info ShapeInfo(bool pSameCollider = true)
{
    return Info(10, true, pSameCollider, true, true, false, 9, false);
}

using FaceCall = void (CBlockDataBase::*)(const Vector3&, CMeshData&, const SDirectionInfo&, bool,
                                          float) const;

// Calls the six faces as the chunk builder does, each with its face code.
inline void AllSixFaces(const CBlockDataBase& pData, CMeshData& pMesh, SDirectionInfo pDirections,
                        bool pColliders, const Vector3& pPos = Vector3(0, 0, 0))
{
    const std::vector<std::pair<FaceCall, EDirection>> order = {
        {&CBlockDataBase::FaceDataUp, EDirection::Up},
        {&CBlockDataBase::FaceDataDown, EDirection::Down},
        {&CBlockDataBase::FaceDataNorth, EDirection::Front},
        {&CBlockDataBase::FaceDataSouth, EDirection::Back},
        {&CBlockDataBase::FaceDataEast, EDirection::Right},
        {&CBlockDataBase::FaceDataWest, EDirection::Left},
    };
    for (const auto& [face, code] : order)
    {
        pDirections.textureDirection = code;
        (pData.*face)(pPos, pMesh, pDirections, pColliders, 1);
    }
}

/// The two lists hold the same elements, bit for bit.
template <class TList> bool SameBytes(const TList& pA, const TList& pB)
{
    return pA.size() == pB.size() &&
           (pA.empty() || std::memcmp(pA.data(), pB.data(), pA.size() * sizeof(pA[0])) == 0);
}
inline bool SameBox(const engine::Bounds& pA, const engine::Bounds& pB)
{
    return std::memcmp(&pA.center, &pB.center, sizeof pA.center) == 0 &&
           std::memcmp(&pA.extents, &pB.extents, sizeof pA.extents) == 0;
}
/// Every list of both streams and of the collider, bit for bit.
inline bool SameLists(const CMeshData& pA, const CMeshData& pB)
{
    return SameBytes(pA.vertices, pB.vertices) && SameBytes(pA.normals, pB.normals) &&
           SameBytes(pA.triangles, pB.triangles) && SameBytes(pA.uv, pB.uv) && SameBytes(pA.uvLight, pB.uvLight) &&
           SameBytes(pA.verticesTransparent, pB.verticesTransparent) &&
           SameBytes(pA.normalsTransparent, pB.normalsTransparent) &&
           SameBytes(pA.trianglesTransparent, pB.trianglesTransparent) &&
           SameBytes(pA.uvTransparent, pB.uvTransparent) && SameBytes(pA.uvLightTransparent, pB.uvLightTransparent) &&
           SameBytes(pA.colVertices, pB.colVertices) && SameBytes(pA.colTriangles, pB.colTriangles);
}

} // namespace shapetest
