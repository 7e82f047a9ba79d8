#pragma once

#include <unordered_set>
#include <utility>
#include <vector>

#include "blocks/EBlockType.h"
#include "gamecore/CPosition3.h"
#include "world/EBiomeType.h"

class CWorld;

/// Grows trees of a random shape out of the biome's trunk and leaf kinds. Every cell is planned
/// first; the tree is built only when all planned cells are free, so trees never cut into terrain,
/// structures or other trees. Main thread only (the plan lists are scratch space).
class CTreeGenerator
{
public:
    static constexpr float smallTreeProbability = 0.6f;
    static constexpr float mediumTreeProbability = 0.25f;

    CWorld* world = nullptr;
    std::vector<CPosition3> leafs;
    std::vector<CPosition3> woods;
    std::unordered_set<CPosition3, CPosition3Comparer, CPosition3Comparer> blocks;

    explicit CTreeGenerator(CWorld* pWorld);

    /// Trunk kinds of a biome; empty for a biome without trees.
    static const std::vector<EBlockType>& logBlocks(EBiomeType pBiome);
    static const std::vector<EBlockType>& leafBlocks(EBiomeType pBiome);
    /// (trunk height, leaf step) per shape: rows 0-4 small, 5-7 medium, 8-12 large.
    static const std::vector<std::pair<int, int>>& treeTypes();

    /// A tree whose trunk starts at (x, y, z), the cell above the surface block.
    void GenerateRandomTree(int pX, int pY, int pZ, EBiomeType pBiome);
    /// A random shape: 60 % small, 34 % medium, 6 % large.
    std::pair<int, int> GetTreeType() const;
    /// Plans one tree and builds it when every planned cell is free; answers whether it was built.
    bool GenerateTree(int pX, int pY, int pZ, int pTrunkHeight, int pLeafsDifHeight, EBlockType pTrunkType,
                      EBlockType pLeafsType);
    /// Plans one cell: false when the world holds a block there.
    bool AddToListIfBlockNotExist(int pX, int pY, int pZ, std::vector<CPosition3>& pList);

private:
    bool PlanLeafIfDrawn(int pX, int pY, int pZ, bool pOk);
};
