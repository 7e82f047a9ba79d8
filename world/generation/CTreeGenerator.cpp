/*
 * Draws a tree's shape and block kinds, collects its cells in two lists and creates the blocks
 * once the whole plan has proved free. GenerateRandomTree picks the kinds and hands over to
 * GenerateTree, which passes its cells through AddToListIfBlockNotExist. The member lists and the
 * set of planned cells are shared by these steps and cleared at the start of a plan, so they keep
 * the last plan until the next one.
 */
#include "world/generation/CTreeGenerator.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "framework/debug/CDebug.h"
#include "framework/utils/CExtensionForCollections.h"
#include "world/CWorld.h"
#include "gamecore/SDirectionInfo.h"
#include "world/generation/CConfigTerrain.h"
#include "world/CConfigDebug.h"

CTreeGenerator::CTreeGenerator(CWorld* pWorld) : world(pWorld)
{
    leafs.reserve(32);
    woods.reserve(32);
}

const std::vector<EBlockType>& CTreeGenerator::logBlocks(EBiomeType pBiome)
{
    static const std::vector<EBlockType> field{EBlockType::Oak, EBlockType::BigOak, EBlockType::Birch,
                                               EBlockType::TreeJungle, EBlockType::Spruce};
    static const std::vector<EBlockType> tundra{EBlockType::Birch, EBlockType::Spruce};
    static const std::vector<EBlockType> none;
    return pBiome == EBiomeType::Field ? field : pBiome == EBiomeType::Tundra ? tundra : none;
}

const std::vector<EBlockType>& CTreeGenerator::leafBlocks(EBiomeType pBiome)
{
    static const std::vector<EBlockType> field{EBlockType::Leafs1, EBlockType::Leafs2, EBlockType::Leafs3};
    static const std::vector<EBlockType> tundra{EBlockType::SnowLeaf, EBlockType::SnowLeaf2};
    static const std::vector<EBlockType> none;
    return pBiome == EBiomeType::Field ? field : pBiome == EBiomeType::Tundra ? tundra : none;
}

const std::vector<std::pair<int, int>>& CTreeGenerator::treeTypes()
{
    // GetTreeType picks rows by index range, so a row added, removed or moved here needs its
    // ranges changed too.
    static const std::vector<std::pair<int, int>> table{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2},
                                                        {5, 1}, {5, 2}, {6, 1}, {6, 2}, {7, 1},
                                                        {7, 2}, {8, 1}, {8, 2}};
    return table;
}

void CTreeGenerator::GenerateRandomTree(int pX, int pY, int pZ, EBiomeType pBiome)
{
    if (CConfigDebug::Get().noGenerateTrees) return;
    const auto [height, step] = GetTreeType();
    const auto& trunks = logBlocks(pBiome);
    const auto& leaves = leafBlocks(pBiome);
    if (trunks.empty() || leaves.empty())
    {
        TolvarEngine::CDebug::LogWarning("Neni zadefinovany typ listi pro generovany biom");
        return;
    }
    const EBlockType trunk = TolvarEngine::CExtensionForCollections::RandomValue(trunks);
    const EBlockType leaf = TolvarEngine::CExtensionForCollections::RandomValue(leaves);
    GenerateTree(pX, pY, pZ, height, step, trunk, leaf);
}

std::pair<int, int> CTreeGenerator::GetTreeType() const
{
    const auto& types = treeTypes();
    int row = 0;
    // The second test draws a new number, so it applies to the 40 % left over: 0.4 x 0.85 = 0.34
    // for medium and 0.06 for large. The upper bound of Range is exclusive.
    if (engine::Random::value() <= smallTreeProbability)
        row = engine::Random::Range(0, 5);
    else if (engine::Random::value() <= smallTreeProbability + mediumTreeProbability)
        row = engine::Random::Range(5, 8);
    else
        row = engine::Random::Range(8, 13);
    return types[static_cast<std::size_t>(row)];
}

bool CTreeGenerator::PlanLeafIfDrawn(int pX, int pY, int pZ, bool pOk)
{
    // Three draws in four leave the cell out and pass the result so far through unchanged. A
    // refusal turns it false, and no later call can turn it back.
    if (engine::Random::Range(0, 4) != 0) return pOk;
    return AddToListIfBlockNotExist(pX, pY, pZ, leafs) && pOk;
}

bool CTreeGenerator::GenerateTree(int pX, int pY, int pZ, int pTrunkHeight, int pLeafsDifHeight,
                                  EBlockType pTrunkType, EBlockType pLeafsType)
{
    woods.clear();
    leafs.clear();
    blocks.clear();
    bool ok = true;
    // Every planning step runs even after a refusal, so the draws do not depend on the world.
    for (int k = 0; k < pTrunkHeight; ++k)
        ok = AddToListIfBlockNotExist(pX, pY + k, pZ, woods) && ok;

    // The crown radius is the trunk height less 0 to 3, but at least 1: height 5 gives 2 to 5,
    // height 1 always 1.
    const int radius = std::max(1, pTrunkHeight - engine::Random::Range(0, 4));
    // Taller trunks get a sparse diamond of leaves level with their top block. The trunk's own
    // cell is already planned as wood, so a leaf drawn there is not listed.
    if (pTrunkHeight >= 3)
    {
        const int yt = pY + pTrunkHeight - 1;
        for (int j = -radius; j <= radius; ++j)
            ok = PlanLeafIfDrawn(pX, yt, pZ + j, ok);
        // j runs over both signs and is also used negated, so a cell off the centre line gets two
        // draws: its chance is 1 - 0.75 x 0.75, about 44 %, against 25 % on the line.
        for (int i = 1; i <= radius; ++i)
            for (int j = -(radius - i); j <= radius - i; ++j)
            {
                ok = PlanLeafIfDrawn(pX + i, yt, pZ + j, ok);
                ok = PlanLeafIfDrawn(pX + i, yt, pZ - j, ok);
                ok = PlanLeafIfDrawn(pX - i, yt, pZ + j, ok);
                ok = PlanLeafIfDrawn(pX - i, yt, pZ - j, ok);
            }
    }

    // The full layers start just above the trunk, shrinking by the leaf step as they rise. Radius
    // 5 with step 2 gives layers of radius 5, 3 and 1. The step must be positive, or the loop
    // would not end.
    int yl = pY + pTrunkHeight;
    for (int r = radius; r > 0; r -= pLeafsDifHeight, ++yl)
    {
        for (int j = -r; j <= r; ++j)
            ok = AddToListIfBlockNotExist(pX, yl, pZ + j, leafs) && ok;
        for (int i = 1; i <= r; ++i)
        {
            for (int j = -(r - i); j <= r - i; ++j)
            {
                ok = AddToListIfBlockNotExist(pX + i, yl, pZ + j, leafs) && ok;
                ok = AddToListIfBlockNotExist(pX + i, yl, pZ - j, leafs) && ok;
                ok = AddToListIfBlockNotExist(pX - i, yl, pZ + j, leafs) && ok;
                ok = AddToListIfBlockNotExist(pX - i, yl, pZ - j, leafs) && ok;
            }
            // One extra leaf per i, one cell outside the diamond in a random quadrant, roughens
            // the outline: with r = 3 and i = 1, edge is 3, so the leaf lies at distance 4.
            const int edge = r - i + 1;
            switch (engine::Random::Range(0, 4))
            {
            case 0:
                ok = AddToListIfBlockNotExist(pX + i, yl, pZ + edge, leafs) && ok;
                break;
            case 1:
                ok = AddToListIfBlockNotExist(pX - i, yl, pZ + edge, leafs) && ok;
                break;
            case 2:
                ok = AddToListIfBlockNotExist(pX + i, yl, pZ - edge, leafs) && ok;
                break;
            default:
                ok = AddToListIfBlockNotExist(pX - i, yl, pZ - edge, leafs) && ok;
                break;
            }
        }
    }
    // The loop has already moved yl past the last layer, so this single leaf caps the crown.
    ok = AddToListIfBlockNotExist(pX, yl, pZ, leafs) && ok;

    if (!ok || !world) return false;
    for (const CPosition3& cell : woods)
        world->CreateBlock(pTrunkType, cell, SDirectionInfo::defaultDirection, ESource::TreeGenerator);
    for (const CPosition3& cell : leafs)
        world->CreateBlock(pLeafsType, cell, SDirectionInfo::defaultDirection, ESource::TreeGenerator);
    return true;
}

bool CTreeGenerator::AddToListIfBlockNotExist(int pX, int pY, int pZ, std::vector<CPosition3>& pList)
{
    const CPosition3 cell(pX, pY, pZ);
    if (world && world->GetBlock(cell, true) != nullptr) return false;
    // A cell planned before counts as a success but is not listed again, so the first list to
    // claim it keeps it. The trunk is planned first and therefore stays wood where leaves overlap
    // it.
    if (!blocks.insert(cell).second) return true;
    pList.push_back(cell);
    return true;
}
