#pragma once

#include "blocks/CBlockDataBase.h"
#include "blocks/CMeshData.h"
#include "engine/core/Math.h"
#include "gamecore/SDirectionInfo.h"

// Quads and triangles of the shaped blocks: corners are offsets from the cell centre, turned by
// the cell's placement (as CUtility::Rotate turns them) and moved to the cell.
namespace RotatedFaces
{

/// A cell's placement rotation, worked out once per face instead of once per corner.
class SPlacement
{
public:
    explicit SPlacement(const SDirectionInfo& pDirections)
        : mTurned(pDirections.blockDirection == EDirection::Right ||
                  pDirections.blockDirection == EDirection::Left ||
                  pDirections.blockDirection == EDirection::Back ||
                  pDirections.blockRotationX != ERotation::R0 || pDirections.blockRotationZ != ERotation::R0),
          mRotation(mTurned ? pDirections.GetQuaternion() : engine::Quaternion::identity())
    {
    }
    /// Whether the placement turns the corners at all.
    bool turned() const { return mTurned; }
    /// The corner offset turned and moved to the cell centre.
    engine::Vector3 operator()(const engine::Vector3& pPos, const engine::Vector3& pCorner) const
    {
        return mTurned ? pPos + mRotation * pCorner : pPos + pCorner;
    }

private:
    bool mTurned;
    engine::Quaternion mRotation;
};

/// A quad with its four coordinates (corner i takes uv i).
inline void Quad(CMeshData& pMeshData, const engine::Vector3& pPos, const SDirectionInfo& pDirections,
                 const engine::Vector3& pC1, const engine::Vector3& pC2, const engine::Vector3& pC3,
                 const engine::Vector3& pC4, bool pGenerateColliders, bool pTransparent,
                 const engine::Vector2& pUV1, const engine::Vector2& pUV2, const engine::Vector2& pUV3,
                 const engine::Vector2& pUV4, float pLight)
{
    const SPlacement at(pDirections);
    pMeshData.AddFace(at(pPos, pC1), at(pPos, pC2), at(pPos, pC3), at(pPos, pC4), pGenerateColliders,
                      pTransparent);
    pMeshData.AddUVs(pUV1, pUV2, pUV3, pUV4, pTransparent, pLight);
}

/// The whole bottom square with the block's Down tile, shared by the shapes that stand on a full base.
inline void FullBottom(const CBlockDataBase& pBlock, CMeshData& pMeshData, const engine::Vector3& pPos,
                       const SDirectionInfo& pDirections, bool pGenerateColliders, float pLight)
{
    engine::Vector2 uv1, uv2, uv3, uv4;
    pBlock.FaceUVs(EDirection::Down, uv1, uv2, uv3, uv4);
    Quad(pMeshData, pPos, pDirections, {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f},
         {-0.5f, -0.5f, 0.5f}, pGenerateColliders, pBlock.containsAlpha, uv1, uv2, uv3, uv4, pLight);
}

/// A triangle with its three coordinates.
inline void Triangle(CMeshData& pMeshData, const engine::Vector3& pPos, const SDirectionInfo& pDirections,
                     const engine::Vector3& pC1, const engine::Vector3& pC2, const engine::Vector3& pC3,
                     bool pGenerateColliders, bool pTransparent, const engine::Vector2& pUV1,
                     const engine::Vector2& pUV2, const engine::Vector2& pUV3, float pLight)
{
    const SPlacement at(pDirections);
    pMeshData.AddFace(at(pPos, pC1), at(pPos, pC2), at(pPos, pC3), pGenerateColliders, pTransparent, true);
    pMeshData.AddUVs(engine::Vector3(pUV1), engine::Vector3(pUV2), engine::Vector3(pUV3), pTransparent,
                     pLight);
}

/// A collider-only quad, added only when asked for.
inline void ColliderQuad(CMeshData& pMeshData, const engine::Vector3& pPos, const SDirectionInfo& pDirections,
                         bool pGenerateColliders, const engine::Vector3& pC1, const engine::Vector3& pC2,
                         const engine::Vector3& pC3, const engine::Vector3& pC4)
{
    if (!pGenerateColliders) return;
    const SPlacement at(pDirections);
    pMeshData.AddColliderFace(at(pPos, pC1), at(pPos, pC2), at(pPos, pC3), at(pPos, pC4));
}

/// A collider-only triangle, added only when asked for.
inline void ColliderTriangle(CMeshData& pMeshData, const engine::Vector3& pPos,
                             const SDirectionInfo& pDirections, bool pGenerateColliders,
                             const engine::Vector3& pC1, const engine::Vector3& pC2,
                             const engine::Vector3& pC3)
{
    if (!pGenerateColliders) return;
    const SPlacement at(pDirections);
    pMeshData.AddColliderFace(at(pPos, pC1), at(pPos, pC2), at(pPos, pC3));
}

} // namespace RotatedFaces
