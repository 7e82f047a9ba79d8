/*
 * Moves stacks between an inventory and chests through the chest menu, and checks the stored
 * amounts together with the cells that show them. Opening a chest position looks the chest up in
 * the world's table, or adds an empty one, and fills both sides of the menu; a move or a tap on a
 * cell then changes the chest, the inventory and the shown cells together. Cells are compared by
 * identity, because the menu reuses them between chests and shares those of the inventory side
 * with the inventory page. The current game controller is global state, set before each test and
 * cleared after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/StubGameController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/ui/RectTransform.h"
#include "framework/menus/CMenuManager.h"
#include "player/CChestChestMenuScript.h"
#include "player/CChestMenu.h"
#include "player/CChestMenuManager.h"
#include "player/CInventoryChestMenuScript.h"
#include "player/CInventoryManager.h"
#include "player/CInventoryMenuScript.h"
#include "world/CObjectChest.h"
#include "world/CWorld.h"

using T = EBlockType;

namespace
{
using CModeGame = StubGameController;

// The chest menu with both sides measured, on a world that holds only its chest table.
class ChestMenu : public ::testing::Test
{
protected:
    // Comes first among the members so that it is there before any object is created and goes away
    // after the references to them.
    engine::TestRunner runner{0.25f};
    CModeGame game;
    engine::Ref<CWorld> world;
    engine::Ref<CInventoryManager> inventory;
    engine::Ref<CInventoryMenuScript> grid;
    engine::Ref<CChestMenuManager> menu;

    void SetUp() override
    {
        // Registers a pointer to a member of the fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        IGameController::SetCurrent(&game);
        // The world never wakes: the menu uses only its chest table.
        auto worldObject = engine::GameObject::Create("World");
        // Switched off before the component is added, so the world component never sits on an
        // active object.
        worldObject->SetActive(false);
        world = worldObject->AddComponent<CWorld>();
        inventory = engine::GameObject::Create("Inventory")->AddComponent<CInventoryManager>();
        // The inventory page's grid, whose cells the chest menu's inventory side shows.
        grid = Side<CInventoryMenuScript>("InventoryGrid");
        grid->inventoryManager = inventory;
        // The link runs both ways: the grid reads the inventory, and the inventory knows the grid
        // that shows it.
        inventory->inventoryMenuScript = grid;

        auto menusObject = engine::GameObject::Create("NonPauseMenus");
        auto manager = menusObject->AddComponent<TolvarEngine::CMenuManager>();
        auto object = engine::GameObject::Create("ChestMenu", menusObject->transform());
        object->AddComponent<engine::RectTransform>();
        auto screen = object->AddComponent<CChestMenu>();
        manager->menus.push_back(screen);
        // The screen must be in the list by now, so that Init finds it.
        manager->Init();
        menu = object->AddComponent<CChestMenuManager>();
        menu->world = world;
        menu->inventoryManager = inventory;
        menu->inGameManager = manager;
        menu->chestChestMenuScript = Side<CChestChestMenuScript>("ChestSide");
        // Each side needs the way back to the menu, since a tap on a cell ends in a move that the
        // menu carries out.
        menu->chestChestMenuScript->chestMenuManager = menu;
        menu->inventoryChestMenuScript = Side<CInventoryChestMenuScript>("InventorySide");
        menu->inventoryChestMenuScript->chestMenuManager = menu;
        menu->inventoryChestMenuScript->inventoryManager = inventory;
    }
    void TearDown() override { IGameController::SetCurrent(nullptr); }

    // Builds one side with its own table under it. TSide can be any component with
    // itemsTableTransform, columns and wasWindowSet; the links to menu and inventory are left to
    // the caller. Size and column count are given by hand, and wasWindowSet marks the side as
    // already measured.
    template <typename TSide> engine::Ref<TSide> Side(const char* pName)
    {
        auto object = engine::GameObject::Create(pName);
        auto side = object->AddComponent<TSide>();
        auto table =
            engine::GameObject::Create("Table", object->transform())->AddComponent<engine::RectTransform>();
        table->SetSizeDelta({400, 300});
        side->itemsTableTransform = table;
        side->columns = 5;
        side->wasWindowSet = true;
        return side;
    }
    CChestChestMenuScript& chestSide() { return *menu->chestChestMenuScript; }
    // Puts a chest with the given stacks into the world's table before the menu opens it. The
    // table and the returned pointer share one chest, and a chest already stored at that cell is
    // replaced.
    std::shared_ptr<CObjectChest> Chest(const CPosition3& pCell, std::vector<ChestItem> pItems = {})
    {
        auto chest = std::make_shared<CObjectChest>(pCell.ToVector3(), std::move(pItems));
        world->chestMap[pCell] = chest;
        return chest;
    }
    /// The types of the chest side's shown cells, in order.
    std::vector<T> Shown() const
    {
        std::vector<T> types;
        for (const auto& cell : *menu->chestChestMenuScript->inventoryItemList)
            types.push_back(cell->type);
        return types;
    }
};
} // namespace

TEST_F(ChestMenu, StacksMoveWholeAndJoinOnTheSameCell)
{
    inventory->AddItem(T::Stones, 23, false);
    // No chest was put at this position, so opening it creates the one that CurrentChest returns.
    menu->OpenChestAt({1, 2, 3});
    ASSERT_TRUE(menu->IsOpen());
    const std::shared_ptr<CObjectChest> chest = menu->CurrentChest();
    ASSERT_TRUE(chest);

    menu->MoveItemToChest(T::Stones);
    EXPECT_EQ(inventory->GetItemAmount(T::Stones), 0);
    ASSERT_EQ(Shown(), std::vector<T>{T::Stones});
    const auto cell = chestSide().ShownCell(T::Stones);
    EXPECT_EQ(cell->amountText(), "23");

    // The second move brings 5 more to the 23 in the chest. They join into one stack of 28 and do
    // not form a second entry.
    inventory->AddItem(T::Stones, 5, false);
    menu->MoveItemToChest(T::Stones);
    EXPECT_EQ(chest->items, (std::vector<ChestItem>{{T::Stones, 28}}));
    EXPECT_EQ(chestSide().ShownCell(T::Stones), cell) << "the same cell";
    EXPECT_EQ(cell->amountText(), "28");

    // A tap on a chest cell takes the whole stack back: 28 leave the chest and the inventory goes
    // from 0 to 28.
    cell->Select();
    EXPECT_TRUE(chest->items.empty());
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(inventory->GetItemAmount(T::Stones), 28);
    menu->MoveItemFromChest(T::Stones);
    EXPECT_EQ(inventory->GetItemAmount(T::Stones), 28) << "an empty chest gives nothing";
}

TEST_F(ChestMenu, OutsideSurvivalTheChestFillsButTheInventoryNeverChanges)
{
    // The mode is changed before the chest is opened, so the whole exchange runs under the
    // creative rules.
    game.mode = EGameMode::CreativeMode;
    inventory->Init({{T::Stones, SInventoryItem{false, false, 99}}}, nullptr);
    menu->OpenChestAt({0, 0, 0});
    menu->MoveItemToChest(T::Stones);
    EXPECT_EQ(menu->CurrentChest()->items, (std::vector<ChestItem>{{T::Stones, 99}}));
    EXPECT_EQ(inventory->GetItemAmount(T::Stones), 99);
    EXPECT_EQ(chestSide().ShownCell(T::Stones)->amountText(), "") << "no counts outside survival";
    // The stack of 99 leaves the chest without being added to the inventory, which would otherwise
    // hold 198.
    menu->MoveItemFromChest(T::Stones);
    EXPECT_TRUE(menu->CurrentChest()->items.empty());
    EXPECT_EQ(inventory->GetItemAmount(T::Stones), 99);
}

TEST_F(ChestMenu, AnotherChestShowsOnlyItsStacksAndCellsArePooledForTheNext)
{
    // Both chests hold stones, while torch and glass are in one each. That gives one cell that
    // stays and one that has to be swapped on every change of chest.
    Chest({1, 0, 0}, {{T::Stones, 3}, {T::Torch, 2}});
    Chest({5, 0, 0}, {{T::Glass, 1}, {T::Stones, 4}});
    menu->OpenChestAt({1, 0, 0});
    EXPECT_EQ(Shown(), (std::vector<T>{T::Stones, T::Torch}));
    const auto stones = chestSide().ShownCell(T::Stones);
    const auto torch = chestSide().ShownCell(T::Torch);
    menu->Close();

    menu->OpenChestAt({5, 0, 0});
    // The order differs from the chest's own, which has glass first: the stones cell keeps its
    // place and the glass cell is added behind it.
    EXPECT_EQ(Shown(), (std::vector<T>{T::Stones, T::Glass}));
    EXPECT_EQ(chestSide().ShownCell(T::Stones), stones) << "a cell of a type both chests hold stays";
    EXPECT_EQ(stones->amountText(), "4");
    EXPECT_EQ(chestSide().PooledCell(T::Torch), torch);
    EXPECT_FALSE(torch->gameObject()->activeSelf());
    menu->Close();

    // Closing does not empty the chest side, so the glass cell can still be looked up here. It
    // moves to the pool when the other chest opens.
    const auto glass = chestSide().ShownCell(T::Glass);
    menu->OpenChestAt({1, 0, 0});
    EXPECT_EQ(chestSide().ShownCell(T::Torch), torch) << "the pooled cell comes back";
    EXPECT_EQ(chestSide().PooledCell(T::Glass), glass);
    EXPECT_EQ(stones->amountText(), "3");

    // Reopening the shown chest keeps its cells as they are.
    menu->Close();
    menu->OpenChestAt({1, 0, 0});
    EXPECT_EQ(chestSide().ShownCell(T::Torch), torch);
    EXPECT_EQ(Shown(), (std::vector<T>{T::Stones, T::Torch}));
}

TEST_F(ChestMenu, AChestBlockWithoutAChestGetsAnEmptyOneThatKeepsWhatGoesIn)
{
    inventory->AddItem(T::Glass, 4, false);
    ASSERT_FALSE(world->GetChest({7, 8, 9}));
    menu->OpenChestAt({7, 8, 9});
    ASSERT_TRUE(world->GetChest({7, 8, 9}));
    menu->MoveItemToChest(T::Glass);
    // Read from the world's table and not from the menu, which shows that the menu filled the
    // stored chest and not a copy.
    EXPECT_EQ(world->GetChest({7, 8, 9})->items, (std::vector<ChestItem>{{T::Glass, 4}}));
}

TEST_F(ChestMenu, TheInventorySideListsWhatIsNeitherInTheHotbarNorWorn)
{
    // The first flag puts an item in the hotbar and the second marks it as worn, so torch and
    // helmet are left out and stones and glass remain.
    inventory->Init({{T::Stones, SInventoryItem{false, false, 5}},
                     {T::Torch, SInventoryItem{true, false, 2}},
                     {T::Helmet, SInventoryItem{false, true, 1}},
                     {T::Glass, SInventoryItem{false, false, 3}}},
                    nullptr);
    menu->OpenChestAt({0, 0, 0});
    std::vector<T> listed;
    for (const auto& cell : *menu->inventoryChestMenuScript->inventoryItemList)
        listed.push_back(cell->type);
    EXPECT_EQ(listed, (std::vector<T>{T::Stones, T::Glass}));
    menu->inventoryChestMenuScript->ShownCell(T::Stones)->Select();
    EXPECT_EQ(menu->inventoryChestMenuScript->ShownCell(T::Stones), nullptr)
        << "its stack went into the chest";
    EXPECT_EQ(menu->CurrentChest()->items, (std::vector<ChestItem>{{T::Stones, 5}}));
}

TEST_F(ChestMenu, TheInventorySideShowsTheInventoryPagesOwnCellsAndGivesThemBack)
{
    inventory->Init({{T::Stones, SInventoryItem{false, false, 5}}, {T::Glass, SInventoryItem{false, false, 3}}},
                    nullptr);
    // The inventory page builds its cells before the chest menu opens, so there are existing ones
    // for the menu to take over.
    grid->ReloadGUI();
    const auto stones = grid->ShownCell(T::Stones);
    ASSERT_TRUE(stones);
    EXPECT_EQ(stones->transform()->parent(), grid->itemsTableTransform->transform());

    menu->OpenChestAt({0, 0, 0});
    CInventoryChestMenuScript& side = *menu->inventoryChestMenuScript;
    EXPECT_EQ(side.ShownCell(T::Stones), stones) << "one cell per type, wherever it stands";
    EXPECT_EQ(stones->transform()->parent(), side.itemsTableTransform->transform());
    // A type arriving while the chest menu is open gets its one cell too.
    menu->MoveItemToChest(T::Glass);
    menu->MoveItemFromChest(T::Glass);
    EXPECT_EQ(side.ShownCell(T::Glass), grid->ShownCell(T::Glass));
    EXPECT_TRUE(side.ShownCell(T::Glass)->gameObject()->activeSelf());
    menu->Close();

    // The inventory page lays them out in its own table again, and a tap answers to it.
    grid->ReloadGUI();
    EXPECT_EQ(stones->transform()->parent(), grid->itemsTableTransform->transform());
    EXPECT_EQ(stones->inventoryMenuScript, grid);
    // Two types, two entries: the trip of the glass into the chest and back left no duplicate cell
    // behind.
    EXPECT_EQ(grid->inventoryItemList->size(), 2u);
}
