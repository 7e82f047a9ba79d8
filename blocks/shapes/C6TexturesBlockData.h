#pragma once

#include "blocks/shapes/CFullBlockData.h"

/// A cube with its own tile on each face.
class C6TexturesBlockData : public CFullBlockData
{
public:
    CPosition2 upTex;
    CPosition2 downTex;
    CPosition2 frontTex;
    CPosition2 backTex;
    CPosition2 rightTex;
    CPosition2 leftTex;
    CPosition2 spritePos;

    C6TexturesBlockData(CPosition2 pUpTex, CPosition2 pDownText, CPosition2 pFrontTex, CPosition2 pBackTex,
                        CPosition2 pLeftText, CPosition2 pRightTex, CPosition2 pSpriteTex,
                        const SBlockInfo& pBlockInfo);

    engine::Rect texRect() const override { return TileRect(frontTex); }
    engine::Rect spriteRect() const override { return TileRect(spritePos); }
    /// The face's tile; (0, 0) for a direction that is no face.
    CPosition2 TexturePosition(EDirection pDirection) const override;
};
