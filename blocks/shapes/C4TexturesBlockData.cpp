/*
 * Holds four face tiles and picks one by direction, working it out on each call with no cached
 * coordinates.
 */
#include "blocks/shapes/C4TexturesBlockData.h"

C4TexturesBlockData::C4TexturesBlockData(CPosition2 pUpTex, CPosition2 pDownText, CPosition2 pFrontTex,
                                         CPosition2 pSideTex, CPosition2 pSpritePos,
                                         const SBlockInfo& pBlockInfo)
    : upTex(pUpTex), downTex(pDownText), frontTex(pFrontTex), sideTex(pSideTex), spritePos(pSpritePos)
{
    TakeBlockInfo(pBlockInfo, true, false);
}

CPosition2 C4TexturesBlockData::TexturePosition(EDirection pDirection) const
{
    switch (pDirection)
    {
    case EDirection::Up:
        return upTex;
    case EDirection::Down:
        return downTex;
    case EDirection::Front:
        return frontTex;
    // Back, Left and Right share this tile, and so does a value that is no face.
    default:
        return sideTex;
    }
}
