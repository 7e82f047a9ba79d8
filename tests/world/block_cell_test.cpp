// The block cell: filling, emptying, health holders, hits and removal along a multi-cell chain.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "blocks/FakeBlockModels.h"
#include "blocks/CConfigBlocks.h"
#include "blocks/CObjectBlockData.h"
#include "blocks/CObjectFenceData.h"
#include "blocks/CSceneObjectComponent.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "world/CBlock.h"
#include "world/services/DamageInfo.h"

namespace
{

using T = EBlockType;

// A chunk of a few cells that records what its cells ask of it and empties cells as the chunk does.
class FakeChunk : public CBlock::IChunk
{
public:
    // Non-zero x and a negative z make local and global positions differ: local (1, 2, 3) is
    // global (11, 2, -17). A cell that mixes the two up shows in the tests below.
    CPosition3 corner{10, 0, -20};
    // Owns the cells. They are emptied in place and not erased, so references and raw pointers
    // that the tests keep stay valid while more cells are added.
    std::map<std::tuple<int, int, int>, std::unique_ptr<CBlock>> cells;
    // Local positions in the order the cells asked for removal; the chain tests compare that order
    // exactly.
    std::vector<CPosition3> removed;
    std::vector<CPosition3> lights;
    std::vector<CPosition3> boxesRemoved;
    int saves = 0;

    // Makes the cell on first use and returns the same object afterwards. There is no range check,
    // so a wrong coordinate gives a new empty cell instead of a failure. The cell keeps a pointer
    // to this chunk, which owns it.
    CBlock& Cell(int pX, int pY, int pZ)
    {
        auto& cell = cells[{pX, pY, pZ}];
        if (!cell)
            cell = std::make_unique<CBlock>(this, static_cast<std::int16_t>(pX),
                                            static_cast<std::int16_t>(pY), static_cast<std::int16_t>(pZ));
        return *cell;
    }

    CPosition3 chunkPosition() const override { return corner; }
    engine::Vector3 scenePosition() const override { return corner.ToVector3(); }
    // Notes the request first, then empties the cell through SetEmpty, which may call back into
    // RemoveBoxCollider. It accepts any source and reports success, so a test must check `removed`
    // to see whether a block really went.
    bool RemoveBlock(const CPosition3& pLocal, ESource) override
    {
        removed.push_back(pLocal);
        Cell(pLocal.x, pLocal.y, pLocal.z).SetEmpty();
        return true;
    }
    void SaveNext() override { ++saves; }
    void AddLight(const CPosition3& pLocal) override { lights.push_back(pLocal); }
    void RemoveBoxCollider(const CPosition3& pLocal) override { boxesRemoved.push_back(pLocal); }
};

// GoogleTest builds a new fixture for each test, so the recorded calls and cells start empty. The
// block descriptions and CBlock::services() are static and outlive a test, which is why set-up and
// tear-down handle them.
class BlockCell : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite. The fake models have to be registered before
    // Init, because the registry loads models for its descriptions.
    static void SetUpTestSuite()
    {
        blocktest::RegisterFakeBlockModels();
        CConfigBlocks::Init();
    }
    // Every test starts with an empty engine; the descriptions take fresh models.
    void SetUp() override { CConfigBlocks::ReloadModels(); }
    // The services are shared by all cells, and the tests install lambdas that capture their own
    // locals by reference. Left in place, those would point at dead variables in the next test.
    void TearDown() override { CBlock::services() = {}; }

    static CBlockDataBase* Data(T pType) { return CConfigBlocks::GetBlockData(pType); }
    static DamageInfo Hit(int pDamage) { return DamageInfo(pDamage, EWeaponType::Hand, 0); }

    FakeChunk chunk;
};

// A holder is made at filling only when the stored health says something special. Zero, other
// negatives and values at or above full health mean an undamaged block: 30 reads as 20 with no
// holder. 7 gets a holder with 7, and -1 means immortal and reads as 32767.
TEST_F(BlockCell, HealthOnFill)
{
    struct Case
    {
        std::int16_t health;
        bool holderMade;
        std::int16_t expected;
    };
    // Stones have 20 health.
    const std::vector<Case> cases = {{0, false, 20}, {-5, false, 20}, {20, false, 20},  {30, false, 20},
                                     {7, true, 7},   {1, true, 1},    {-1, true, 32767}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.health);
        CBlock& cell = chunk.Cell(0, 0, 0);
        // Asserted and not just expected, since the checks that follow read a filled cell.
        ASSERT_TRUE(
            cell.SetBlock(Data(T::Stones), SDirectionInfo::defaultDirection, ESource::DiskLoader, c.health));
        EXPECT_EQ(cell.damageHandler != nullptr, c.holderMade);
        EXPECT_EQ(cell.health(), c.expected);
        EXPECT_EQ(cell.damageHandler != nullptr, c.holderMade); // reading health makes no holder
        EXPECT_TRUE(cell.alive());
        EXPECT_NE(cell.damageHandler, nullptr); // reading alive does
        // The same cell serves every row, and alive() has just made a holder. Emptying drops it,
        // so the next row starts without one.
        cell.SetEmpty();
    }
}

// Health -1 puts the cell on the immortal holder. GetDamage then returns false for a normal hit
// and an instant kill alike, yet both play the sound and ask the chunk to save, hence two sounds
// and two saves.
TEST_F(BlockCell, ImmortalCellsSurviveHitsButStillSoundAndSave)
{
    std::vector<EPlayerSound> sounds;
    CBlock::services().PlayPlayerSound = [&](EPlayerSound pSound) { sounds.push_back(pSound); };
    CBlock& cell = chunk.Cell(1, 1, 1);
    cell.SetBlock(Data(T::Stones), SDirectionInfo::defaultDirection, ESource::PlayerOrNPC, -1);
    EXPECT_FALSE(cell.GetDamage(Hit(1000), false));
    EXPECT_FALSE(cell.GetDamage(Hit(1000), true)); // an instant kill leaves the shared holder alone
    EXPECT_TRUE(cell.alive());
    // This one object serves the immortal cells together, so a hit that lowered its health would
    // wear down all of them.
    EXPECT_EQ(CDamageImmortalHandler::sharedInstance->health, 32767);
    EXPECT_EQ(sounds,
              (std::vector<EPlayerSound>{EPlayerSound::DestroyBlockHard, EPlayerSound::DestroyBlockHard}));
    EXPECT_EQ(chunk.saves, 2);
    EXPECT_TRUE(chunk.removed.empty());
}

// Health 0 at filling means full, which is 10 for this block: a hit of 4 leaves 6 and returns
// false, a hit of 6 leaves nothing and returns true. The cell does not empty itself; it asks the
// chunk, which records the position and calls SetEmpty.
TEST_F(BlockCell, HitsWearTheBlockDownThenRemoveIt)
{
    std::vector<EPlayerSound> sounds;
    CBlock::services().PlayPlayerSound = [&](EPlayerSound pSound) { sounds.push_back(pSound); };
    CBlock& cell = chunk.Cell(2, 0, 0);
    cell.SetBlock(Data(T::PlankWood), SDirectionInfo::defaultDirection, ESource::PlayerOrNPC, 0);
    EXPECT_FALSE(cell.GetDamage(Hit(4), false));
    EXPECT_EQ(cell.health(), 6);
    EXPECT_TRUE(cell.GetDamage(Hit(6), false));
    EXPECT_TRUE(cell.empty());
    EXPECT_EQ(chunk.removed, (std::vector<CPosition3>{{2, 0, 0}}));
    EXPECT_EQ(sounds.front(), EPlayerSound::DestroyBlockWood);

    // The reference is still good after the removal, because the fake chunk emptied the cell in
    // place.
    cell.SetBlock(Data(T::Sand), SDirectionInfo::defaultDirection, ESource::PlayerOrNPC, 0);
    // With the instant-kill flag the block goes even though the damage is 0.
    EXPECT_TRUE(cell.GetDamage(Hit(0), true));
    EXPECT_EQ(sounds.back(), EPlayerSound::DestroyBlockSoft);
}

// A three-cell chain: main cell, middle, last.
struct Chain
{
    // These pointers do not own the cells; they belong to the chunk passed to MakeChain and are
    // valid as long as it lives.
    CBlock* main;
    CBlock* middle;
    CBlock* last;
};

// Fills three cells stacked along y and links them. The health goes to all three, so a test can
// see what the placeholder cells do with it.
Chain MakeChain(FakeChunk& pChunk, CBlockDataBase* pMain, CBlockDataBase* pPlaceholder,
                std::int16_t pHealth = 0)
{
    Chain c{&pChunk.Cell(0, 0, 0), &pChunk.Cell(0, 1, 0), &pChunk.Cell(0, 2, 0)};
    c.main->SetBlock(pMain, SDirectionInfo::defaultDirection, ESource::PlayerOrNPC, pHealth);
    c.middle->SetBlock(pPlaceholder, SDirectionInfo::defaultDirection, ESource::PlayerOrNPC, pHealth);
    c.last->SetBlock(pPlaceholder, SDirectionInfo::defaultDirection, ESource::PlayerOrNPC, pHealth);
    // The first argument is the main cell and the second the next one. Both extra cells name the
    // main cell, not their predecessor; a null first argument marks the main cell and a null
    // second one the end.
    c.main->SetMultiObject(nullptr, c.middle);
    c.middle->SetMultiObject(c.main, c.last);
    c.last->SetMultiObject(c.main, nullptr);
    return c;
}

// Remove takes the cell it is called on and those after it in the chain, last one first. From the
// main cell that is y 2, 1, 0; from the middle cell it is 2, 1, and the main block stays.
TEST_F(BlockCell, RemovingAChainEmptiesItFromTheEnd)
{
    Chain c = MakeChain(chunk, Data(T::DoorWood), Data(T::Placeholder));
    c.main->Remove(ESource::PlayerOrNPC);
    EXPECT_EQ(chunk.removed, (std::vector<CPosition3>{{0, 2, 0}, {0, 1, 0}, {0, 0, 0}}));

    // The second half reuses the same three cells, so the first removals must be forgotten before
    // the new order is compared.
    chunk.removed.clear();
    c = MakeChain(chunk, Data(T::DoorWood), Data(T::Placeholder));
    c.middle->Remove(ESource::PlayerOrNPC);
    EXPECT_EQ(chunk.removed, (std::vector<CPosition3>{{0, 2, 0}, {0, 1, 0}}));
    EXPECT_EQ(c.main->type, T::DoorWood);
}

TEST_F(BlockCell, ExtraCellsShareTheMainCellsHolderAndLook)
{
    Chain c = MakeChain(chunk, Data(T::Bed), Data(T::Placeholder), 3);
    // The placeholder set with a low health got no holder of its own.
    EXPECT_EQ(c.middle->damageHandler, nullptr);
    // The field of an extra cell stays null while the DamageHandler() method answers with the main
    // cell's holder. That is how the middle cell reads health 3. Code that reads the field
    // directly would miss it.
    EXPECT_EQ(c.middle->DamageHandler(), c.main->DamageHandler());
    EXPECT_EQ(c.middle->health(), 3);
    // An extra cell counts as open when the main block has a box collider (the bed has one).
    EXPECT_TRUE(c.middle->hasEmptySpaces());
    EXPECT_EQ(c.middle->parentBlock(), c.main);
    EXPECT_EQ(c.main->parentBlock(), nullptr);
}

TEST_F(BlockCell, SetEmptyDropsEverythingButTheOrientation)
{
    CBlock& cell = chunk.Cell(3, 0, 0);
    const SDirectionInfo right(EDirection::Right, EDirection::Front);
    // Health 5 is below the full 20, so the cell gets a holder at filling and the null check after
    // SetEmpty has something to prove.
    cell.SetBlock(Data(T::Stones), right, ESource::PlayerOrNPC, 5);
    cell.SetMultiObject(nullptr, nullptr);
    cell.SetEmpty();
    EXPECT_TRUE(chunk.boxesRemoved.empty()); // no box, no call
    EXPECT_TRUE(cell.empty());
    EXPECT_EQ(cell.blockData, nullptr);
    EXPECT_EQ(cell.damageHandler, nullptr);
    EXPECT_EQ(cell.multipleBlocks, nullptr);
    EXPECT_EQ(cell.directions, right);
    EXPECT_TRUE(cell.dead());

    cell.SetBlock(Data(T::Glass), right, ESource::PlayerOrNPC, 0);
    // The flag is set by hand, as no collider is built here. SetEmpty goes by this flag alone: it
    // asks the chunk once to remove the box at the local position, then clears the flag.
    cell.hasBoxCollider = true;
    cell.SetEmpty();
    EXPECT_EQ(chunk.boxesRemoved, (std::vector<CPosition3>{{3, 0, 0}}));
    EXPECT_FALSE(cell.hasBoxCollider);
}

// A refused fill returns false, logs an error and changes nothing, both on an empty cell and on
// one that already holds a block.
TEST_F(BlockCell, TypesWithoutADescriptionLeaveTheCellAsItWas)
{
    engine::log::ScopedCapture capture;
    CBlock& cell = chunk.Cell(4, 0, 0);
    for (int value : {13, 60, 140, 200, 254})
    {
        EXPECT_FALSE(cell.SetBlock(static_cast<T>(value))) << value;
        EXPECT_TRUE(cell.empty());
        EXPECT_EQ(cell.blockData, nullptr);
    }
    EXPECT_FALSE(cell.SetBlock(nullptr, SDirectionInfo::defaultDirection, ESource::DiskLoader, 0));
    EXPECT_TRUE(cell.empty());
    // Five unknown type values and one null description make six errors. The count is read before
    // the last refused fill further down.
    EXPECT_EQ(capture.Count(engine::log::Level::Error), 6u);

    ASSERT_TRUE(cell.SetBlock(T::WheatStage4));
    EXPECT_EQ(cell.type, T::WheatStage4);
    EXPECT_FALSE(cell.SetBlock(static_cast<T>(13)));
    EXPECT_EQ(cell.type, T::WheatStage4);
}

struct TorchCase
{
    // Shown by SCOPED_TRACE when a row fails.
    const char* name;
    ESource source;
    // Step from the torch's cell to the block the player aims at.
    CPosition3 aimedOffset;
    T neighbour;
    ERotation expectedX, expectedZ;
};

// The torch leans only when a player source placed it and the aimed neighbour is a full block at
// its side. A neighbour along z tilts it about x, one along x tilts it about z; the sign picks 45
// or 315 degrees. Floor, half block, model and loaded torch stay upright.
TEST_F(BlockCell, APlayersTorchLeansAgainstTheBlockItWasPlacedOn)
{
    const std::vector<TorchCase> cases = {
        {"back wall", ESource::PlayerOrNPC, {0, 0, -1}, T::Stones, ERotation::R45, ERotation::R0},
        {"east wall", ESource::PlayerOrNPC, {1, 0, 0}, T::Stones, ERotation::R0, ERotation::R45},
        {"front wall", ESource::PlayerGod, {0, 0, 1}, T::Stones, ERotation::R315, ERotation::R0},
        {"west wall", ESource::PlayerOrNPC, {-1, 0, 0}, T::Stones, ERotation::R0, ERotation::R315},
        {"floor", ESource::PlayerOrNPC, {0, -1, 0}, T::Stones, ERotation::R0, ERotation::R0},
        {"slab", ESource::PlayerOrNPC, {1, 0, 0}, T::HalfStone, ERotation::R0, ERotation::R0},
        {"model", ESource::PlayerOrNPC, {1, 0, 0}, T::Table, ERotation::R0, ERotation::R0},
        {"loaded", ESource::DiskLoader, {1, 0, 0}, T::Stones, ERotation::R0, ERotation::R0},
    };
    for (const TorchCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new chunk for each row, so a wall from the row before cannot be a neighbour and
        // `lights` holds this torch's request alone.
        FakeChunk world;
        CBlock& torch = world.Cell(5, 5, 5);
        const CPosition3 p = torch.globalPosition();
        // The aimed position is global, while Cell takes local ones. For the east wall the torch
        // is at (15, 5, -15) and the aim at (16, 5, -15), which is local cell (6, 5, 5).
        const CPosition3 aimed{p.x + c.aimedOffset.x, p.y + c.aimedOffset.y, p.z + c.aimedOffset.z};
        CBlock& wall = world.Cell(5 + c.aimedOffset.x, 5 + c.aimedOffset.y, 5 + c.aimedOffset.z);
        wall.SetBlock(Data(c.neighbour), SDirectionInfo::defaultDirection, ESource::DiskLoader, 0);
        CBlock::services().AimedBlockPos = [&] { return aimed; };
        // Answers for the aimed position and gives null elsewhere, so a torch that looked up
        // another neighbour would find no wall and fail the row.
        CBlock::services().GetBlock = [&](const CPosition3& pPos) -> CBlock*
        { return pPos == aimed ? &wall : nullptr; };
        // Starts from directions that differ from the expected ones. Filling turns the texture
        // direction from Up to Front for any source, but the block direction from Left to Front
        // only for a player.
        torch.SetBlock(Data(T::Torch), SDirectionInfo(EDirection::Left, EDirection::Up), c.source, 0);
        EXPECT_EQ(torch.directions.blockRotationX, c.expectedX);
        EXPECT_EQ(torch.directions.blockRotationZ, c.expectedZ);
        EXPECT_EQ(torch.directions.textureDirection, EDirection::Front);
        EXPECT_EQ(world.lights, (std::vector<CPosition3>{{5, 5, 5}})); // every source asks for the light
        const bool byPlayer = c.source == ESource::PlayerOrNPC || c.source == ESource::PlayerGod;
        EXPECT_EQ(torch.directions.blockDirection, byPlayer ? EDirection::Front : EDirection::Left);
    }
}

// The service returns the connection code and may also turn the block through its reference
// argument. Codes 0 to 5 pick a model; 9, outside that range, falls back to the same model as 0.
TEST_F(BlockCell, FencesTakeTheModelOfTheirConnectionCode)
{
    auto* fence = dynamic_cast<CObjectFenceData*>(Data(T::Fence01));
    ASSERT_NE(fence, nullptr);
    // The table keeps addresses of the description's fields, so the comparison reads the models it
    // holds at that moment.
    const std::vector<std::pair<int, const engine::Ref<CSceneObjectComponent>*>> cases = {
        {0, &fence->sceneObjectComponent},
        {1, &fence->OneSide},
        {2, &fence->TwoSide},
        {3, &fence->ThreeSide},
        {4, &fence->FourSide},
        {5, &fence->TwoSide90},
        {9, &fence->sceneObjectComponent},
    };
    for (const auto& [code, expected] : cases)
    {
        CBlock::services().ComputeFenceDirection =
            [code = code](const CPosition3&, SDirectionInfo& pDirections, bool)
        {
            pDirections.blockDirection = EDirection::Back;
            return code;
        };
        CBlock& cell = chunk.Cell(6, 0, 0);
        // The cell is refilled without being emptied, so each row also checks that the earlier
        // fence model is replaced.
        cell.SetBlock(fence, SDirectionInfo::defaultDirection, ESource::PlayerOrNPC, 0);
        EXPECT_EQ(cell.sceneObjectComponent, *expected) << code;
        EXPECT_EQ(cell.directions.blockDirection, EDirection::Back);
    }
}

// A weapon cell gets its own instance of the template model, and the cell must release it, both
// when emptied and when overwritten. Other model blocks point at the shared template, which must
// not be destroyed with a cell.
TEST_F(BlockCell, EachWeaponCellHoldsItsOwnModel)
{
    auto* sword = dynamic_cast<CObjectBlockData*>(Data(T::IronSword));
    ASSERT_NE(sword, nullptr);
    ASSERT_TRUE(sword->sceneObjectComponent);
    CBlock& a = chunk.Cell(7, 0, 0);
    CBlock& b = chunk.Cell(8, 0, 0);
    a.SetBlock(sword, SDirectionInfo::defaultDirection, ESource::PlayerOrNPC, 0);
    b.SetBlock(sword, SDirectionInfo::defaultDirection, ESource::PlayerOrNPC, 0);
    ASSERT_TRUE(a.sceneObjectComponent);
    ASSERT_TRUE(b.sceneObjectComponent);
    EXPECT_NE(a.sceneObjectComponent, b.sceneObjectComponent);
    EXPECT_NE(a.sceneObjectComponent, sword->sceneObjectComponent);
    ASSERT_EQ(a.sceneObjectComponent->NumOfMeshes(), sword->sceneObjectComponent->NumOfMeshes());
    // The copy woke: its own mesh moved by the part offset, the template's mesh did not.
    EXPECT_NE(a.sceneObjectComponent->meshParts[0], sword->sceneObjectComponent->meshParts[0]);
    const float offsetY = a.sceneObjectComponent->GetPosOffset(0).y;
    // The cell's copy has its vertices shifted by the part offset. If the copy shared the
    // template's mesh, the shift would also move the template and this sum would not hold.
    EXPECT_FLOAT_EQ(a.sceneObjectComponent->GetMesh(0)->vertices()[0].y,
                    sword->sceneObjectComponent->GetSharedMesh(0)->vertices()[0].y + offsetY);
    // Blocks that are not weapons stay on the shared template.
    CBlock& table = chunk.Cell(9, 0, 0);
    table.SetBlock(Data(T::Table), SDirectionInfo::defaultDirection, ESource::PlayerOrNPC, 0);
    EXPECT_EQ(table.sceneObjectComponent,
              dynamic_cast<CObjectBlockData*>(Data(T::Table))->sceneObjectComponent);
    // Taken before SetEmpty, because the cell drops its reference to the model there. What is
    // checked is the request to destroy the object.
    const engine::Ref<engine::GameObject> copy = a.sceneObjectComponent->gameObject();
    a.SetEmpty();
    EXPECT_TRUE(copy->destroyRequested());
    // Overwriting a weapon with another block also lets its copy go.
    const engine::Ref<engine::GameObject> other = b.sceneObjectComponent->gameObject();
    // No SetEmpty comes first: SetBlock itself has to let the old copy go and clear the model
    // reference.
    b.SetBlock(Data(T::Stones), SDirectionInfo::defaultDirection, ESource::PoiGenerator, 0);
    EXPECT_TRUE(other->destroyRequested());
    EXPECT_FALSE(b.sceneObjectComponent);
}

TEST_F(BlockCell, ModelPartsAnswerOutOfRangeIndexesSafely)
{
    const engine::Ref<CSceneObjectComponent> original =
        dynamic_cast<CObjectBlockData*>(Data(T::Table))->sceneObjectComponent;
    // Works on an instance, since SetMeshUV changes mesh coordinates and the template is shared by
    // all tables.
    const engine::Ref<CSceneObjectComponent> model = engine::Object::Instantiate(original);
    ASSERT_TRUE(model);
    engine::log::ScopedCapture capture;
    // An offset out of range is a silent zero vector. The three mesh calls below warn once each,
    // which gives the count of 3. The table has one part, so index 1 is already out of range.
    EXPECT_EQ(model->GetPosOffset(-1), engine::Vector3(0, 0, 0));
    EXPECT_EQ(model->GetPosOffset(7), engine::Vector3(0, 0, 0));
    EXPECT_EQ(capture.Count(engine::log::Level::Warning), 0u);
    EXPECT_EQ(model->GetMesh(-1), nullptr);
    EXPECT_EQ(model->GetSharedMesh(1), nullptr);
    model->SetMeshUV(3, {1, 1});
    EXPECT_EQ(capture.Count(engine::log::Level::Warning), 3u);
    EXPECT_TRUE(capture.Contains(engine::log::Level::Warning, "Index je mimo rozsah nactenych meshes!"));

    // Copied by value before the change. SetMeshUV adds to the present coordinates instead of
    // replacing them, so x must grow by 0.125.
    const engine::Vector2 before = model->GetMesh(0)->uv()[2];
    model->SetMeshUV(0, {0.125f, 0});
    EXPECT_FLOAT_EQ(model->GetMesh(0)->uv()[2].x, before.x + 0.125f);
    EXPECT_FLOAT_EQ(original->GetSharedMesh(0)->uv()[2].x, before.x); // the template keeps its coordinates
}

// Global is chunk corner plus local: 10 + 1, 0 + 2, -20 + 3 gives (11, 2, -17). The text shows the
// local position and the corner separately.
TEST_F(BlockCell, PositionsAndText)
{
    CBlock& cell = chunk.Cell(1, 2, 3);
    EXPECT_EQ(cell.globalPosition(), CPosition3(11, 2, -17));
    EXPECT_EQ(cell.localPosition(), CPosition3(1, 2, 3));
    cell.SetBlock(Data(T::Stones), SDirectionInfo::defaultDirection, ESource::PlayerOrNPC, 0);
    EXPECT_EQ(cell.ToString(), "Block: Stones, local: [1, 2, 3], chunk: [10, 0, -20]");
    // Answers true for the global position only, so a cell that passed its local (1, 2, 3) would
    // fail. The block is stone: the cell just forwards the question to the service.
    CBlock::services().IsDoorOpen = [](const CPosition3& pPos) { return pPos == CPosition3(11, 2, -17); };
    EXPECT_TRUE(cell.IsDoorOpen());
}

} // namespace
