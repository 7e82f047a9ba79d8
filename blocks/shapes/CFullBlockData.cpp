#include "blocks/shapes/CFullBlockData.h"

#include "blocks/CMeshData.h"
#include "blocks/shapes/RotatedFaces.h"

using engine::Vector2;
using engine::Vector3;

void CFullBlockData::Face(EDirection pTile, const Vector3& pPos, CMeshData& pMeshData,
                          const SDirectionInfo& pDirections, bool pGenerateColliders, float pLight,
                          const Vector3& pC1, const Vector3& pC2, const Vector3& pC3,
                          const Vector3& pC4) const
{
    Vector2 uv1, uv2, uv3, uv4;
    FaceUVs(pTile, uv1, uv2, uv3, uv4);
    const RotatedFaces::SPlacement at(pDirections);
    pMeshData.AddFace(at(pPos, pC1), at(pPos, pC2), at(pPos, pC3), at(pPos, pC4), pGenerateColliders,
                      containsAlpha, uv1, uv2, uv3, uv4, pLight);
}

// The tile of a face follows its name (North shows Front), never the cell's rotation; only
// the corners turn.
void CFullBlockData::FaceDataUp(const Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                                bool pGenerateColliders, float pLight) const
{
    Face(EDirection::Up, pPos, pMeshData, pDirections, pGenerateColliders, pLight, {-0.5f, 0.5f, -0.5f},
         {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f});
}

void CFullBlockData::FaceDataDown(const Vector3& pPos, CMeshData& pMeshData,
                                  const SDirectionInfo& pDirections, bool pGenerateColliders,
                                  float pLight) const
{
    Face(EDirection::Down, pPos, pMeshData, pDirections, pGenerateColliders, pLight, {-0.5f, -0.5f, -0.5f},
         {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f});
}

void CFullBlockData::FaceDataNorth(const Vector3& pPos, CMeshData& pMeshData,
                                   const SDirectionInfo& pDirections, bool pGenerateColliders,
                                   float pLight) const
{
    Face(EDirection::Front, pPos, pMeshData, pDirections, pGenerateColliders, pLight, {-0.5f, -0.5f, -0.5f},
         {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f});
}

void CFullBlockData::FaceDataSouth(const Vector3& pPos, CMeshData& pMeshData,
                                   const SDirectionInfo& pDirections, bool pGenerateColliders,
                                   float pLight) const
{
    Face(EDirection::Back, pPos, pMeshData, pDirections, pGenerateColliders, pLight, {0.5f, -0.5f, 0.5f},
         {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f});
}

void CFullBlockData::FaceDataEast(const Vector3& pPos, CMeshData& pMeshData,
                                  const SDirectionInfo& pDirections, bool pGenerateColliders,
                                  float pLight) const
{
    Face(EDirection::Right, pPos, pMeshData, pDirections, pGenerateColliders, pLight, {0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f});
}

void CFullBlockData::FaceDataWest(const Vector3& pPos, CMeshData& pMeshData,
                                  const SDirectionInfo& pDirections, bool pGenerateColliders,
                                  float pLight) const
{
    Face(EDirection::Left, pPos, pMeshData, pDirections, pGenerateColliders, pLight, {-0.5f, -0.5f, 0.5f},
         {-0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f});
}

void CFullBlockData::FaceUVs(EDirection pDirection, Vector2& pUV1, Vector2& pUV2, Vector2& pUV3,
                             Vector2& pUV4) const
{
    CBlockDataBase::FaceUVs(pDirection, pUV1, pUV2, pUV3, pUV4);
}
