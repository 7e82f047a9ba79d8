#pragma once

#include <array>

#include "blocks/shapes/CFullBlockData.h"

/// A cube with a top tile, a bottom tile and one tile for the four sides (grass, logs).
class C3TexturesBlockData : public CFullBlockData
{
public:
    CPosition2 upTex;
    CPosition2 sideTex;
    CPosition2 downTex;
    CPosition2 spritePos;

    C3TexturesBlockData(CPosition2 pUpTex, CPosition2 pSideTex, CPosition2 pDownTex, CPosition2 pSpritePos,
                        const SBlockInfo& pBlockInfo);

    engine::Rect texRect() const override { return TileRect(sideTex); }
    engine::Rect spriteRect() const override { return TileRect(spritePos); }
    /// Warns: the faces read the cached coordinates instead.
    CPosition2 TexturePosition(EDirection pDirection) const override;
    void FaceUVs(EDirection pDirection, engine::Vector2& pUV1, engine::Vector2& pUV2, engine::Vector2& pUV3,
                 engine::Vector2& pUV4) const override;

private:
    // Up 0-3, side 4-7, down 8-11.
    std::array<engine::Vector2, 12> cachedTexPos;
};
