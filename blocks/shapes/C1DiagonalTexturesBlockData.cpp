#include "blocks/shapes/C1DiagonalTexturesBlockData.h"

#include "blocks/CMeshData.h"
#include "blocks/shapes/TileCoordinates.h"
#include "engine/core/Log.h"

using engine::Vector3;

C1DiagonalTexturesBlockData::C1DiagonalTexturesBlockData(CPosition2 pTex, CPosition2 pSpritePos,
                                                         const SBlockInfo& pBlockInfo)
    : tex(pTex), spritePos(pSpritePos), cachedTexPos(TileCoordinates::Whole(pTex))
{
    TakeBlockInfo(pBlockInfo, true, true);
}

CPosition2 C1DiagonalTexturesBlockData::TexturePosition(EDirection) const
{
    engine::log::Warning("Using non-optimized TexturePosition()");
    return tex;
}

// Plants ignore the cell's placement: the planes stand the same way in every cell.
void C1DiagonalTexturesBlockData::Plane(const Vector3& pPos, CMeshData& pMeshData, bool pGenerateColliders,
                                        float pLight, const Vector3& pC1, const Vector3& pC2,
                                        const Vector3& pC3, const Vector3& pC4) const
{
    pMeshData.AddFace(pPos + pC1, pPos + pC2, pPos + pC3, pPos + pC4, pGenerateColliders, containsAlpha,
                      cachedTexPos[0], cachedTexPos[1], cachedTexPos[2], cachedTexPos[3], pLight);
}

void C1DiagonalTexturesBlockData::FaceDataLeftFrontDiagonal(const Vector3& pPos, CMeshData& pMeshData,
                                                            const SDirectionInfo&, bool pGenerateColliders,
                                                            float pLight) const
{
    Plane(pPos, pMeshData, pGenerateColliders, pLight, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
          {-0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f});
}

void C1DiagonalTexturesBlockData::FaceDataLeftBackDiagonal(const Vector3& pPos, CMeshData& pMeshData,
                                                           const SDirectionInfo&, bool pGenerateColliders,
                                                           float pLight) const
{
    Plane(pPos, pMeshData, pGenerateColliders, pLight, {-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f},
          {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f});
}

void C1DiagonalTexturesBlockData::FaceDataRightFrontDiagonal(const Vector3& pPos, CMeshData& pMeshData,
                                                             const SDirectionInfo&, bool pGenerateColliders,
                                                             float pLight) const
{
    Plane(pPos, pMeshData, pGenerateColliders, pLight, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f},
          {-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f});
}

void C1DiagonalTexturesBlockData::FaceDataRightBackDiagonal(const Vector3& pPos, CMeshData& pMeshData,
                                                            const SDirectionInfo&, bool pGenerateColliders,
                                                            float pLight) const
{
    Plane(pPos, pMeshData, pGenerateColliders, pLight, {-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
          {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f});
}
