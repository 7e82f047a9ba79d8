/*
 * Declares the half-height block: the constructor stores the tile positions and the choice of side
 * half, and six const overrides each write one face from them.
 */
#pragma once

#include "blocks/CBlockDataBase.h"

/// A slab filling the lower half of its cell.
class C1HalfTextureBlockData : public CBlockDataBase
{
public:
    // Unlike C1TextureBlockData, this class keeps no computed coordinates, so texRect and
    // TexturePosition follow a change here at once.
    CPosition2 texPos;
    // Read by spriteRect; TexturePosition never returns it.
    CPosition2 spritePos;
    /// The sides show the lower half of the tile (else the upper half).
    bool bottomUV = true;

    C1HalfTextureBlockData(CPosition2 pTexPos, CPosition2 pSpritePos, const SBlockInfo& pBlockInfo,
                           bool pBottomUV);

    engine::Rect texRect() const override { return TileRect(texPos); }
    engine::Rect spriteRect() const override { return TileRect(spritePos); }
    // The direction is left unnamed because the answer is the same for each side.
    CPosition2 TexturePosition(EDirection) const override { return texPos; }

    // The face methods write to pMeshData and leave the block unchanged, so one instance can be
    // drawn at many positions through pPos.
    void FaceDataUp(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                    bool pGenerateColliders, float pLight) const override;
    void FaceDataDown(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                      bool pGenerateColliders, float pLight) const override;
    void FaceDataNorth(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                       bool pGenerateColliders, float pLight) const override;
    void FaceDataSouth(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                       bool pGenerateColliders, float pLight) const override;
    void FaceDataEast(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                      bool pGenerateColliders, float pLight) const override;
    void FaceDataWest(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                      bool pGenerateColliders, float pLight) const override;
};
