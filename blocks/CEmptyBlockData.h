#pragma once

#include "blocks/CBlockDataBase.h"

/// The description of the placeholder that fills the extra cells of a multi-cell object: it
/// draws nothing and leaves its neighbours' faces visible.
class CEmptyBlockData : public CBlockDataBase
{
public:
    /// The rectangle both textures are cut from.
    static constexpr engine::Rect EmptyRect{0.0f, 0.0f, 0.1f, 0.1f};

    CEmptyBlockData();

    engine::Rect texRect() const override { return EmptyRect; }
    engine::Rect spriteRect() const override { return EmptyRect; }
    CPosition2 TexturePosition(EDirection) const override { return CPosition2::zero; }
};
