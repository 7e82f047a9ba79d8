/*
 * Declares the wedge block, which overrides five of the face methods and leaves FaceDataNorth to
 * the base class, since the slope comes down to the floor on that side.
 */
#pragma once

#include "blocks/CBlockDataBase.h"

/// A slope, high at +z and low at -z; it has no -z face.
class C1ObliqueTextureBlockData : public CBlockDataBase
{
public:
    CPosition2 texPos;
    // Independent of texPos, so the sprite can differ from the tile on the faces.
    CPosition2 spritePos;

    C1ObliqueTextureBlockData(CPosition2 pTexPos, CPosition2 pSpritePos, const SBlockInfo& pBlockInfo);

    engine::Rect texRect() const override { return TileRect(texPos); }
    engine::Rect spriteRect() const override { return TileRect(spritePos); }
    // With one answer for each direction, the fixed Up direction used for the slope selects the
    // same tile as the sides.
    CPosition2 TexturePosition(EDirection) const override { return texPos; }

    void FaceDataUp(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                    bool pGenerateColliders, float pLight) const override;
    void FaceDataDown(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                      bool pGenerateColliders, float pLight) const override;
    // The only upright square wall; the east and west overrides write triangles under the slope.
    void FaceDataSouth(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                       bool pGenerateColliders, float pLight) const override;
    void FaceDataEast(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                      bool pGenerateColliders, float pLight) const override;
    void FaceDataWest(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                      bool pGenerateColliders, float pLight) const override;
};
