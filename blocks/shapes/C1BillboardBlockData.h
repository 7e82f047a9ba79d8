#pragma once

#include "blocks/CBlockDataBase.h"

/// The flat picture of an item: one quad through the cell centre, never a collider.
class C1BillboardBlockData : public CBlockDataBase
{
public:
    CPosition2 spritePos;
    CPosition2 texPos;

    C1BillboardBlockData(CPosition2 pTexPos, CPosition2 pSpritePos, std::int16_t pMaxHealth, float pRange,
                         EBlockCategory pCategory);

    engine::Rect texRect() const override { return TileRect(texPos); }
    engine::Rect spriteRect() const override { return TileRect(spritePos); }
    CPosition2 TexturePosition(EDirection) const override { return texPos; }

    void FaceDataSouth(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                       bool pGenerateColliders, float pLight) const override;
};
