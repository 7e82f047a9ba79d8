#pragma once

#include <array>

#include "blocks/CBlockDataBase.h"

/// Two crossed planes through the cell (plants), each drawn from both sides; never rotated.
class C1DiagonalTexturesBlockData : public CBlockDataBase
{
public:
    /// One plane's corners (offsets from the cell centre) and the normal the render mesh computes for them.
    struct SPlane
    {
        engine::Vector3 c1, c2, c3, c4;
        engine::Vector3 normal;
    };

    CPosition2 tex;
    CPosition2 spritePos;

    C1DiagonalTexturesBlockData(CPosition2 pTex, CPosition2 pSpritePos, const SBlockInfo& pBlockInfo);

    engine::Rect texRect() const override { return TileRect(tex); }
    engine::Rect spriteRect() const override { return TileRect(spritePos); }
    /// Warns: the planes read the cached coordinates instead.
    CPosition2 TexturePosition(EDirection pDirection) const override;

    void FaceDataLeftFrontDiagonal(const engine::Vector3& pPos, CMeshData& pMeshData,
                                   const SDirectionInfo& pDirections, bool pGenerateColliders,
                                   float pLight) const override;
    void FaceDataLeftBackDiagonal(const engine::Vector3& pPos, CMeshData& pMeshData,
                                  const SDirectionInfo& pDirections, bool pGenerateColliders,
                                  float pLight) const override;
    void FaceDataRightFrontDiagonal(const engine::Vector3& pPos, CMeshData& pMeshData,
                                    const SDirectionInfo& pDirections, bool pGenerateColliders,
                                    float pLight) const override;
    void FaceDataRightBackDiagonal(const engine::Vector3& pPos, CMeshData& pMeshData,
                                   const SDirectionInfo& pDirections, bool pGenerateColliders,
                                   float pLight) const override;

private:
    void Plane(const engine::Vector3& pPos, CMeshData& pMeshData, bool pGenerateColliders, float pLight,
               const SPlane& pPlane) const;
    std::array<engine::Vector2, 4> cachedTexPos;
};
