/*
 * Holds one tile per face and selects it with a switch on the direction.
 */
#include "blocks/shapes/C6TexturesBlockData.h"

// Left comes before right in the parameters, but right before left in the members. All the tiles
// have the same type, so a swapped pair of arguments still compiles and shows up only as exchanged
// pictures.
C6TexturesBlockData::C6TexturesBlockData(CPosition2 pUpTex, CPosition2 pDownText, CPosition2 pFrontTex,
                                         CPosition2 pBackTex, CPosition2 pLeftText, CPosition2 pRightTex,
                                         CPosition2 pSpriteTex, const SBlockInfo& pBlockInfo)
    : upTex(pUpTex), downTex(pDownText), frontTex(pFrontTex), backTex(pBackTex), rightTex(pRightTex),
      leftTex(pLeftText), spritePos(pSpriteTex)
{
    TakeBlockInfo(pBlockInfo, true, false);
}

CPosition2 C6TexturesBlockData::TexturePosition(EDirection pDirection) const
{
    switch (pDirection)
    {
    case EDirection::Up:
        return upTex;
    case EDirection::Down:
        return downTex;
    case EDirection::Front:
        return frontTex;
    case EDirection::Back:
        return backTex;
    case EDirection::Left:
        return leftTex;
    case EDirection::Right:
        return rightTex;
    default:
        return CPosition2::zero;
    }
}
