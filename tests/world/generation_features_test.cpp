// Trees, prepared structures and the cells a structure may take.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

#include "GenerationTestKit.h"
#include "engine/core/Random.h"
#include "world/CChunk.h"
#include "world/generation/CPoiGenerator.h"
#include "world/generation/CTreeGenerator.h"
#include "world/storage/CSerializedPoi.h"

namespace
{

class Features : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { worldtest::SetUpWorldSuite(); }
    void SetUp() override { worldtest::SetUpWorldTest(); }

    /// A structure record with its bounding entries computed from the cells.
    static std::shared_ptr<CSerializedPoi>
    Record(const std::vector<std::pair<CPosition3, EBlockType>>& pCells)
    {
        auto poi = std::make_shared<CSerializedPoi>();
        CPosition3 min(INT_MAX, INT_MAX, INT_MAX), max(INT_MIN, INT_MIN, INT_MIN);
        for (const auto& [pos, type] : pCells)
        {
            min = {std::min(min.x, pos.x), std::min(min.y, pos.y), std::min(min.z, pos.z)};
            max = {std::max(max.x, pos.x), std::max(max.y, pos.y), std::max(max.z, pos.z)};
        }
        poi->_k = {min, max};
        poi->_v = {SBlockInfo(), SBlockInfo()};
        for (const auto& [pos, type] : pCells)
        {
            poi->_k.push_back(pos);
            poi->_v.push_back(
                SBlockInfo(type, EDirection::Front, EDirection::Front, ERotation::R0, ERotation::R0, 0));
        }
        return poi;
    }
};

} // namespace

TEST_F(Features, EveryPackagedStructureIsAPlaceableRecord)
{
    for (const std::string& name : CConfigTerrain::GetAllPoiNames())
    {
        SCOPED_TRACE(name);
        std::shared_ptr<const CSerializedPoi> poi = CPoiGenerator::ReadPoi(name);
        ASSERT_TRUE(poi);
        ASSERT_GT(poi->_k.size(), 4u);
        ASSERT_EQ(poi->_k.size(), poi->_v.size());
        CPosition3 min(INT_MAX, INT_MAX, INT_MAX), max(INT_MIN, INT_MIN, INT_MIN);
        std::set<std::tuple<int, int, int>> cells;
        for (std::size_t i = 2; i < poi->_k.size(); ++i)
        {
            const CPosition3 p = poi->_k[i];
            min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
            EXPECT_TRUE(IsDefined(poi->_v[i].t)) << p.ToString();
            EXPECT_NE(poi->_v[i].t, EBlockType::None);
            EXPECT_NE(poi->_v[i].t, EBlockType::Placeholder);
            EXPECT_TRUE(cells.insert({p.x, p.y, p.z}).second) << "two cells at " << p.ToString();
        }
        EXPECT_EQ(poi->_k[0], min);
        EXPECT_EQ(poi->_k[1], max);
        // Wider than one column, or the chunk generator would treat it as not placed.
        EXPECT_TRUE(min.x != max.x || min.z != max.z);
        // Within the two chunk rings the generator's placement point can reach.
        EXPECT_GE(min.x, -12);
        EXPECT_LE(max.x, 12);
        EXPECT_LE(max.y, 20);
    }
}

TEST_F(Features, StructurePlacementAndFootprint)
{
    gentest::GenWorld g;
    CPoiGenerator& pois = *g.recycler->poiGenerator;
    pois.poiCache["Pair"] = Record({{{-1, 1, 0}, EBlockType::Stones},
                                    {{2, 1, 1}, EBlockType::Glass},
                                    {{0, -2, 0}, EBlockType::Water01}});
    pois.poiCache["Post"] = Record({{{0, 1, 0}, EBlockType::Stones}, {{0, 2, 0}, EBlockType::Stones}});
    auto bare = std::make_shared<CSerializedPoi>();
    bare->_k = {{-2, 0, -1}, {3, 4, 2}};
    bare->_v = {SBlockInfo(), SBlockInfo()};
    pois.poiCache["Bounds"] = bare;

    SPoiPosInfo limits;
    EXPECT_TRUE(pois.SetPoi({100, 30, 100}, "Pair", limits, false));
    EXPECT_EQ(limits, SPoiPosInfo({-1, 0}, {2, 1}));
    EXPECT_EQ(g.TypeAt({99, 31, 100}), EBlockType::Stones);
    EXPECT_EQ(g.TypeAt({102, 31, 101}), EBlockType::Glass);
    EXPECT_EQ(g.TypeAt({100, 28, 100}), EBlockType::Water01);

    // Underground, every cell goes down by the record's depth (the largest y).
    EXPECT_TRUE(pois.SetPoi({200, 30, 200}, "Pair", limits, true));
    EXPECT_EQ(g.TypeAt({199, 30, 200}), EBlockType::Stones);
    EXPECT_EQ(g.TypeAt({200, 27, 200}), EBlockType::Water01);

    // A one-column structure is placed but reported as not placed.
    EXPECT_FALSE(pois.SetPoi({300, 30, 300}, "Post", limits, false));
    EXPECT_EQ(g.TypeAt({300, 32, 300}), EBlockType::Stones);

    // Only the two bounding entries: nothing to place, the footprint is still told.
    EXPECT_TRUE(pois.GeneratePoi(*g.world, {400, 30, 400}, "Bounds", limits, false));
    EXPECT_EQ(limits, SPoiPosInfo({-2, -1}, {3, 2}));

    EXPECT_FALSE(pois.GeneratePoi(*g.world, {0, 30, 0}, "No such structure", limits, false));
    EXPECT_EQ(limits, SPoiPosInfo::empty);
}

TEST_F(Features, StructuresTakeOnlyCellsTheGeneratorOwns)
{
    gentest::GenWorld g;
    CPoiGenerator& pois = *g.recycler->poiGenerator;
    // A wall running from a fresh chunk (x 0..9) through a chunk the player built in (x 10..19) into a
    // chunk that is saved but not loaded (x 20..29).
    std::vector<std::pair<CPosition3, EBlockType>> wall;
    for (int x = 0; x < 30; ++x)
        wall.push_back({{x, 1, 0}, EBlockType::StoneBrick});
    pois.poiCache["Wall"] = Record(wall);

    engine::Ref<CChunk> built = g.recycler->ReceiveNewChunk({10, 30, 0});
    built->SetStatus(GeneratorStatus::Generated);
    g.world->CreateBlock(EBlockType::PlankOak, CPosition3(12, 31, 0), SDirectionInfo::defaultDirection,
                         ESource::PlayerOrNPC);
    g.world->SetChunkGeneratorStatus({20, 30, 0}, GeneratorStatus::Generated);
    CSerializedChunk saved;
    g.storage.files[worldtest::MemoryStorage::FileName({20, 30, 0})] =
        std::make_shared<CSerializedChunk>(saved);
    const int loadsBefore = g.storage.loads;

    SPoiPosInfo limits;
    EXPECT_TRUE(pois.SetPoi({0, 30, 0}, "Wall", limits, false));
    EXPECT_EQ(g.TypeAt({5, 31, 0}), EBlockType::StoneBrick);
    EXPECT_EQ(g.TypeAt({12, 31, 0}), EBlockType::PlankOak) << "a player's block was replaced";
    EXPECT_EQ(g.TypeAt({13, 31, 0}), EBlockType::StoneBrick) << "empty cells of a generated chunk still fill";
    EXPECT_FALSE(g.world->GetChunkByChunkPosition({20, 30, 0})) << "a saved chunk was loaded to be changed";
    EXPECT_EQ(g.storage.loads, loadsBefore);
}

TEST_F(Features, TreesArePlannedWholeOrNotAtAll)
{
    engine::ScriptedRandomSource source;
    engine::ScopedRandomSource scope(source);
    const auto zeros = [&]
    {
        for (int i = 0; i < 2000; ++i)
            source.PushBits(0);
    };
    gentest::GenWorld g;
    CTreeGenerator& trees = *g.recycler->treeGenerator;

    // Height 1: one layer of radius 1 (five cells and one extra) and the crown.
    zeros();
    ASSERT_TRUE(trees.GenerateTree(100, 31, 100, 1, 1, EBlockType::Oak, EBlockType::Leafs1));
    EXPECT_EQ(trees.woods, (std::vector<CPosition3>{{100, 31, 100}}));
    EXPECT_EQ(trees.leafs.size(), 7u);
    EXPECT_EQ(g.TypeAt({100, 33, 100}), EBlockType::Leafs1);
    EXPECT_EQ(g.TypeAt({101, 32, 101}), EBlockType::Leafs1); // the extra cell of draw 0

    // Height 4, radius 4: the sparse ring at the trunk's top leaves the trunk cell a trunk.
    zeros();
    ASSERT_TRUE(trees.GenerateTree(200, 31, 200, 4, 1, EBlockType::Birch, EBlockType::Leafs2));
    EXPECT_EQ(g.TypeAt({200, 34, 200}), EBlockType::Birch);
    EXPECT_EQ(g.TypeAt({204, 34, 200}), EBlockType::Leafs2);
    EXPECT_EQ(g.TypeAt({200, 39, 200}), EBlockType::Leafs2); // crown after layers 4, 3, 2, 1

    // Height 2 with the largest cut still has a radius of 1.
    source.PushBits(0xFFFFFFFFu);
    zeros();
    ASSERT_TRUE(trees.GenerateTree(300, 31, 300, 2, 1, EBlockType::Oak, EBlockType::Leafs1));
    EXPECT_EQ(g.TypeAt({301, 33, 300}), EBlockType::Leafs1);
    EXPECT_EQ(g.TypeAt({300, 34, 300}), EBlockType::Leafs1);

    // One occupied leaf cell drops the whole tree, trunk included.
    g.world->CreateBlock(EBlockType::Stones, CPosition3(400, 33, 400), SDirectionInfo::defaultDirection,
                         ESource::PlayerOrNPC);
    zeros();
    EXPECT_FALSE(trees.GenerateTree(400, 31, 400, 1, 1, EBlockType::Oak, EBlockType::Leafs1));
    EXPECT_EQ(g.TypeAt({400, 31, 400}), EBlockType::None);
    EXPECT_EQ(g.TypeAt({400, 32, 400}), EBlockType::None);

    // The desert has no tree kinds.
    zeros();
    trees.GenerateRandomTree(500, 31, 500, EBiomeType::Desert);
    EXPECT_EQ(g.TypeAt({500, 31, 500}), EBlockType::None);
}

TEST_F(Features, TreeShapeShares)
{
    engine::ScriptedRandomSource source;
    engine::ScopedRandomSource scope(source);
    CTreeGenerator trees(nullptr);
    struct Case
    {
        std::vector<float> draws;
        int lowRow, highRow;
    };
    for (const Case& c : {Case{{0.6f, 0.0f}, 0, 0},
                          {{0.0f, 0.999f}, 4, 4},
                          {{0.61f, 0.85f, 0.0f}, 5, 5},
                          {{0.61f, 0.0f, 0.999f}, 7, 7},
                          {{0.61f, 0.86f, 0.0f}, 8, 8},
                          {{1.0f, 1.0f, 0.999f}, 12, 12}})
    {
        for (float v : c.draws)
            source.PushValue(v);
        const std::pair<int, int> shape = trees.GetTreeType();
        const auto& rows = CTreeGenerator::treeTypes();
        const auto row = std::find(rows.begin(), rows.end(), shape) - rows.begin();
        EXPECT_GE(row, c.lowRow) << c.draws[0];
        EXPECT_LE(row, c.highRow) << c.draws[0];
        EXPECT_EQ(source.Pending(), 0u);
    }
}

TEST_F(Features, StructureEditorLoadsAStructureOntoABareFloor)
{
    gentest::GenWorld g;
    g.world->gameMode = EGameMode::EditorPoi;
    for (CPosition3 p : {CPosition3{5, 0, 5}, {5, 1, 5}, {12, 3, -4}, {0, 14, 0}})
        g.world->CreateBlock(EBlockType::Stones, p, SDirectionInfo::defaultDirection, ESource::PlayerOrNPC);
    g.recycler->poiGenerator->LoadPoi("Well");
    EXPECT_EQ(g.TypeAt({5, 1, 5}), EBlockType::None);
    EXPECT_EQ(g.TypeAt({12, 3, -4}), EBlockType::None);
    EXPECT_EQ(g.TypeAt({0, 14, 0}), EBlockType::None);
    EXPECT_EQ(g.TypeAt({5, 0, 5}), EBlockType::Grass);
    EXPECT_EQ(g.TypeAt({-30, 0, 30}), EBlockType::Grass);
    // The well itself, read afresh from its packaged record: water in the shaft, a plank roof.
    EXPECT_EQ(g.TypeAt({0, 0, 0}), EBlockType::Water01);
    EXPECT_EQ(g.TypeAt({2, 2, 2}), EBlockType::Fence01);
    EXPECT_EQ(g.TypeAt({0, 4, 0}), EBlockType::PlankOak);
}
