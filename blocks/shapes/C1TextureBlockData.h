#pragma once

#include <array>

#include "blocks/shapes/CFullBlockData.h"

/// A cube with one tile on every face; its coordinates are computed once.
class C1TextureBlockData : public CFullBlockData
{
public:
    CPosition2 texPos;
    CPosition2 spritePos;

    C1TextureBlockData(CPosition2 pTexPos, CPosition2 pSpritePos, const SBlockInfo& pBlockInfo);

    engine::Rect texRect() const override { return TileRect(texPos); }
    engine::Rect spriteRect() const override { return TileRect(spritePos); }
    /// Warns: the faces read the cached coordinates instead.
    CPosition2 TexturePosition(EDirection pDirection) const override;
    void FaceUVs(EDirection pDirection, engine::Vector2& pUV1, engine::Vector2& pUV2, engine::Vector2& pUV3,
                 engine::Vector2& pUV4) const override;

private:
    std::array<engine::Vector2, 4> cachedTexPos;
};
