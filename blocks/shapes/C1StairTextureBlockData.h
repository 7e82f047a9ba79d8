/*
 * Declares the stair block with two sets of overrides: six that draw faces with texture and light,
 * and five that write the collider's ramp. The two sets have separate corner values, so a change
 * to the drawn steps does not move the ramp.
 */
#pragma once

#include "blocks/CBlockDataBase.h"

/// A stair: a low step toward -z and a high one toward +z; its collider is a ramp.
class C1StairTextureBlockData : public CBlockDataBase
{
public:
    // Used for treads, riser and walls alike, since TexturePosition ignores the direction.
    CPosition2 texPos;
    CPosition2 spritePos;

    C1StairTextureBlockData(CPosition2 pTexPos, CPosition2 pSpritePos, const SBlockInfo& pBlockInfo);

    engine::Rect texRect() const override { return TileRect(texPos); }
    engine::Rect spriteRect() const override { return TileRect(spritePos); }
    CPosition2 TexturePosition(EDirection) const override { return texPos; }

    // Writes three quads, the two treads and the riser between them.
    void FaceDataUp(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                    bool pGenerateColliders, float pLight) const override;
    void FaceDataDown(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                      bool pGenerateColliders, float pLight) const override;
    // The low front at -z; the full-height wall at +z belongs to FaceDataSouth.
    void FaceDataNorth(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                       bool pGenerateColliders, float pLight) const override;
    void FaceDataSouth(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                       bool pGenerateColliders, float pLight) const override;
    // East and west write two quads each, because one quad cannot follow the L-shaped outline.
    void FaceDataEast(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                      bool pGenerateColliders, float pLight) const override;
    void FaceDataWest(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                      bool pGenerateColliders, float pLight) const override;

    // The collider methods take no light, as nothing they write is drawn. They pass
    // pGenerateColliders on to their helper and do not test it themselves.
    void FaceDataUpCollider(const engine::Vector3& pPos, CMeshData& pMeshData,
                            const SDirectionInfo& pDirections, bool pGenerateColliders) const override;
    void FaceDataDownCollider(const engine::Vector3& pPos, CMeshData& pMeshData,
                              const SDirectionInfo& pDirections, bool pGenerateColliders) const override;
    // There is no matching North override: the ramp has no height at z = -0.5, so it needs no wall
    // there.
    void FaceDataSouthCollider(const engine::Vector3& pPos, CMeshData& pMeshData,
                               const SDirectionInfo& pDirections, bool pGenerateColliders) const override;
    void FaceDataEastCollider(const engine::Vector3& pPos, CMeshData& pMeshData,
                              const SDirectionInfo& pDirections, bool pGenerateColliders) const override;
    void FaceDataWestCollider(const engine::Vector3& pPos, CMeshData& pMeshData,
                              const SDirectionInfo& pDirections, bool pGenerateColliders) const override;
};
