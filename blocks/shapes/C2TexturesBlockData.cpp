/*
 * Stores the tiles for the front and the other faces; the choice between them is made in
 * TexturePosition.
 */
#include "blocks/shapes/C2TexturesBlockData.h"

C2TexturesBlockData::C2TexturesBlockData(CPosition2 pFrontTex, CPosition2 pOtherTex, CPosition2 pSpritePos,
                                         const SBlockInfo& pBlockInfo)
    : frontTex(pFrontTex), otherTex(pOtherTex), spritePos(pSpritePos)
{
    TakeBlockInfo(pBlockInfo, true, false);
}
