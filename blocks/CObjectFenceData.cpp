/*
 * Loads the six fence models by name and can load them again. The base constructor handles only
 * the unconnected model, since the name list does not exist yet at that point; this constructor
 * then fills the list and runs the full reload.
 */
#include "blocks/CObjectFenceData.h"

#include "blocks/CSceneObjectComponent.h"

CObjectFenceData::CObjectFenceData(CPosition2 pSpritePos, std::vector<engine::Vector2> pUVOffsets,
                                   const std::string& pNoSide, const std::string& pOneSide,
                                   const std::string& pTwoSide, const std::string& pThreeSide,
                                   const std::string& pFourSide, const std::string& pTwoSide90,
                                   const SBlockInfo& pBlockInfo, std::vector<CPosition3> pBlockPositions,
                                   int pMainBlockIndex)
    : CObjectBlockData(pSpritePos, std::move(pUVOffsets), pNoSide, pBlockInfo, std::move(pBlockPositions),
                       pMainBlockIndex),
      mNames{pNoSide, pOneSide, pTwoSide, pThreeSide, pFourSide, pTwoSide90}
{
    // Within this constructor the call runs this class's version, so an override in a further
    // derived class would not be reached here.
    ReloadModels();
}

void CObjectFenceData::ReloadModels()
{
    // Refreshes the inherited template and component, which stand for the unconnected fence.
    CObjectBlockData::ReloadModels();
    // The indices follow the order of the mNames initialiser; change both together.
    NoSide = LoadModel(mNames[0]);
    OneSide = LoadModel(mNames[1]);
    TwoSide = LoadModel(mNames[2]);
    ThreeSide = LoadModel(mNames[3]);
    FourSide = LoadModel(mNames[4]);
    TwoSide90 = LoadModel(mNames[5]);
}

CObjectFenceData::CObjectFenceData(CPosition2 pSpritePos, std::vector<engine::Vector2> pUVOffsets,
                                   const std::string& pNoSide, const std::string& pOneSide,
                                   const std::string& pTwoSide, const std::string& pThreeSide,
                                   const std::string& pFourSide, const std::string& pTwoSide90,
                                   const SBlockInfo& pBlockInfo)
    : CObjectFenceData(pSpritePos, std::move(pUVOffsets), pNoSide, pOneSide, pTwoSide, pThreeSide, pFourSide,
                       pTwoSide90, pBlockInfo, {CPosition3(0, 0, 0)}, 0)
{
}
