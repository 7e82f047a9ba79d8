/*
 * Gives each face the same four corner coordinates from a cache, so FaceUVs neither computes a
 * tile nor logs a warning.
 */
#include "blocks/shapes/C1TextureBlockData.h"

#include "blocks/shapes/TileCoordinates.h"
#include "engine/core/Log.h"

// The cache is filled only here, from pTexPos. Assigning texPos later changes texRect but not the
// coordinates of the faces.
C1TextureBlockData::C1TextureBlockData(CPosition2 pTexPos, CPosition2 pSpritePos,
                                       const SBlockInfo& pBlockInfo)
    : texPos(pTexPos), spritePos(pSpritePos), cachedTexPos(TileCoordinates::Whole(pTexPos))
{
    TakeBlockInfo(pBlockInfo, true, false);
}

CPosition2 C1TextureBlockData::TexturePosition(EDirection) const
{
    engine::log::Warning("Using non-optimized TexturePosition()");
    return texPos;
}

void C1TextureBlockData::FaceUVs(EDirection, engine::Vector2& pUV1, engine::Vector2& pUV2,
                                 engine::Vector2& pUV3, engine::Vector2& pUV4) const
{
    pUV1 = cachedTexPos[0];
    pUV2 = cachedTexPos[1];
    pUV3 = cachedTexPos[2];
    pUV4 = cachedTexPos[3];
}
