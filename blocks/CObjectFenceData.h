/*
 * Extends the single-model block with one component reference per connection pattern. The
 * inherited model is the unconnected one, so code that knows only the base class still has
 * something to draw.
 */
#pragma once

#include "blocks/CObjectBlockData.h"

/// The fence: six models, one per pattern of connections to its neighbours.
class CObjectFenceData : public CObjectBlockData
{
public:
    // Like the five below, replaced by every ReloadModels call and null when its model is missing.
    engine::Ref<CSceneObjectComponent> NoSide;
    engine::Ref<CSceneObjectComponent> OneSide;
    engine::Ref<CSceneObjectComponent> TwoSide; // two connections in a line
    engine::Ref<CSceneObjectComponent> ThreeSide;
    engine::Ref<CSceneObjectComponent> FourSide;
    engine::Ref<CSceneObjectComponent> TwoSide90; // two connections at a corner

    CObjectFenceData(CPosition2 pSpritePos, std::vector<engine::Vector2> pUVOffsets,
                     const std::string& pNoSide, const std::string& pOneSide, const std::string& pTwoSide,
                     const std::string& pThreeSide, const std::string& pFourSide,
                     const std::string& pTwoSide90, const SBlockInfo& pBlockInfo,
                     std::vector<CPosition3> pBlockPositions, int pMainBlockIndex);
    CObjectFenceData(CPosition2 pSpritePos, std::vector<engine::Vector2> pUVOffsets,
                     const std::string& pNoSide, const std::string& pOneSide, const std::string& pTwoSide,
                     const std::string& pThreeSide, const std::string& pFourSide,
                     const std::string& pTwoSide90, const SBlockInfo& pBlockInfo);

    // Reloads the inherited model as well as the six references.
    void ReloadModels() override;

private:
    // Names in load order, with the corner model last rather than beside TwoSide.
    std::string mNames[6];
};
