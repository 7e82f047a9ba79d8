#pragma once

#include "blocks/CBlockDataBase.h"

/// A thin panel across the cell at z = ZPos (bars, panes, ladders): two faces and a top strip.
class C1MidTextureBlockData : public CBlockDataBase
{
public:
    CPosition2 texPos;
    CPosition2 spritePos;

    C1MidTextureBlockData(CPosition2 pTexPos, CPosition2 pSpritePos, const SBlockInfo& pBlockInfo,
                          float pZPos);

    /// The panel's plane along z from the cell centre, kept within -0.5..0.5.
    float ZPos() const { return _zPos; }
    void ZPos(float pValue);

    engine::Rect texRect() const override { return TileRect(texPos); }
    engine::Rect spriteRect() const override { return TileRect(spritePos); }
    CPosition2 TexturePosition(EDirection) const override { return texPos; }

    void FaceDataUp(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                    bool pGenerateColliders, float pLight) const override;
    void FaceDataNorth(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                       bool pGenerateColliders, float pLight) const override;
    void FaceDataSouth(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                       bool pGenerateColliders, float pLight) const override;

private:
    float _zPos = 0.0f;
};
