// The inventory page's grid: cells made once and then per new type and gone with their type, a tapped cell
// swapping places with the hotbar's selected slot, worn pieces moving their one cell between the lists,
// and the layout rebuilt only when marked, measured and shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "gamecore/IGameController.h"
#include "player/CBottomBarManager.h"
#include "player/CInventoryItemComponent.h"
#include "player/CInventoryManager.h"
#include "player/CInventoryMenuScript.h"
#include "support/StubGameController.h"

namespace
{

using T = EBlockType;
using engine::GameObject;
using engine::Ref;

/// The inventory with its grid (a 400-unit table, measured) and a hotbar without slot pictures.
class InventoryGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        IGameController::SetCurrent(&game);
        Ref<GameObject> object = GameObject::Create("Inventory");
        inventory = object->AddComponent<CInventoryManager>();
        bar = GameObject::Create("BottomBar")->AddComponent<CBottomBarManager>();
        bar->inventoryManager = inventory;
        inventory->bottomBarManager = bar;

        Ref<GameObject> page = GameObject::Create("InventoryPage");
        page->AddComponent<engine::RectTransform>()->SetSizeDelta({420, 300});
        grid = page->AddComponent<CInventoryMenuScript>();
        table = GameObject::Create("Table", page->transform())->AddComponent<engine::RectTransform>();
        table->SetAnchors({0, 1}, {0, 1});
        table->SetPivot({0, 1});
        table->SetSizeDelta({400, 0});
        grid->itemsTableTransform = table;
        grid->startPos = {10, -10};
        Ref<GameObject> cellTemplate = GameObject::Create("Cell");
        Ref<engine::RectTransform> cellRect = cellTemplate->AddComponent<engine::RectTransform>();
        cellRect->SetSizeDelta({70, 70});
        cellTemplate->AddComponent<CInventoryItemComponent>();
        cellTemplate->SetActive(false);
        grid->inventoryItemTemplate = cellTemplate;
        grid->defaultFrame = std::make_shared<engine::Sprite>();
        grid->selectedFrame = std::make_shared<engine::Sprite>();
        inventory->inventoryMenuScript = grid;
        grid->inventoryManager = inventory;
        grid->SetSize();
    }
    void TearDown() override { IGameController::SetCurrent(nullptr); }

    /// The types of the shown and of the inactive cells, in list order.
    static std::vector<T> Types(const CInventoryMenuScript::CellList& pList)
    {
        std::vector<T> types;
        for (const auto& cell : pList)
            types.push_back(cell ? cell->type : T::None);
        return types;
    }
    std::vector<T> Shown() const { return Types(*grid->inventoryItemList); }
    std::vector<T> Worn() const { return Types(*grid->inventoryItemListInactive); }
    /// The shown cells standing switched on in the table, in list order.
    std::vector<T> Laid() const
    {
        std::vector<T> types;
        for (const auto& cell : *grid->inventoryItemList)
            if (cell->gameObject()->activeSelf() && cell->transform()->parent() == table->transform())
                types.push_back(cell->type);
        return types;
    }
    engine::Vector2 At(const Ref<CInventoryItemComponent>& pCell) const
    {
        const engine::Vector3 p = pCell->transform()->localPosition();
        return {p.x, p.y};
    }

    engine::TestRunner runner{0.1f};
    StubGameController game;
    Ref<CInventoryManager> inventory;
    Ref<CBottomBarManager> bar;
    Ref<CInventoryMenuScript> grid;
    Ref<engine::RectTransform> table;
};

} // namespace

TEST_F(InventoryGrid, CellsAreMadeOncePerSceneThenPerNewTypeAndGoWithTheirType)
{
    const std::vector<T> hotbar{T::Torch};
    inventory->Init({{T::Stones, {false, false, 20}}, {T::Torch, {false, false, 8}}, {T::Glass, {false, false, 3}}},
                    &hotbar);
    EXPECT_EQ(Shown(), (std::vector<T>{T::Stones, T::Glass})) << "a hotbar type has no cell";
    const Ref<CInventoryItemComponent> stones = grid->ShownCell(T::Stones);
    EXPECT_EQ(stones->gameObject()->name(), "ItemStones");
    EXPECT_EQ(stones->amountText(), "20");
    EXPECT_FALSE(stones->gameObject()->activeSelf()) << "made switched off until laid out";

    // A second load (the chest menu's list waking) makes nothing again.
    grid->LoadItemCells();
    const CInventoryManager::Table loaded = inventory->itemsAll();
    inventory->Init(loaded, nullptr);
    EXPECT_EQ(Shown(), (std::vector<T>{T::Stones, T::Glass}));
    EXPECT_EQ(grid->ShownCell(T::Stones), stones);

    inventory->AddItem(T::Stones, 3);
    EXPECT_EQ(grid->ShownCell(T::Stones), stones) << "more of a type only changes its count";
    EXPECT_EQ(stones->amountText(), "23");
    inventory->AddItem(T::Coal, 2);
    EXPECT_EQ(Shown(), (std::vector<T>{T::Stones, T::Glass, T::Coal})) << "a new type comes last";
    EXPECT_EQ(grid->ShownCell(T::Coal)->amountText(), "2");
    inventory->AddItem(T::Torch, 1);
    EXPECT_FALSE(grid->ContainsType(T::Torch)) << "the hotbar shows the torch's count";

    const Ref<GameObject> stonesObject = stones->gameObject();
    inventory->RemoveItemAmount(T::Stones, 30);
    EXPECT_EQ(Shown(), (std::vector<T>{T::Glass, T::Coal})) << "removing more than there is takes the cell";
    runner.RunFrames(1);
    EXPECT_FALSE(stonesObject) << "and destroys it";
    inventory->RemoveItemAmount(T::Glass, 1);
    EXPECT_EQ(grid->ShownCell(T::Glass)->amountText(), "2");

    // Outside survival the table never changes, and cells show no counts.
    game.mode = EGameMode::CreativeMode;
    inventory->AddItem(T::Gold, 1);
    inventory->RemoveItemAmount(T::Coal, 5);
    EXPECT_EQ(Shown(), (std::vector<T>{T::Glass, T::Coal}));
    grid->UnloadAllItemCells();
    inventory->cellsLoaded = false;
    grid->LoadItemCells();
    for (const auto& cell : *grid->inventoryItemList)
        EXPECT_EQ(cell->amountText(), "") << ToString(cell->type);
}

TEST_F(InventoryGrid, NoCellIsMadeBeforeTheGridMayMakeThem)
{
    // Woken before the table was filled, the grid must not count its cells as made.
    inventory->inventoryMenuScript = {};
    inventory->AddItem(T::Stones, 4);
    grid->LoadItemCells();
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(inventory->cellsLoaded);
    inventory->inventoryMenuScript = grid;
    grid->Init();
    EXPECT_EQ(Shown(), std::vector<T>{T::Stones});
}

TEST_F(InventoryGrid, ATappedCellSwapsWithTheSelectedSlotAndTheSlotsItemTakesTheCell)
{
    const std::vector<T> hotbar{T::Torch};
    inventory->Init({{T::Torch, {false, false, 8}}, {T::Stones, {false, false, 20}}, {T::Glass, {false, false, 3}},
                     {T::Coal, {false, false, 5}}},
                    &hotbar);
    bar->Init({T::Torch}, 0);
    grid->needToReloadGUI = true;
    grid->ReloadGUI();
    ASSERT_EQ(Laid(), (std::vector<T>{T::Stones, T::Glass, T::Coal}));
    const Ref<CInventoryItemComponent> stones = grid->ShownCell(T::Stones);
    const engine::Vector2 place = At(stones);

    // The selected slot holds the torch: the stones go into it and the torch takes their very cell.
    stones->Select();
    EXPECT_EQ(bar->barItems[0], T::Stones);
    EXPECT_TRUE(inventory->GetItem(T::Stones).inBottomBar);
    EXPECT_FALSE(inventory->GetItem(T::Torch).inBottomBar);
    EXPECT_EQ(stones->type, T::Torch);
    EXPECT_EQ(stones->gameObject()->name(), "ItemTorch");
    EXPECT_EQ(stones->amountText(), "8");
    EXPECT_EQ(grid->selectedItem, stones);
    grid->ReloadGUI();
    EXPECT_EQ(Laid(), (std::vector<T>{T::Torch, T::Glass, T::Coal}));
    EXPECT_EQ(At(stones), place) << "in the tapped item's place";
    EXPECT_FALSE(grid->ContainsType(T::Stones));

    // An empty selected slot takes the tapped item and its cell goes; the others close up.
    bar->SelectItem(3);
    const Ref<CInventoryItemComponent> glass = grid->ShownCell(T::Glass);
    const engine::Vector2 second = At(glass);
    glass->Select();
    EXPECT_EQ(bar->barItems[3], T::Glass);
    EXPECT_EQ(bar->barItems[0], T::Stones);
    EXPECT_FALSE(grid->ContainsType(T::Glass));
    EXPECT_EQ(grid->selectedItem, nullptr);
    EXPECT_EQ(Laid(), (std::vector<T>{T::Torch, T::Coal}));
    EXPECT_EQ(At(grid->ShownCell(T::Coal)), second);

    // Every type still stands in exactly one place.
    for (const auto& [type, entry] : inventory->itemsAll())
        EXPECT_NE(entry.inBottomBar, grid->ContainsType(type)) << ToString(type);
}

TEST_F(InventoryGrid, AWornPieceKeepsOneCellThatLeavesTheGridAndComesBackAtItsEnd)
{
    inventory->Init({{T::Stones, {false, false, 20}}, {T::Glass, {false, false, 3}}}, nullptr);
    inventory->AddItem(T::IronHelmet, 1);
    const Ref<CInventoryItemComponent> helmet = grid->ShownCell(T::IronHelmet);
    ASSERT_TRUE(helmet);

    inventory->EquipItem(T::IronHelmet, true);
    EXPECT_EQ(Shown(), (std::vector<T>{T::Stones, T::Glass}));
    EXPECT_EQ(Worn(), std::vector<T>{T::IronHelmet});
    EXPECT_TRUE(helmet->isEquiped);
    EXPECT_FALSE(helmet->gameObject()->activeSelf());

    // A second helmet picked up while one is worn: the count changes where the cell is.
    inventory->AddItem(T::IronHelmet, 1);
    EXPECT_EQ(helmet->amountText(), "2");
    EXPECT_EQ(Shown(), (std::vector<T>{T::Stones, T::Glass}));
    EXPECT_EQ(Worn(), std::vector<T>{T::IronHelmet});

    inventory->EquipItem(T::IronHelmet, false);
    EXPECT_EQ(Shown(), (std::vector<T>{T::Stones, T::Glass, T::IronHelmet}));
    EXPECT_TRUE(Worn().empty());
    EXPECT_EQ(grid->ShownCell(T::IronHelmet), helmet) << "the same cell, at the end";
    grid->ReloadGUI();
    EXPECT_EQ(Laid(), (std::vector<T>{T::Stones, T::Glass, T::IronHelmet}));

    // Worn again, then lost (a respawn): no cell stays behind to come back beside a new one.
    inventory->EquipItem(T::IronHelmet, true);
    grid->ReloadGUI();
    EXPECT_EQ(Laid(), (std::vector<T>{T::Stones, T::Glass}));
    inventory->RemoveItem(T::IronHelmet);
    EXPECT_FALSE(grid->ContainsType(T::IronHelmet));
    inventory->AddItem(T::IronHelmet, 1);
    inventory->EquipItem(T::IronHelmet, true);
    inventory->EquipItem(T::IronHelmet, false);
    EXPECT_EQ(Shown(), (std::vector<T>{T::Stones, T::Glass, T::IronHelmet}));

    // A piece worn from a hotbar slot leaves the slot for a worn cell; taken off it shows in the grid.
    inventory->AddItem(T::Hat, 1);
    bar->SelectItem(2);
    grid->ShownCell(T::Hat)->Select();
    ASSERT_EQ(bar->barItems[2], T::Hat);
    EXPECT_FALSE(grid->ContainsType(T::Hat));
    inventory->EquipItem(T::Hat, true);
    EXPECT_EQ(bar->barItems[2], T::None);
    EXPECT_EQ(Worn(), std::vector<T>{T::Hat});
    inventory->EquipItem(T::Hat, false);
    EXPECT_EQ(Types(*grid->inventoryItemList).back(), T::Hat);
    EXPECT_TRUE(Worn().empty());
}

TEST_F(InventoryGrid, TheLayoutIsRebuiltOnlyWhenMarkedMeasuredAndShown)
{
    // 400 units from 10 in, 10 off the right: five cells of 70 at 75 apart.
    EXPECT_EQ(grid->columns, 5);
    std::vector<std::pair<EBlockType, SInventoryItem>> items;
    for (T type : {T::Stones, T::Glass, T::Coal, T::Gold, T::Torch, T::PlankWood, T::Sand})
        items.emplace_back(type, SInventoryItem{false, false, 1});

    grid->wasWindowSet = false;
    inventory->Init(items, nullptr);
    inventory->ReloadGUI(true);
    EXPECT_TRUE(Laid().empty()) << "nothing before the columns are measured";

    grid->SetSize();
    inventory->ReloadGUI(false);
    ASSERT_EQ(Laid().size(), 7u);
    const float s = grid->inventoryItemSpace;
    const auto& cells = *grid->inventoryItemList;
    EXPECT_EQ(At(cells[0]), engine::Vector2(10, -10));
    EXPECT_EQ(At(cells[4]), engine::Vector2(10 + 4 * s, -10));
    EXPECT_EQ(At(cells[5]), engine::Vector2(10, -10 - s)) << "the second row, one space lower";
    EXPECT_EQ(At(cells[6]), engine::Vector2(10 + s, -10 - s));
    // Two rows of 74 under a parent rectangle at y -150, and the margin.
    EXPECT_FLOAT_EQ(table->rect().height, 2 * 74.0f - 150.0f + 25.0f);

    // Unmarked, a reload leaves everything where it is.
    cells[0]->transform()->SetLocalPosition({500, 500, 0});
    inventory->ReloadGUI(false);
    EXPECT_EQ(At(cells[0]), engine::Vector2(500, 500));
    inventory->ReloadGUI(true);
    EXPECT_EQ(At(cells[0]), engine::Vector2(10, -10));

    // A change while the page is hidden is laid out when it is shown again.
    grid->gameObject()->SetActive(false);
    inventory->AddItem(T::Diamond, 1);
    const Ref<CInventoryItemComponent> diamond = grid->ShownCell(T::Diamond);
    EXPECT_FALSE(diamond->gameObject()->activeSelf());
    grid->gameObject()->SetActive(true);
    EXPECT_TRUE(diamond->gameObject()->activeSelf());
    EXPECT_EQ(At(diamond), engine::Vector2(10 + 2 * s, -10 - s));
}
