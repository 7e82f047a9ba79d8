/*
 * Computes the corners of three tiles once in the constructor, then lets FaceUVs copy the four
 * that belong to the requested face.
 */
#include "blocks/shapes/C3TexturesBlockData.h"

#include "blocks/shapes/TileCoordinates.h"
#include "engine/core/Log.h"

C3TexturesBlockData::C3TexturesBlockData(CPosition2 pUpTex, CPosition2 pSideTex, CPosition2 pDownTex,
                                         CPosition2 pSpritePos, const SBlockInfo& pBlockInfo)
    : upTex(pUpTex), sideTex(pSideTex), downTex(pDownTex), spritePos(pSpritePos)
{
    // This order fixes the cache layout that FaceUVs relies on, so both must change together.
    const CPosition2 tiles[] = {upTex, sideTex, downTex};
    for (int t = 0; t < 3; ++t)
    {
        const auto corners = TileCoordinates::Whole(tiles[t]);
        // Each tile takes four slots: corner 1 of downTex (t = 2) goes to index 2 * 4 + 1 = 9.
        for (int i = 0; i < 4; ++i)
            cachedTexPos[static_cast<std::size_t>(t * 4 + i)] = corners[static_cast<std::size_t>(i)];
    }
    TakeBlockInfo(pBlockInfo, true, false);
}

CPosition2 C3TexturesBlockData::TexturePosition(EDirection pDirection) const
{
    engine::log::Warning("Using non-optimized TexturePosition()");
    if (pDirection == EDirection::Up) return upTex;
    if (pDirection == EDirection::Down) return downTex;
    return sideTex;
}

void C3TexturesBlockData::FaceUVs(EDirection pDirection, engine::Vector2& pUV1, engine::Vector2& pUV2,
                                  engine::Vector2& pUV3, engine::Vector2& pUV4) const
{
    // Down starts at 8 and reads slots 8 to 11; a direction other than Up or Down falls to the
    // side tile at 4.
    const std::size_t first = pDirection == EDirection::Up ? 0 : pDirection == EDirection::Down ? 8 : 4;
    pUV1 = cachedTexPos[first];
    pUV2 = cachedTexPos[first + 1];
    pUV3 = cachedTexPos[first + 2];
    pUV4 = cachedTexPos[first + 3];
}
