#pragma once

#include "blocks/shapes/CFullBlockData.h"

/// A cube with one tile on its north face and another on the other five.
class C2TexturesBlockData : public CFullBlockData
{
public:
    CPosition2 frontTex;
    CPosition2 otherTex;
    CPosition2 spritePos;

    C2TexturesBlockData(CPosition2 pFrontTex, CPosition2 pOtherTex, CPosition2 pSpritePos,
                        const SBlockInfo& pBlockInfo);

    engine::Rect texRect() const override { return TileRect(frontTex); }
    engine::Rect spriteRect() const override { return TileRect(spritePos); }
    CPosition2 TexturePosition(EDirection pDirection) const override
    {
        return pDirection == EDirection::Front ? frontTex : otherTex;
    }
};
