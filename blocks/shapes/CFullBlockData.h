#pragma once

#include "blocks/CBlockDataBase.h"
#include "blocks/CMeshData.h"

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
                    bool pGenerateColliders, float pLight) const final;
    void FaceDataDown(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                      bool pGenerateColliders, float pLight) const final;
    void FaceDataNorth(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                       bool pGenerateColliders, float pLight) const final;
    void FaceDataSouth(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                       bool pGenerateColliders, float pLight) const final;
    void FaceDataEast(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                      bool pGenerateColliders, float pLight) const final;
    void FaceDataWest(const engine::Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                      bool pGenerateColliders, float pLight) const final;

    /// The faces of pSides (bit i for the i-th of Up, Down, North, South, East, West) of a cell whose placement
    /// does not turn it, written together in that order: the same as the face writers above one by one.
    void UnturnedFaces(const engine::Vector3& pPos, CMeshData& pMeshData, unsigned pSides, bool pGenerateColliders,
                       float pLight) const;
    /// The same into a writer with room for them (of this description's stream, with collider faces where the
    /// writer has them, and its light), for writing many cells' faces together.
    void UnturnedFaces(const engine::Vector3& pPos, CMeshData::CRectangles& pOut, unsigned pSides) const;
    /// How many faces a set of sides has.
    static unsigned FaceCount(unsigned pSides);

    void FaceUVs(EDirection pDirection, engine::Vector2& pUV1, engine::Vector2& pUV2, engine::Vector2& pUV3,
                 engine::Vector2& pUV4) const override;

private:
    void Face(EDirection pTile, const engine::Vector3& pPos, CMeshData& pMeshData,
              const SDirectionInfo& pDirections, bool pGenerateColliders, float pLight, const SSide& pSide) const;
};
