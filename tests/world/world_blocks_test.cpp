// Block creation and removal through the world: the rules of each source, multi-cell objects,
// doors, beds, flags, fences, the column queries and the respawn search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/CObjectFenceData.h"
#include "WorldTestKit.h"

namespace {

using T = EBlockType;
using worldtest::TestWorld;

// The suite set-up runs once for the fixture and SetUp before each test. The tests build their own
// TestWorld, so no blocks carry over between them or between the cases of a loop.
class WorldBlocks : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { worldtest::SetUpWorldSuite(); }
    void SetUp() override { worldtest::SetUpWorldTest(); }
};

// What one source may do when it creates a block. The flags stand for, in order: taking over an
// occupied cell, marking the chunk as processed, making a chunk where none is loaded, and asking
// for the chunk to be saved.
struct SSourceRow
{
    ESource source;
    bool replacesOccupied;
    bool marksGenerated;
    bool makesChunk;
    bool saves;
};

class SourceRules : public ::testing::TestWithParam<SSourceRow>
{
protected:
    static void SetUpTestSuite() { worldtest::SetUpWorldSuite(); }
    void SetUp() override { worldtest::SetUpWorldTest(); }
};

// Runs three placements per source: on an occupied cell, on an empty cell of the same chunk, and
// where no chunk is loaded. The chunk stays unprocessed until the second one, unless the first
// already marked it.
TEST_P(SourceRules, DecideReplacementGenerationChunksAndSaving)
{
    const SSourceRow row = GetParam();
    TestWorld w;
    // An occupied cell in a loaded, not yet generated chunk.
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    chunk->Init({0, 0, 0});
    // Set on the chunk directly, because going through the world with this source would mark the
    // chunk as processed and spoil the later check of that flag.
    chunk->SetBlock(CConfigBlocks::GetBlockData(T::Grass), {1, 1, 1}, SDirectionInfo::defaultDirection,
                    ESource::WorldGenerator, 0);
    chunk->blocks(1, 1, 1).directions.blockDirection = EDirection::Front;
    const int before = chunk->blocksCount;
    CBlock* replaced = w.world->CreateBlock(T::Stones, {1, 1, 1}, SDirectionInfo::defaultDirection, row.source);
    // A refused placement returns null and leaves the grass. The count is the same either way,
    // since a replacement removes one block and adds one.
    EXPECT_EQ(replaced != nullptr, row.replacesOccupied);
    EXPECT_EQ(chunk->blocks(1, 1, 1).type, row.replacesOccupied ? T::Stones : T::Grass);
    EXPECT_EQ(chunk->blocksCount, before);

    // An empty cell of the same chunk (a replacement's removal queues its own save).
    w.ClearQueues();
    ASSERT_NE(w.world->CreateBlock(T::Stones, {2, 2, 2}, SDirectionInfo::defaultDirection, row.source), nullptr);
    EXPECT_EQ(chunk->processed, row.marksGenerated);
    EXPECT_EQ(chunk->saveState == CChunk::SaveState::WantsToSave, row.saves);
    EXPECT_TRUE(chunk->registeredToUpdate);

    // A cell where no chunk stands yet and its column knows nothing.
    CBlock* far = w.world->CreateBlock(T::Stones, {51, 21, 51}, SDirectionInfo::defaultDirection, row.source);
    // Cell (51, 21, 51) belongs to the chunk with corner (50, 20, 50). PoiTerrainGenerator is the
    // one source in the table that makes no chunk there, so its placement fails.
    EXPECT_EQ(far != nullptr, row.makesChunk);
    engine::Ref<CChunk> made = w.world->GetChunkByChunkPosition({50, 20, 50});
    ASSERT_EQ(static_cast<bool>(made), row.makesChunk);
    if (made) {
        // The chunk's flag and its column's status have to agree: a chunk made by a source that
        // does not mark it still counts as NeedsToGenerate, so generation can fill in the rest
        // later.
        EXPECT_EQ(made->processed, row.marksGenerated);
        EXPECT_EQ(w.world->GetChunkGeneratorStatus({50, 20, 50}),
                  row.marksGenerated ? GeneratorStatus::Generated : GeneratorStatus::NeedsToGenerate);
    }
}

// One row per source; a new source needs a row of its own. The two disk loaders are the rows that
// ask for no save, and they differ in that DiskLoader replaces an occupied cell while
// InitDiskLoader does not.
INSTANTIATE_TEST_SUITE_P(
    EverySource, SourceRules,
    ::testing::Values(SSourceRow{ESource::PlayerOrNPC, false, true, true, true},
                      SSourceRow{ESource::ChunkRecycler, false, true, true, true},
                      SSourceRow{ESource::WorldGenerator, false, true, true, true},
                      SSourceRow{ESource::BushGenerator, false, false, true, true},
                      SSourceRow{ESource::TreeGenerator, false, false, true, true},
                      SSourceRow{ESource::PoiGenerator, true, false, true, true},
                      SSourceRow{ESource::PoiTerrainGenerator, true, false, false, true},
                      SSourceRow{ESource::DiskLoader, true, true, true, false},
                      SSourceRow{ESource::FastBuilder, false, true, true, true},
                      SSourceRow{ESource::InitWorldGenerator, false, true, true, true},
                      SSourceRow{ESource::InitDiskLoader, false, true, true, false},
                      SSourceRow{ESource::RespawnLoader, false, true, true, true},
                      SSourceRow{ESource::PlayerGod, true, true, true, true}),
    [](const ::testing::TestParamInfo<SSourceRow>& pInfo) {
        // GoogleTest allows only letters, digits and underscores in these names and wants them
        // unique, so the number of the source is used.
        return "Source" + std::to_string(static_cast<int>(pInfo.param.source));
    });

TEST_F(WorldBlocks, NoneAndPlaceholderAreRefused)
{
    TestWorld w;
    w.Chunk({0, 0, 0});
    EXPECT_EQ(w.Place(T::None, {1, 1, 1}), nullptr);
    EXPECT_EQ(w.Place(T::Placeholder, {1, 1, 1}), nullptr);
    EXPECT_EQ(w.Place(T::Stones, {1, -5, 1}), nullptr);  // below the world
    // The refused placements must leave nothing behind, not even a raised count.
    EXPECT_EQ(w.world->GetChunkByChunkPosition({0, 0, 0})->blocksCount, 0);
}

TEST_F(WorldBlocks, AMultiCellObjectIsPlacedWholeOrNotAtAll)
{
    TestWorld w;
    std::vector<std::string> tooltips;
    w.world->showTooltip = [&](const std::string& pText, float) { tooltips.push_back(pText); };
    engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
    w.Place(T::Stones, {1, 1, 2});  // where the bed's second cell goes
    // With the default direction the bed reaches from (1, 1, 1) to (1, 1, 2), where the stone
    // stands. All cells have to be free before the first is written; otherwise half a bed would
    // remain.
    EXPECT_EQ(w.Place(T::Bed, {1, 1, 1}), nullptr);
    EXPECT_TRUE(chunk->blocks(1, 1, 1).empty());
    EXPECT_EQ(chunk->blocksCount, 1);
    // The bed's side effects, its respawn record and the tooltip, must wait until the whole object
    // has been placed.
    EXPECT_TRUE(w.world->bedPositions.empty());
    EXPECT_TRUE(tooltips.empty());

    CBlock* bed = w.Place(T::Bed, {4, 1, 1});
    ASSERT_NE(bed, nullptr);
    CBlock& second = chunk->blocks(4, 1, 2);
    EXPECT_EQ(second.type, T::Placeholder);
    // The two cells are linked both ways: the placeholder leads to the bed and the bed's
    // multipleBlocks leads to the placeholder. Removal relies on reaching the whole object from
    // either cell.
    EXPECT_EQ(second.parentBlock(), bed);
    ASSERT_NE(bed->multipleBlocks, nullptr);
    EXPECT_EQ(bed->multipleBlocks->nextBlock, &second);
    EXPECT_EQ(w.world->bedPositions, std::vector<CPosition3>{CPosition3(4, 1, 1)});
    EXPECT_EQ(tooltips, std::vector<std::string>{"Respawn point was set."});

    // Replacing one cell of the bed takes the whole bed away with its record.
    ASSERT_NE(w.Place(T::Stones, {4, 1, 2}, ESource::PlayerGod), nullptr);
    // The stone was put on the placeholder's cell, so the bed's first cell is empty only if the
    // removal went through the parent. PlayerGod is used because an ordinary player's placement
    // does not replace.
    EXPECT_TRUE(chunk->blocks(4, 1, 1).empty());
    EXPECT_EQ(chunk->blocks(4, 1, 2).type, T::Stones);
    EXPECT_TRUE(w.world->bedPositions.empty());
}

TEST_F(WorldBlocks, StructureGroundOverwritesWithTheOccupantsRemoval)
{
    struct Case
    {
        const char* name;
        T occupant;
    };
    for (const Case& c : {Case{"grass", T::Grass}, Case{"mushroom", T::MushroomRed}, Case{"bed", T::Bed}}) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        // The chunk has to be loaded first, since PoiTerrainGenerator makes none itself.
        engine::Ref<CChunk> chunk = w.Chunk({0, 0, 0});
        ASSERT_NE(w.Place(c.occupant, {1, 1, 1}), nullptr);
        const int before = chunk->blocksCount;
        ASSERT_NE(w.Place(T::Stones, {1, 1, 1}, ESource::PoiTerrainGenerator), nullptr);
        EXPECT_EQ(chunk->blocks(1, 1, 1).type, T::Stones);
        // A bed fills two cells and the stone one, so the count goes from 2 to 1. Grass and the
        // mushroom are swapped one for one.
        EXPECT_EQ(chunk->blocksCount, c.occupant == T::Bed ? before - 1 : before);
        EXPECT_TRUE(w.world->bedPositions.empty());
        // For the bed this cell held the placeholder, which must go too although the stone was not
        // put there.
        EXPECT_TRUE(chunk->blocks(1, 1, 2).empty());
    }
}

TEST_F(WorldBlocks, LoadingRecreatesObjectsWithoutDuplicatesOrSaving)
{
    TestWorld w;
    // The bed and the open door are already known to the world before the chunk loads. Loading
    // must not list the bed a second time or reset the door to closed.
    w.world->bedPositions = {{1, 1, 1}};
    w.world->doorStateMap[{3, 1, 1}] = true;
    CSerializedChunk record(3);
    const auto cell = [](T pType) {
        return SBlockInfo(pType, EDirection::Front, EDirection::Front, ERotation::R0, ERotation::R0, 0);
    };
    record.Add({1, 1, 1}, cell(T::Bed));
    record.Add({1, 1, 2}, cell(T::Placeholder));  // never loaded: the bed makes it again
    record.Add({3, 1, 1}, cell(T::DoorWood));
    record.Add({5, 1, 1}, cell(T::Flag));
    record.p = true;
    w.world->CreateBlocksFromSave(&record, {0, 0, 0}, ESource::DiskLoader);
    engine::Ref<CChunk> chunk = w.world->GetChunkByChunkPosition({0, 0, 0});
    ASSERT_TRUE(chunk);
    EXPECT_TRUE(chunk->processed);
    EXPECT_EQ(w.world->bedPositions.size(), 1u);
    // The flag was not listed beforehand, so loading its block is what adds it.
    EXPECT_EQ(w.world->flagPositions, std::vector<CPosition3>{CPosition3(5, 1, 1)});
    EXPECT_TRUE(w.world->IsDoorOpen({3, 1, 1}));
    EXPECT_EQ(chunk->blocks(1, 1, 2).type, T::Placeholder);
    // The bed, the door and the flag together fill 8 cells although the record has only four
    // entries: the objects recreate their other cells as they are placed.
    EXPECT_EQ(chunk->blocksCount, 2 + 2 + 4);
    // What was just read from disk needs no writing back, which matches the DiskLoader row of the
    // source table.
    EXPECT_NE(chunk->saveState, CChunk::SaveState::WantsToSave);

    // A door the player builds starts closed; turning it opens it.
    ASSERT_NE(w.Place(T::DoorIron, {7, 1, 1}), nullptr);
    // A closed door still has an entry, with the value false. Removing the door must erase the
    // entry, or a later door on that cell could inherit its state.
    EXPECT_TRUE(w.world->doorStateMap.contains({7, 1, 1}));
    EXPECT_FALSE(w.world->IsDoorOpen({7, 1, 1}));
    w.world->InverseDoorOpen({7, 1, 1});
    EXPECT_TRUE(w.world->IsDoorOpen({7, 1, 1}));
    EXPECT_TRUE(w.world->RemoveBlock({7, 1, 1}, ESource::PlayerOrNPC));
    EXPECT_FALSE(w.world->doorStateMap.contains({7, 1, 1}));
}

// A block on a chunk's border also affects the faces of the chunk next to it, so that chunk has to
// be rebuilt as well. The test fixes both which chunks are queued and their order.
TEST_F(WorldBlocks, RemovalAtABorderQueuesTheNeighboursInOrder)
{
    // The chunk stands at height 10 so that a neighbour below it, at height 0, can exist within
    // the world.
    const CPosition3 c{0, 10, 0};
    struct Case
    {
        CPosition3 local;
        std::vector<CPosition3> queued;
    };
    const CPosition3 l = c + CPosition3(-10, 0, 0), r = c + CPosition3(10, 0, 0), d = c + CPosition3(0, -10, 0),
                     u = c + CPosition3(0, 10, 0), b = c + CPosition3(0, 0, -10), f = c + CPosition3(0, 0, 10);
    // A local coordinate of 0 touches the neighbour on the lower side and 9 the one on the upper
    // side. The neighbours come in the order x, y, z and the chunk itself last: (5, 0, 9) queues
    // the one below, the one in front, then its own.
    const std::vector<Case> cases = {
        {{5, 5, 5}, {c}},          {{0, 5, 5}, {l, c}},       {{0, 0, 0}, {l, d, b, c}},
        {{9, 9, 9}, {r, u, f, c}}, {{0, 9, 9}, {l, u, f, c}}, {{5, 0, 9}, {d, f, c}},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.local.ToString());
        TestWorld w;
        for (const CPosition3& corner : {c, l, r, d, u, b, f}) w.Chunk(corner);
        w.Place(T::Stones, c + cs.local);
        // Placing the stone queues chunks too, so the queues are emptied to leave just what the
        // removal adds.
        w.ClearQueues();
        ASSERT_TRUE(w.world->RemoveBlock(c + cs.local, ESource::PlayerOrNPC));
        std::vector<CPosition3> queued;
        for (const auto& chunk : w.world->chunksToUpdate) queued.push_back(chunk->position);
        EXPECT_EQ(queued, cs.queued);
        // Up to four chunks are rebuilt but one is saved, because the neighbours' own blocks have
        // not changed.
        EXPECT_EQ(w.world->chunksToSave.size(), 1u);
    }
}

TEST_F(WorldBlocks, RemovalReportsWhetherABlockWentAway)
{
    TestWorld w;
    w.Chunk({0, 0, 0});
    w.Place(T::Stones, {1, 1, 1});
    w.ClearQueues();
    EXPECT_FALSE(w.world->RemoveBlock({2, 2, 2}, ESource::PlayerOrNPC));  // empty cell
    // A removal that finds nothing must not cause a rebuild; the queues were cleared above so that
    // the placement does not hide one.
    EXPECT_TRUE(w.world->chunksToUpdate.empty());
    EXPECT_FALSE(w.world->RemoveBlock({500, 5, 500}, ESource::PlayerOrNPC));  // no chunk loaded there
    EXPECT_TRUE(w.world->RemoveBlock({1, 1, 1}, ESource::PlayerOrNPC));
}

TEST_F(WorldBlocks, WaterOnABorderRebuildsTheNeighbour)
{
    struct Case
    {
        CPosition3 local;
        std::vector<CPosition3> queued;
    };
    // Water in the cell with local x 9 touches the chunk at (10, 10, 0), which is queued before
    // its own chunk. Water in the middle queues its own chunk alone.
    for (const Case& c : {Case{{9, 5, 5}, {{10, 10, 0}, {0, 10, 0}}}, Case{{5, 5, 5}, {{0, 10, 0}}}}) {
        TestWorld w;
        w.Chunk({0, 10, 0});
        w.Chunk({10, 10, 0});
        w.ClearQueues();
        w.Place(T::Water01, CPosition3(0, 10, 0) + c.local);
        std::vector<CPosition3> queued;
        for (const auto& chunk : w.world->chunksToUpdate) queued.push_back(chunk->position);
        EXPECT_EQ(queued, c.queued);
    }
}

TEST_F(WorldBlocks, ColumnQueries)
{
    TestWorld w;
    // A column solid from 0 to 14 but for 3 and 4; the top chunk layer holds a block at 315.
    for (int y = 0; y < 15; ++y)
        if (y != 3 && y != 4) w.Place(T::Stones, {1, y, 1});
    EXPECT_EQ(w.world->GetHighestBlockHeight(1, 1), 14);
    EXPECT_EQ(w.world->GetLowestEmptyBlockHeight(1, 1), 3);
    w.world->fallbackPlayerPosition = {0, 20, 0};
    // The answer depends on the player's height. From 20 it is the cell above the column, 15; from
    // 5 it is the gap at 3, although more stone lies above.
    EXPECT_EQ(w.world->GetLowestEmptyBlockHeightOnTop(1, 1), 15);
    w.world->fallbackPlayerPosition = {0, 5, 0};
    EXPECT_EQ(w.world->GetLowestEmptyBlockHeightOnTop(1, 1), 3);
    ASSERT_NE(w.Place(T::Stones, {1, 315, 1}), nullptr);
    // The search has to get past the long empty stretch between 14 and 315 instead of stopping at
    // the first block from below.
    EXPECT_EQ(w.world->GetHighestBlockHeight(1, 1), 315);
    // -1 means the column holds no block; callers must not take it for a height.
    EXPECT_EQ(w.world->GetHighestBlockHeight(2, 2), -1);
}

TEST_F(WorldBlocks, RandomSpawnPositionsNeedANonEmptyChunk)
{
    TestWorld w;
    EXPECT_FALSE(w.world->randomExistingPositionOnTop().has_value());
    for (int x = 0; x < 5; ++x) w.Chunk({x * 10, 0, 0});  // loaded but empty
    EXPECT_FALSE(w.world->randomExistingPositionOnTop().has_value());
    EXPECT_FALSE(w.world->randomPositionOnTop().has_value());
    // This is the one block in the world, so the random pick has a single possible chunk, (20, 0,
    // 0), and a single possible column.
    w.Place(T::Stones, {23, 4, 7});
    const std::optional<CPosition3> spot = w.world->randomExistingPositionOnTop();
    ASSERT_TRUE(spot.has_value());
    // The block hangs at height 4 with nothing below it, so the lowest empty cell is at 0 and not
    // on top of the block.
    EXPECT_EQ(*spot, CPosition3(23, 0, 7));  // the lowest empty cell of that column
}

TEST_F(WorldBlocks, RespawnAtTheLastBedOrNearIt)
{
    TestWorld w;
    w.Place(T::Stones, {0, 9, 0});
    // The position is listed by hand and no bed block is placed, so the search works from the
    // list.
    w.world->bedPositions = {{0, 10, 0}};
    // The player appears one cell above the bed's own height: 10 + 1 = 11.
    EXPECT_EQ(w.world->GetRespawnPosition(), engine::Vector3(0, 11, 0));
    w.Place(T::Stones, {0, 11, 0});  // no room above the bed: the first free cell around it at bed height
    const engine::Vector3 near = w.world->GetRespawnPosition();
    EXPECT_EQ(near.y, 10.0f);
    // The distance is summed over x and z, so 2 allows a diagonal neighbour such as (1, 10, 1) as
    // well as two cells straight on.
    EXPECT_LE(std::abs(near.x) + std::abs(near.z), 2.0f);
    EXPECT_NE(near, engine::Vector3(0, 10, 0));
}

struct SFenceCase
{
    const char* name;
    std::vector<CPosition3> neighbours;  // fences placed first, around (5, 1, 5)
    // The code names the shape: 0 to 4 count the connected sides, with 2 for two opposite sides,
    // and 5 is a corner, two sides at a right angle.
    int code;
    EDirection facing;
};

TEST_F(WorldBlocks, FenceConnectionCodes)
{
    const CPosition3 p{5, 1, 5};
    const CPosition3 r = p + CPosition3::right, l = p + CPosition3::left, f = p + CPosition3::forward,
                     b = p + CPosition3::back;
    const std::vector<SFenceCase> cases = {
        {"alone", {}, 0, EDirection::Front},
        {"right", {r}, 1, EDirection::Right},
        {"left", {l}, 1, EDirection::Left},
        {"front", {f}, 1, EDirection::Front},
        {"back", {b}, 1, EDirection::Back},
        {"right and left", {r, l}, 2, EDirection::Left},
        {"right and front", {r, f}, 5, EDirection::Right},
        {"right and back", {r, b}, 5, EDirection::Back},
        {"left and front", {l, f}, 5, EDirection::Front},
        {"front and back", {f, b}, 2, EDirection::Back},
        {"left and back", {l, b}, 5, EDirection::Left},
        {"all but back", {r, l, f}, 3, EDirection::Right},
        {"all but front", {r, l, b}, 3, EDirection::Left},
        {"all but left", {r, f, b}, 3, EDirection::Back},
        {"all but right", {l, f, b}, 3, EDirection::Front},
        {"four", {r, l, f, b}, 4, EDirection::Front},
    };
    for (const SFenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        w.Chunk({0, 0, 0});
        // The four neighbours touch one another only diagonally, so placing them does not connect
        // them. The middle cell stays empty, as the direction is worked out before a fence is
        // placed there.
        for (const CPosition3& n : c.neighbours) w.Place(T::Fence01, n);
        // A fresh copy for each case, because the call writes the facing into it.
        SDirectionInfo direction = SDirectionInfo::defaultDirection;
        EXPECT_EQ(w.world->ComputeFenceDirection(p, direction, false), c.code);
        EXPECT_EQ(direction.blockDirection, c.facing);
    }
}

// Follows fences through the world as they are placed and removed. A new fence gets its model from
// its surroundings, while the fences already there are stepped from the model they have to the
// next.
TEST_F(WorldBlocks, FenceNeighboursStepTheirModels)
{
    TestWorld w;
    w.Chunk({0, 0, 0});
    const auto* fence = dynamic_cast<const CObjectFenceData*>(CConfigBlocks::GetBlockData(T::Fence01));
    ASSERT_NE(fence, nullptr);
    const auto model = [&](const CPosition3& pPos) { return w.world->GetBlock(pPos, true)->sceneObjectComponent; };
    const auto facing = [&](const CPosition3& pPos) { return w.world->GetBlock(pPos, true)->directions.blockDirection; };

    w.Place(T::Fence01, {6, 1, 5});
    EXPECT_EQ(model({6, 1, 5}), fence->NoSide);
    w.Place(T::Fence01, {5, 1, 5});  // the new one has a fence on its right
    EXPECT_EQ(model({5, 1, 5}), fence->OneSide);
    EXPECT_EQ(facing({5, 1, 5}), EDirection::Right);
    // The older fence gains its first connection and turns to the left, towards the new one at (5,
    // 1, 5).
    EXPECT_EQ(model({6, 1, 5}), fence->OneSide);
    EXPECT_EQ(facing({6, 1, 5}), EDirection::Left);

    w.Place(T::Fence01, {6, 1, 6});  // a OneSide facing Left gains one in front: a corner
    EXPECT_EQ(model({6, 1, 5}), fence->TwoSide90);
    // This adds the right side and the next line the back, taking (6, 1, 5) from a corner through
    // three sides to four.
    w.Place(T::Fence01, {7, 1, 5});
    w.Place(T::Fence01, {6, 1, 4});
    EXPECT_EQ(model({6, 1, 5}), fence->FourSide);
    w.Place(T::Fence01, {6, 1, 7});
    // This fence already joined (6, 1, 5) behind it; the new one in front makes a straight line,
    // hence TwoSide rather than TwoSide90.
    EXPECT_EQ(model({6, 1, 6}), fence->TwoSide);

    // Removing steps each neighbour down by one.
    EXPECT_TRUE(w.world->RemoveBlock({6, 1, 5}, ESource::PlayerOrNPC));
    EXPECT_EQ(model({5, 1, 5}), fence->NoSide);
    EXPECT_EQ(model({7, 1, 5}), fence->NoSide);
    EXPECT_EQ(model({6, 1, 4}), fence->NoSide);
    // Its fence at (6, 1, 7) is still there, so it drops from two sides to one. The other three
    // had only the removed fence.
    EXPECT_EQ(model({6, 1, 6}), fence->OneSide);
}

// Each case forces a model and a facing on a neighbour, places a fence at (5, 1, 5) and checks the
// single step the neighbour takes. This reaches combinations that ordinary placing might not
// produce.
TEST_F(WorldBlocks, AFenceNeighbourGainingAConnectionTurnsByTheSideItLiesOn)
{
    // Stands for the models in the table, since the real ones can only be read from the fence's
    // block data once that has been looked up.
    enum class M { NoSide, OneSide, TwoSide, TwoSide90, ThreeSide };
    struct Case
    {
        const char* name;
        CPosition3 side;                  // where the neighbour lies from the new fence at (5, 1, 5)
        M model;                          // the neighbour's model and facing before
        EDirection facing;
        std::vector<CPosition3> others;   // fences beside the neighbour only
        M after;
        EDirection turned;
    };
    const CPosition3 p{5, 1, 5};
    const CPosition3 front = CPosition3::forward, back = CPosition3::back, left = CPosition3::left,
                     right = CPosition3::right;
    // In "front, alone" the neighbour is at (5, 1, 6), so it turns to Back to face the new fence.
    // For some steps to three sides, model and facing do not settle the result: "back, left" ends
    // at Right with a fence on the neighbour's right and at Front without one.
    const std::vector<Case> cases = {
        {"front, alone", front, M::NoSide, EDirection::Front, {}, M::OneSide, EDirection::Back},
        {"front, facing right", front, M::OneSide, EDirection::Right, {}, M::TwoSide90, EDirection::Back},
        {"front, facing left", front, M::TwoSide, EDirection::Left, {}, M::ThreeSide, EDirection::Left},
        {"back, alone", back, M::NoSide, EDirection::Back, {}, M::OneSide, EDirection::Front},
        {"back, left, fence on its right", back, M::TwoSide, EDirection::Left, {p + back + right}, M::ThreeSide,
         EDirection::Right},
        {"back, left, none on its right", back, M::TwoSide, EDirection::Left, {}, M::ThreeSide, EDirection::Front},
        {"left, alone", left, M::NoSide, EDirection::Front, {}, M::OneSide, EDirection::Right},
        {"left, front, none on its left", left, M::TwoSide, EDirection::Front, {}, M::ThreeSide, EDirection::Back},
        {"left, front, fence on its left", left, M::TwoSide90, EDirection::Front, {p + left + left}, M::ThreeSide,
         EDirection::Right},
        {"right, alone", right, M::NoSide, EDirection::Front, {}, M::OneSide, EDirection::Left},
        {"right, back, fence in front", right, M::TwoSide, EDirection::Back, {p + right + front}, M::ThreeSide,
         EDirection::Front},
        {"right, back, none in front", right, M::TwoSide, EDirection::Back, {}, M::ThreeSide, EDirection::Left},
        {"right, right, to three", right, M::TwoSide90, EDirection::Right, {}, M::ThreeSide, EDirection::Right},
        {"right, right, to two", right, M::OneSide, EDirection::Right, {}, M::TwoSide, EDirection::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        w.Chunk({0, 0, 0});
        const auto* fence = dynamic_cast<const CObjectFenceData*>(CConfigBlocks::GetBlockData(T::Fence01));
        ASSERT_NE(fence, nullptr);
        const auto modelOf = [&](M pModel) {
            switch (pModel) {
                case M::OneSide: return fence->OneSide;
                case M::TwoSide: return fence->TwoSide;
                case M::TwoSide90: return fence->TwoSide90;
                case M::ThreeSide: return fence->ThreeSide;
                default: return fence->NoSide;
            }
        };
        for (const CPosition3& other : c.others) w.Place(T::Fence01, other);
        CBlock* neighbour = w.Place(T::Fence01, p + c.side);
        ASSERT_NE(neighbour, nullptr);
        // Overwritten after placing, because Place chooses the model and facing itself from the
        // fences in others.
        neighbour->sceneObjectComponent = modelOf(c.model);
        neighbour->directions.blockDirection = c.facing;
        // The step under test: this placement updates the neighbour, which is then read through
        // the pointer taken earlier.
        w.Place(T::Fence01, p);
        EXPECT_EQ(neighbour->sceneObjectComponent, modelOf(c.after));
        EXPECT_EQ(neighbour->directions.blockDirection, c.turned);
    }
}

TEST_F(WorldBlocks, AThreeWayFenceLosingOneSideBecomesACornerOrALine)
{
    struct Case
    {
        const char* name;
        CPosition3 removed;
        // True when the two remaining sides meet at a right angle, which calls for TwoSide90
        // instead of TwoSide.
        bool corner;
        EDirection facing;
    };
    // The middle fence at (5, 1, 5) joins fences on its right, in front and on its left.
    for (const Case& c : {Case{"left goes: right and front remain", {4, 1, 5}, true, EDirection::Right},
                          Case{"front goes: right and left remain", {5, 1, 6}, false, EDirection::Right}}) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        w.Chunk({0, 0, 0});
        const auto* fence = dynamic_cast<const CObjectFenceData*>(CConfigBlocks::GetBlockData(T::Fence01));
        for (const CPosition3& other : {CPosition3(6, 1, 5), CPosition3(5, 1, 6), CPosition3(4, 1, 5)})
            w.Place(T::Fence01, other);
        // Placed last, so its three-sided model comes from the surroundings in one go; the earlier
        // fences touch each other only diagonally.
        CBlock* middle = w.Place(T::Fence01, {5, 1, 5});
        ASSERT_EQ(middle->sceneObjectComponent, fence->ThreeSide);
        ASSERT_TRUE(w.world->RemoveBlock(c.removed, ESource::PlayerOrNPC));
        EXPECT_EQ(middle->sceneObjectComponent, c.corner ? fence->TwoSide90 : fence->TwoSide);
        // The straight line keeps facing Right, while working out the same neighbours afresh gives
        // Left, as the connection code table shows. Stepping and computing may therefore differ in
        // facing for one layout.
        EXPECT_EQ(middle->directions.blockDirection, c.facing);
    }
}

TEST_F(WorldBlocks, AFullFenceGainingAConnectionFallsBackToNoSide)
{
    TestWorld w;
    w.Chunk({0, 0, 0});
    const auto* fence = dynamic_cast<const CObjectFenceData*>(CConfigBlocks::GetBlockData(T::Fence01));
    CBlock* centre = w.Place(T::Fence01, {5, 1, 5});
    // Forced by hand while no neighbour is there. A fence has just four sides to connect, so a
    // further connection has no next model, and the step falls back to NoSide.
    centre->sceneObjectComponent = fence->FourSide;
    w.Place(T::Fence01, {6, 1, 5});
    EXPECT_EQ(centre->sceneObjectComponent, fence->NoSide);
}

}  // namespace
