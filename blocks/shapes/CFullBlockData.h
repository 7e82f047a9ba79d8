#pragma once

#include "blocks/CBlockDataBase.h"

/// Base of the cube descriptions: six whole-tile faces turned by the cell's placement.
class CFullBlockData : public CBlockDataBase
{
public:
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
              const SDirectionInfo& pDirections, bool pGenerateColliders, float pLight,
              const engine::Vector3& pC1, const engine::Vector3& pC2, const engine::Vector3& pC3,
              const engine::Vector3& pC4) const;
};
