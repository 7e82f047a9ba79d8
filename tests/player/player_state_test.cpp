// The player's state and items: new-world values and start stacks per mode, hits, death by any road,
// respawns, the save record round trip, the inventory's rules and the item grid's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "support/StubGameController.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "player/CBottomBarManager.h"
#include "player/CConfigPlayer.h"
#include "player/CInventoryManager.h"
#include "player/CInventoryMenuScript.h"
#include "player/CPlayerManager.h"
#include "world/services/DamageInfo.h"

namespace
{

using T = EBlockType;
using M = EGameMode;

/// The game scene's controller as the player sees it: the mode, and what death and respawn call.
class CFakeGame final : public StubGameController
{
public:
    // Both counters run on across all the worlds a test makes, so a test compares them with a
    // value read before the call.
    int deaths = 0;
    int respawns = 0;
    void OnRespawned() override { ++respawns; }
    void OnPlayerDead() override { ++deaths; }
};

// Builds one player under a fake controller for each test. A test picks its mode through NewWorld,
// and can call MakePlayer again when state left in the components would blur the result.
class PlayerState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runner = std::make_unique<engine::TestRunner>();
        runner->LoadScene([] {}, "Player");
        // The controller is published as a plain pointer to this fixture's member, so TearDown has
        // to clear it before the fixture is destroyed.
        IGameController::SetCurrent(&game);
        MakePlayer();
    }
    /// A fresh player object with its inventory, hotbar and camera.
    void MakePlayer()
    {
        // Repoints player to a new object and leaves the earlier one in the scene. Its components
        // start empty until NewWorld or Load fills them.
        auto object = engine::GameObject::Create("Player");
        player = object->AddComponent<CPlayerManager>();
        player->inventory = object->AddComponent<CInventoryManager>();
        player->bottomBar = object->AddComponent<CBottomBarManager>();
        // The camera hangs under the player object, so moving or turning the body carries it
        // along, while its own pitch is set through cameraTransform.
        player->cameraTransform = engine::GameObject::Create("Camera", object->transform())->transform();
    }
    void TearDown() override { IGameController::SetCurrent(nullptr); }
    CInventoryManager& inventory() { return *player->inventory; }
    /// A new world of the mode.
    void NewWorld(EGameMode pMode)
    {
        // Init takes no mode argument, so the controller must already report the new mode when it
        // is called.
        game.mode = pMode;
        player->Init(false, false);
    }

    // Members are destroyed in reverse order, so the runner outlives the controller and the player
    // reference declared after it.
    std::unique_ptr<engine::TestRunner> runner;
    CFakeGame game;
    engine::Ref<CPlayerManager> player;
};

// Runs the same checks for four modes, with the differences held in the table. The hit comes last
// in the loop because it changes the health checked before it.
TEST_F(PlayerState, ANewWorldStartsWithItsModesValuesAndStacks)
{
    struct Case
    {
        EGameMode mode;
        // The number of separate entries in the inventory table, not the sum of their amounts.
        std::size_t types;
        bool darkMaterial;
        // When set, a hit of 30 leaves health at 100; otherwise it falls to 70.
        bool immortal;
        std::vector<T> hotbar;
    };
    // Both editor modes share this bar. Its last two slots are empty, where creative fills all
    // seven.
    const std::vector<T> editorBar = {T::StonePickAxe, T::GreyBrick, T::PlankBigOak, T::RedBrick,
                                      T::Stones,       T::None,      T::None};
    // The count is taken from the enum at run time, so a newly defined block type moves the
    // expected table sizes without an edit here.
    int definedTypes = 0;
    for (int v = 0; v <= 255; ++v)
        definedTypes += IsDefined(static_cast<T>(v)) ? 1 : 0;
    const auto everything = static_cast<std::size_t>(definedTypes - 2); // without None and Placeholder
    // Survival has seven types but only five in the hotbar: the arrows and the stones start
    // outside it. Creative holds one type less than the editors, the dark material.
    for (const Case& c :
         {Case{M::SurvivalMode,
               7,
               false,
               false,
               {T::PlankWood, T::StoneSword, T::StoneAxe, T::StoneBow, T::Torch, T::None, T::None}},
          Case{M::CreativeMode,
               everything - 1,
               false,
               true,
               {T::StonePickAxe, T::GreyBrick, T::PlankBigOak, T::RedBrick, T::Stones, T::DoorIron,
                T::WoodSpikes}},
          Case{M::EditorPoi, everything, true, true, editorBar},
          Case{M::EditorMap, everything, true, true, editorBar}})
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Each world is a new scene: the hotbar keeps what an empty start slot held before.
        MakePlayer();
        NewWorld(c.mode);
        EXPECT_EQ(player->food(), 80);
        EXPECT_EQ(player->health(), 100);
        EXPECT_EQ(player->armor(), 0);
        EXPECT_EQ(inventory().itemsAll().size(), c.types);
        EXPECT_EQ(inventory().IsInInventory(T::DarkMaterial), c.darkMaterial);
        EXPECT_FALSE(inventory().IsInInventory(T::Placeholder));
        EXPECT_EQ(std::vector<T>(player->bottomBar->barItems.begin(), player->bottomBar->barItems.end()), c.hotbar);
        // The flag on an entry and the hotbar's slots must tell the same story. Comparing with a
        // count of exactly one also fails if a flagged type stands in two slots.
        for (const auto& [type, item] : inventory().itemsAll())
            EXPECT_EQ(item.inBottomBar, std::count(c.hotbar.begin(), c.hotbar.end(), type) == 1)
                << ToString(type);
        player->GetDamage(DamageInfo(30, EWeaponType::Sword, 0.0f), false);
        EXPECT_EQ(player->health(), c.immortal ? 100 : 70);
    }
    // The player here is the one last used for the map editor, so this part looks at amounts and
    // order and leaves the hotbar alone.
    NewWorld(M::SurvivalMode);
    EXPECT_EQ(inventory().GetItemAmount(T::PlankWood), 100);
    EXPECT_EQ(inventory().GetItemAmount(T::StoneArrow), 30);
    EXPECT_EQ(inventory().itemsAll().back().first, T::Stones) << "insertion order";
}

// First checks how much health a hit costs, then kills the player in three ways and counts the
// calls to OnPlayerDead, and last tries hits that carry no damage.
TEST_F(PlayerState, HitsUseThePlayersDamageAndDeathRunsOnceByAnyRoad)
{
    struct Case
    {
        const char* name;
        // A damageToPlayer of 0 means the general damage applies: 10 takes health to 90. With 7
        // set, the 7 is used instead and health ends at 93.
        int damage, damageToPlayer, armor, health;
    };
    // Armour 50 lets 6 of 10 points through, so the reduction is not simply the armour read as a
    // percentage. At armour 100 a hit of 4 costs nothing.
    for (const Case& c : {Case{"damage", 10, 0, 0, 90}, Case{"damage to player wins", 10, 7, 0, 93},
                          Case{"armour 50", 10, 0, 50, 94}, Case{"armour 100", 4, 0, 100, 100}})
    {
        SCOPED_TRACE(c.name);
        NewWorld(M::SurvivalMode);
        // Armour is set after NewWorld because Init puts it back to 0.
        player->UpdateArmor(c.armor, false);
        // The return value tells whether the player is dead, not whether the hit did harm, so it
        // is false even where health drops.
        EXPECT_FALSE(player->GetDamage(
            DamageInfo(c.damage, EWeaponType::Sword, 0.0f, DamageSource::None(), c.damageToPlayer), true))
            << "an instant kill does not apply to the player";
        EXPECT_EQ(player->health(), c.health);
    }

    struct Road
    {
        const char* name;
        // Deals the fatal blow and returns whether the player is dead afterwards.
        std::function<bool(CPlayerManager&)> kill;
    };
    const Road roads[] = {
        {"a hit",
         [](CPlayerManager& p) { return p.GetDamage(DamageInfo(500, EWeaponType::Hand, 0.0f), false); }},
        {"hunger", [](CPlayerManager& p) { return p.GetDamage(500); }},
        {"bad food",
         [](CPlayerManager& p)
         {
             // This road changes health directly instead of going through GetDamage, so the answer
             // is read from dead().
             p.UpdateHealth(-150, true);
             return p.dead();
         }},
    };
    for (const Road& road : roads)
    {
        SCOPED_TRACE(road.name);
        NewWorld(M::SurvivalMode);
        const int before = game.deaths;
        EXPECT_TRUE(road.kill(*player));
        // Health stops at zero: 100 less 500 or less 150 does not leave a negative value.
        EXPECT_EQ(player->health(), 0);
        EXPECT_EQ(game.deaths, before + 1);
        EXPECT_TRUE(player->GetDamage(1)) << "a dead player answers dead";
        // The count below covers both this loss and the hit just before it, since either could
        // start a second death sequence.
        player->UpdateHealth(-5, true);
        EXPECT_EQ(game.deaths, before + 1) << "the death sequence runs once";
    }
    // The last road left the player dead, and a dead player answers true to a hit, so a new world
    // is needed before testing hits of zero or less.
    NewWorld(M::SurvivalMode);
    EXPECT_FALSE(player->GetDamage(0));
    EXPECT_FALSE(player->GetDamage(-3));
    EXPECT_EQ(player->health(), 100);
}

// The loss is half the number of types, rounded down, except that a single type is lost too: 3
// types lose 1, 10 lose 5, and 1 loses 1.
TEST_F(PlayerState, RespawnLosesHalfTheItemTypesAndARewardedOneKeepsThem)
{
    struct Case
    {
        int types, lost;
    };
    // Ten different types, as many as the largest case uses, so the index below stays in range and
    // no type appears twice in a table.
    const std::vector<T> pool = {T::Stones, T::Torch, T::PlankWood, T::Glass, T::Sand,
                                 T::Coal,   T::Iron,  T::Gold,      T::Clay,  T::Melon};
    // Which types go depends on the random state, so the checks look at how many remain and at
    // their amounts, over twenty seeds.
    for (int seed = 0; seed < 20; ++seed)
        for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 1}, Case{4, 2}, Case{10, 5}})
        {
            SCOPED_TRACE(testing::Message() << c.types << " types, seed " << seed);
            // Seeding right before each case lets a failure be repeated from the seed in its
            // trace, whatever the earlier cases drew.
            engine::Random::InitState(seed);
            CInventoryManager::Table items;
            // An amount of 5 makes a partly taken stack visible: what survives must still hold 5.
            for (int i = 0; i < c.types; ++i)
                items.push_back({pool[static_cast<std::size_t>(i)], {false, false, 5}});
            game.mode = M::SurvivalMode;
            // The 10 and 20 differ from the 50 expected for health and food after the respawn, so
            // values that were merely left alone would fail.
            player->InitHealth(10, 0, 20);
            inventory().Init(items, nullptr);
            const int respawns = game.respawns;
            player->Respawn();
            EXPECT_EQ(game.respawns, respawns + 1);
            EXPECT_EQ(static_cast<int>(inventory().itemsAll().size()), c.types - c.lost);
            for (const auto& [type, item] : inventory().itemsAll())
                EXPECT_EQ(item.amount, 5) << "stacks go whole";
            EXPECT_EQ(player->health(), 50);
            EXPECT_EQ(player->food(), 50);
            EXPECT_EQ(player->armor(), 0);
        }
    // After a rewarded respawn all seven starting types remain, and food rises to 100, above the
    // 80 a new world begins with.
    NewWorld(M::SurvivalMode);
    player->GetDamage(500);
    player->RewardRespawn();
    EXPECT_EQ(inventory().itemsAll().size(), 7u);
    EXPECT_EQ(player->health(), 100);
    EXPECT_EQ(player->food(), 100);
    EXPECT_TRUE(player->alive());
}

// Changes the player away from its starting values, saves, wipes what was changed, and loads the
// record back. Only survival stores its table; the other modes rebuild theirs on loading.
TEST_F(PlayerState, TheSaveRecordRoundTripsPerMode)
{
    for (const M mode : {M::SurvivalMode, M::CreativeMode, M::EditorPoi})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        MakePlayer();
        NewWorld(mode);
        player->transform()->SetPosition({3.5f, 12.0f, -7.25f});
        player->cameraTransform->SetRotation(engine::Quaternion::Euler(20.0f, 0.0f, 0.0f));
        // From the starting 80 this gives 50, so a record holding the default food would not pass.
        player->UpdateFood(-30, true);
        player->UpdateArmor(40, false);
        // In survival coal becomes the eighth type.
        inventory().AddItem(T::Coal, 4, false);
        player->bottomBar->SelectItem(3);
        // The record is copied out of what Save returns, so resetting the player below cannot
        // alter it.
        const CSerializedPlayer saved = *player->Save();
        EXPECT_EQ(saved.food, 50);
        EXPECT_EQ(saved.armor, 40);
        EXPECT_EQ(saved.inventoryItemsKeys.size(), mode == M::SurvivalMode ? 8u : 0u);
        EXPECT_EQ(saved.bottomBarItems, player->bottomBar->barItems);
        EXPECT_EQ(saved.bottomBarItemSelected, 3);

        // Taken after the coal was added and before the reset, since this is the table that
        // survival must get back.
        const auto before = inventory().itemsAll();
        // The reset runs under creative for the editor as well. The mode under test is put back
        // just before Load, which has to find it in the controller.
        NewWorld(mode == M::SurvivalMode ? M::SurvivalMode : M::CreativeMode);
        player->transform()->SetPosition({});
        inventory().Init({}, nullptr);
        game.mode = mode;
        player->Load(saved);
        EXPECT_EQ(player->transform()->position(), engine::Vector3(3.5f, 12.0f, -7.25f));
        // The record keeps a component of the camera's quaternion, not an angle: a pitch of 20
        // degrees gives about 0.174, the sine of 10 degrees.
        EXPECT_NEAR(player->cameraTransform->rotation().x, saved.crx, 1e-6f);
        EXPECT_EQ(player->food(), 50);
        EXPECT_EQ(player->health(), 100);
        EXPECT_EQ(player->armor(), 40);
        EXPECT_EQ(player->bottomBar->SelectedIndex, 3);
        // Survival must match entry by entry, including order and hotbar flags. The
        // point-of-interest editor comes back with creative's table, not with the larger one it
        // started with.
        if (mode == M::SurvivalMode)
            EXPECT_EQ(inventory().itemsAll(), before);
        else
        {
            // Creative's table, with the hotbar's types marked as standing in the hotbar.
            CInventoryManager::Table expected = CConfigPlayer::CreativeMode().inventory;
            for (auto& [type, item] : expected)
                item.inBottomBar = std::count(saved.bottomBarItems.begin(), saved.bottomBarItems.end(), type) == 1;
            EXPECT_EQ(inventory().itemsAll(), expected) << "creative's table";
        }
    }
}

// Items held by the crafting queue are handed to Save as a list and merged into the record, so
// loading it gives them back to the inventory.
TEST_F(PlayerState, ASaveCountsWhatTheCraftingQueueHoldsAsTheInventorys)
{
    NewWorld(M::SurvivalMode);
    const auto before = inventory().itemsAll();
    // The two coal entries add up to 4. The None entry and the torch with amount 0 leave no trace,
    // and stones gain 2.
    const CSerializedPlayer saved =
        *player->Save({{T::Stones, 2}, {T::Coal, 3}, {T::None, 5}, {T::Torch, 0}, {T::Coal, 1}});
    EXPECT_EQ(inventory().itemsAll(), before) << "saving takes nothing into the table";

    NewWorld(M::SurvivalMode);
    // Empties the table, so everything compared below has come from the record.
    inventory().Init({}, nullptr);
    player->Load(saved);
    // Tables are compared in order, so the stones must grow in place and the coal must follow the
    // original entries.
    CInventoryManager::Table expected = before;
    for (auto& [type, item] : expected)
        if (type == T::Stones) item.amount += 2;
    expected.emplace_back(T::Coal, SInventoryItem{false, false, 4});
    EXPECT_EQ(inventory().itemsAll(), expected) << "held types add to their entries, new ones come last";
}

// Feeds the loader lists of unequal length and then the hotbar more types than it has slots. Both
// must keep the part that fits.
TEST_F(PlayerState, ADamagedRecordReadsOnlyWhatItHolds)
{
    game.mode = M::SurvivalMode;
    CSerializedPlayer record;
    record.Init();
    record.health = 60;
    record.food = 70;
    // Three keys face two values. Coal has no value to go with it, so it is dropped instead of
    // getting an invented amount.
    record.inventoryItemsKeys = {T::Stones, T::Torch, T::Coal};
    record.inventoryItemsValues = {{false, false, 4}, {true, false, 2}};
    player->Load(record);
    EXPECT_EQ(inventory().itemsAll(),
              (CInventoryManager::Table{{T::Stones, {false, false, 4}}, {T::Torch, {true, false, 2}}}));
    // Now there are more values than keys, and the spare value is ignored. The size of 1 also
    // shows that Load replaces the table instead of adding to it.
    record.inventoryItemsKeys = {T::Stones};
    player->Load(record);
    EXPECT_EQ(inventory().itemsAll().size(), 1u);

    CBottomBarManager& bar = *player->bottomBar;
    const std::vector<T> longBar = {T::Stones, T::Torch, T::Coal, T::Iron, T::Gold,
                                    T::Clay,   T::Sand,  T::Glass, T::Melon};
    // Every type on the long bar gets an inventory entry first; stones have theirs from the
    // record. Glass can then be looked up, and its flag is false because it found no slot.
    for (T type : longBar)
        if (type != T::Stones) inventory().AddItem(type, 1, false);
    // Nine types meet seven slots: indices 0 to 6 stay, ending with sand, and glass at index 7 is
    // cut. The selected index 9 becomes 6.
    bar.Init(longBar, 9);
    EXPECT_EQ(bar.barItems.back(), T::Sand) << "the first seven";
    EXPECT_FALSE(inventory().GetItem(T::Glass).inBottomBar);
    EXPECT_EQ(bar.SelectedIndex, 6) << "clamped";
}

// Walks one survival table through adding and removing, so later amounts build on earlier lines,
// then repeats such calls in creative, where the table must not change.
TEST_F(PlayerState, TheInventoryCountsOnlyInSurvival)
{
    NewWorld(M::SurvivalMode);
    inventory().AddItem(T::Stones, 3, false);
    // Stones start at 20, so adding 3 gives 23; the additions of 0 and -4 that follow must leave
    // that alone.
    EXPECT_EQ(inventory().GetItemAmount(T::Stones), 23);
    inventory().AddItem(T::Stones, 0, false);
    inventory().AddItem(T::Stones, -4, false);
    EXPECT_EQ(inventory().GetItemAmount(T::Stones), 23);
    inventory().AddItem(T::IronHelmet, 1, false);
    EXPECT_EQ(inventory().itemsAll().back(),
              (std::pair<T, SInventoryItem>{T::IronHelmet, {false, false, 1}}));
    // Asking for 30 of 23 removes the whole entry instead of leaving it at zero or below.
    inventory().RemoveItemAmount(T::Stones, 30);
    EXPECT_FALSE(inventory().IsInInventory(T::Stones));
    inventory().RemoveItemAmount(T::Stones, 1); // absent: logged, nothing changes
    inventory().RemoveItemAmount(T::Torch, 3);
    EXPECT_EQ(inventory().GetItemAmount(T::Torch), 5);
    // The test is for at least the given amount: with 5 torches, 5 is enough and 6 is not.
    EXPECT_TRUE(inventory().IsInInventoryAmount(T::Torch, 5));
    EXPECT_FALSE(inventory().IsInInventoryAmount(T::Torch, 6));
    EXPECT_FALSE(inventory().IsInInventory(T::None));
    // The argument selects entries by whether they stand in the hotbar. The five from the start
    // are still there, since three torches taken out of eight leave the entry in place.
    EXPECT_EQ(inventory().GetItems(true).size(), 5u);
    EXPECT_EQ(inventory().GetItems(false).size(), 2u); // the arrows and the helmet
    player->AddItem(T::Coal, 2, true);
    EXPECT_EQ(player->GetAmountItem(T::Coal), 2);

    NewWorld(M::CreativeMode);
    // The whole table is kept for comparison, so a changed flag, amount or order would show, not
    // just a missing type.
    const auto all = inventory().itemsAll();
    inventory().AddItem(T::Stones, 3, false);
    inventory().RemoveItemAmount(T::Glass, 99);
    inventory().RemoveRandomItems(0.0f, false);
    EXPECT_EQ(inventory().itemsAll(), all);
    // Creative reports 99 rather than 102: the addition of 3 was not counted.
    EXPECT_EQ(inventory().GetItemAmount(T::Stones), 99);
}

// Checks the cell arithmetic alone: the column moves x to the right and the row moves y down.
// Column counts of zero and below must still give usable numbers.
TEST_F(PlayerState, TheGridLaysCellsInRowsAndStaysFiniteBeforeItIsMeasured)
{
    auto grid = engine::GameObject::Create("Grid")->AddComponent<CInventoryMenuScript>();
    grid->columns = 5;
    std::vector<engine::Vector2> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(grid->CellPosition(i));
    // Spacing and origin are read from the grid, so the expected cells follow if those values
    // change.
    const float s = grid->inventoryItemSpace;
    const engine::Vector2 start = grid->startPos;
    EXPECT_EQ(cells[0], start);
    EXPECT_EQ(cells[4], engine::Vector2(start.x + 4 * s, start.y));
    EXPECT_EQ(cells[5], engine::Vector2(start.x, start.y - s)) << "the second row, one space lower";
    EXPECT_EQ(cells[6], engine::Vector2(start.x + s, start.y - s));
    // Seven items in five columns count as two rows, which fits 7 / 5 + 1 in whole numbers.
    EXPECT_FLOAT_EQ(grid->TableHeight(7, 10.0f), 2 * 74.0f + 35.0f);
    struct Case
    {
        int columns;
        engine::Vector2 third;
    };
    // With 0 columns the third cell stays in the first row, two spaces to the right; with -1 it
    // stands two rows down in a single column. The height counts eight rows for both, as 7 / 1 +
    // 1.
    for (const Case c : {Case{0, {start.x + 2 * s, start.y}}, Case{-1, {start.x, start.y - 2 * s}}})
    {
        grid->columns = c.columns;
        EXPECT_EQ(grid->CellPosition(2), c.third);
        EXPECT_FLOAT_EQ(grid->TableHeight(7, 10.0f), 8 * 74.0f + 35.0f);
    }
}

} // namespace
