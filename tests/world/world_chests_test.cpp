// The world's chests: their stacks and cells go with the world record and come back from it.
#include <gtest/gtest.h>

#include "WorldTestKit.h"
#include "support/TempDir.h"
#include "world/CObjectChest.h"
#include "world/storage/CSerializedWorld.h"
#include "world/storage/CStorage.h"
#include "world/storage/CWorldFixer.h"

namespace
{
using T = EBlockType;
using worldtest::TestWorld;

// Writes chests into a world record and checks that they come back unchanged. Place fills the
// chest map, Record turns the saved world into JSON text, and Load parses that text and passes it
// through CWorldFixer before the world takes it. Separate tests cover a record staying fixed while
// its chest changes, and a chest's stacking without a world.
class WorldChests : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { worldtest::SetUpWorldSuite(); }
    void SetUp() override { worldtest::SetUpWorldTest(); }

    vmtest::TempDir dir;
    CStorage storage{nullptr, dir.path().string()};

    static void Place(TestWorld& pWorld, const CPosition3& pCell, std::vector<ChestItem> pItems)
    {
        // Assigning by cell replaces a chest already stored there.
        pWorld.world->chestMap[pCell] = std::make_shared<CObjectChest>(pCell.ToVector3(), std::move(pItems));
    }
    /// The world's record as the worker would write it.
    static std::string Record(TestWorld& pWorld) { return engine::ToJsonText(pWorld.world->Save()); }
    /// Loads the written record into a fresh world as the game does.
    void Load(TestWorld& pWorld, const std::string& pRecord)
    {
        // An ASSERT that fails here leaves this helper but not the calling test, which then fails
        // on its own check of the map size.
        const std::optional<CSerializedWorld> saved = engine::FromJsonText<CSerializedWorld>(pRecord);
        ASSERT_TRUE(saved);
        pWorld.world->Load("svet",
                           CWorldFixer(storage, "svet", true, CompressionMethod::None).ToWorldRecord(*saved));
    }
};

TEST_F(WorldChests, TwoChestsComeBackFromTheRecordAndSaveAgainByteForByte)
{
    TestWorld first;
    first.world->SetSeed(77);
    Place(first, {3, 4, 5}, {{T::Stones, 28}, {T::Torch, 3}});
    Place(first, {-2, 1, 7}, {{T::PureIron, 1}});
    const std::string written = Record(first);

    TestWorld second;
    Load(second, written);
    ASSERT_EQ(second.world->chestMap.size(), 2u);
    const std::shared_ptr<CObjectChest> a = second.world->GetChest({3, 4, 5});
    const std::shared_ptr<CObjectChest> b = second.world->GetChest({-2, 1, 7});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->items, (std::vector<ChestItem>{{T::Stones, 28}, {T::Torch, 3}}));
    EXPECT_EQ(b->items, (std::vector<ChestItem>{{T::PureIron, 1}}));
    EXPECT_EQ(*a, *first.world->GetChest({3, 4, 5}));
    // Comparing whole texts also pins the order in which the two chests are written.
    EXPECT_EQ(Record(second), written);
}

TEST_F(WorldChests, TheRecordKeepsWhatTheChestHeldWhenItWasFilled)
{
    // The worker writes the record later; a stack moved meanwhile must not change what it writes.
    TestWorld w;
    Place(w, {0, 1, 0}, {{T::Stones, 23}});
    const CSerializedWorld& record = w.world->Save();
    // This lifts the live stack from 23 to 28, so the 23 expected below shows that the record
    // holds its own copy of the items.
    w.world->GetChest({0, 1, 0})->AddItem({T::Stones, 5});
    w.world->GetChest({0, 1, 0})->AddItem({T::Glass, 1});
    ASSERT_EQ(record.serializedChests.chests.size(), 1u);
    EXPECT_EQ(record.serializedChests.chests[0].items, (std::vector<ChestItem>{{T::Stones, 23}}));
}

TEST(CObjectChest, StacksJoinByTypeAndLeaveWhole)
{
    CObjectChest chest({1, 2, 3});
    chest.AddItem({T::Stones, 23});
    chest.AddItem({T::Torch, 2});
    // Joins the first stack, 23 + 5 = 28, and keeps that stack's place ahead of the torches.
    chest.AddItem({T::Stones, 5});
    EXPECT_EQ(chest.items, (std::vector<ChestItem>{{T::Stones, 28}, {T::Torch, 2}}));
    EXPECT_EQ(chest.ToString(), "Chest: Stones [28],Torch [2],");
    // The count of 1 is ignored: removal goes by type and takes all 28.
    chest.RemoveItem({T::Stones, 1});
    EXPECT_EQ(chest.items, (std::vector<ChestItem>{{T::Torch, 2}})) << "a stack leaves whole";
    EXPECT_EQ(chest.GetItemOfType(T::Stones), nullptr);
    // Removing a type the chest lacks leaves the torches alone.
    chest.RemoveItem({T::Glass, 1});
    EXPECT_EQ(chest.items.size(), 1u);
}
} // namespace
