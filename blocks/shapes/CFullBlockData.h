#pragma once

#include "blocks/CBlockDataBase.h"

/// Base of the cube descriptions: six whole-tile faces turned by the cell's placement.
class CFullBlockData : public CBlockDataBase
{
public:
    /// One side's corners (offsets from the cell centre) and the normal the render mesh computes for them.
    struct SSide
    {
        engine::Vector3 c1, c2, c3, c4;
        engine::Vector3 normal;
    };

    CFullBlockData() { mFullBlock = true; }

    void FaceDataUp(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                    bool pGenerateColliders, float pLight) const override;
    void FaceDataDown(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                      bool pGenerateColliders, float pLight) const override;
    void FaceDataNorth(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                       bool pGenerateColliders, float pLight) const override;
    void FaceDataSouth(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                       bool pGenerateColliders, float pLight) const override;
    void FaceDataEast(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                      bool pGenerateColliders, float pLight) const override;
    void FaceDataWest(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                      bool pGenerateColliders, float pLight) const override;

    void FaceUVs(EDirection pDirection, engine::Vector2& pUV1, engine::Vector2& pUV2, engine::Vector2& pUV3,
                 engine::Vector2& pUV4) const override;

private:
    void Face(EDirection pTile, const engine::Vector3& pPos, CMeshData& pMeshData,
              const SDirectionInfo& pDirections, bool pGenerateColliders, float pLight, const SSide& pSide) const;
};
