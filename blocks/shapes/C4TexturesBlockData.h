#pragma once

#include "blocks/shapes/CFullBlockData.h"

/// A cube with top, bottom and north tiles and one tile for the other three sides (chest, furnace).
class C4TexturesBlockData : public CFullBlockData
{
public:
    CPosition2 upTex;
    CPosition2 downTex;
    CPosition2 frontTex;
    CPosition2 sideTex;
    CPosition2 spritePos;

    C4TexturesBlockData(CPosition2 pUpTex, CPosition2 pDownText, CPosition2 pFrontTex, CPosition2 pSideTex,
                        CPosition2 pSpritePos, const SBlockInfo& pBlockInfo);

    engine::Rect texRect() const override { return TileRect(frontTex); }
    engine::Rect spriteRect() const override { return TileRect(spritePos); }
    CPosition2 TexturePosition(EDirection pDirection) const override;
};
