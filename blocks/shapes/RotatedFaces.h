#pragma once

#include "blocks/CMeshData.h"
#include "engine/core/Math.h"
#include "world/CUtility.h"
#include "world/SDirectionInfo.h"

// Quads and triangles of the shaped blocks: corners are offsets from the cell centre, turned by
// the cell's placement and moved to the cell.
namespace RotatedFaces {

/// A quad with its four coordinates (corner i takes uv i).
inline void Quad(CMeshData& pMeshData, const engine::Vector3& pPos, const SDirectionInfo& pDirections,
                 const engine::Vector3& pC1, const engine::Vector3& pC2, const engine::Vector3& pC3,
                 const engine::Vector3& pC4, bool pGenerateColliders, bool pTransparent, const engine::Vector2& pUV1,
                 const engine::Vector2& pUV2, const engine::Vector2& pUV3, const engine::Vector2& pUV4, float pLight)
{
    pMeshData.AddFace(CUtility::RotateWithOffset(pPos, pC1, pDirections), CUtility::RotateWithOffset(pPos, pC2, pDirections),
                      CUtility::RotateWithOffset(pPos, pC3, pDirections), CUtility::RotateWithOffset(pPos, pC4, pDirections),
                      pGenerateColliders, pTransparent);
    pMeshData.AddUVs(pUV1, pUV2, pUV3, pUV4, pTransparent, pLight);
}

/// A triangle with its three coordinates.
inline void Triangle(CMeshData& pMeshData, const engine::Vector3& pPos, const SDirectionInfo& pDirections,
                     const engine::Vector3& pC1, const engine::Vector3& pC2, const engine::Vector3& pC3,
                     bool pGenerateColliders, bool pTransparent, const engine::Vector2& pUV1,
                     const engine::Vector2& pUV2, const engine::Vector2& pUV3, float pLight)
{
    pMeshData.AddFace(CUtility::RotateWithOffset(pPos, pC1, pDirections), CUtility::RotateWithOffset(pPos, pC2, pDirections),
                      CUtility::RotateWithOffset(pPos, pC3, pDirections), pGenerateColliders, pTransparent, true);
    pMeshData.AddUVs(engine::Vector3(pUV1), engine::Vector3(pUV2), engine::Vector3(pUV3), pTransparent, pLight);
}

/// A collider-only quad, added only when asked for.
inline void ColliderQuad(CMeshData& pMeshData, const engine::Vector3& pPos, const SDirectionInfo& pDirections,
                         bool pGenerateColliders, const engine::Vector3& pC1, const engine::Vector3& pC2,
                         const engine::Vector3& pC3, const engine::Vector3& pC4)
{
    if (!pGenerateColliders) return;
    pMeshData.AddColliderFace(CUtility::RotateWithOffset(pPos, pC1, pDirections),
                              CUtility::RotateWithOffset(pPos, pC2, pDirections),
                              CUtility::RotateWithOffset(pPos, pC3, pDirections),
                              CUtility::RotateWithOffset(pPos, pC4, pDirections));
}

/// A collider-only triangle, added only when asked for.
inline void ColliderTriangle(CMeshData& pMeshData, const engine::Vector3& pPos, const SDirectionInfo& pDirections,
                             bool pGenerateColliders, const engine::Vector3& pC1, const engine::Vector3& pC2,
                             const engine::Vector3& pC3)
{
    if (!pGenerateColliders) return;
    pMeshData.AddColliderFace(CUtility::RotateWithOffset(pPos, pC1, pDirections),
                              CUtility::RotateWithOffset(pPos, pC2, pDirections),
                              CUtility::RotateWithOffset(pPos, pC3, pDirections));
}

}  // namespace RotatedFaces
