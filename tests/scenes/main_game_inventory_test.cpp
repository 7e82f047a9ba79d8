// In "MainGame" the cross menu's inventory page shows the player's items that are not in the hotbar as
// cells of its grid; a tap on a cell swaps it into the hotbar's selected slot, and a tap on a hotbar slot
// gives its item back to the grid.
#include <gtest/gtest.h>

#include "MainGameFixture.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/CBottomBarManager.h"
#include "player/CChestMenuManager.h"
#include "player/CInventoryChestMenuScript.h"
#include "player/CCrossMenuManager.h"
#include "player/CHandPicker.h"
#include "player/CInventoryItemComponent.h"
#include "player/CInventoryManager.h"
#include "player/CInventoryMenuScript.h"
#include "player/hud/CUIHud.h"
#include "world/CConfigDebug.h"

namespace
{
using T = EBlockType;
using engine::Ref;

class MainGameInventory : public MainGameFixture
{
protected:
    void SetUp() override
    {
        MainGameFixture::SetUp();
        engine::InputSystem::Install();
        input = &engine::Input::UseSource<engine::ScriptedInputSource>();
        // A creature walking up would strike the player while the menu is open.
        CConfigDebug::Get().noGenerateEnemies = true;
    }
    void TearDown() override { CConfigDebug::Get().noGenerateEnemies = false; }

    /// A finger taps the middle of the widget on the screen.
    template <class TWidget> void Tap(const Ref<TWidget>& pWidget)
    {
        ASSERT_TRUE(pWidget);
        ASSERT_TRUE(pWidget->gameObject()->activeInHierarchy()) << pWidget->gameObject()->name() << " is hidden";
        const Ref<engine::RectTransform> rect = pWidget->gameObject()->template GetComponent<engine::RectTransform>();
        input->Tap(input->nextFrame(), 0, rect->worldRect().center());
        runner.RunFrames(4);
    }
    /// The types of the cells standing on the page (or in the given area), in grid order.
    static std::vector<T> OnThePage(const CInventoryMenuScript& pGrid, const engine::Transform* pArea = nullptr)
    {
        std::vector<T> types;
        const auto* area = dynamic_cast<const engine::RectTransform*>(pArea ? pArea : pGrid.transform().Get());
        const engine::Rect page = area->worldRect();
        for (const auto& cell : *pGrid.inventoryItemList)
        {
            if (!cell->gameObject()->activeInHierarchy()) continue;
            const engine::Rect r = cell->gameObject()->GetComponent<engine::RectTransform>()->worldRect();
            EXPECT_TRUE(page.Contains(r.min()) && page.Contains(r.max())) << ToString(cell->type) << " off the page";
            types.push_back(cell->type);
        }
        return types;
    }

    engine::ScriptedInputSource* input = nullptr;
};
} // namespace

TEST_F(MainGameInventory, ThePageShowsTheItemsBesideTheHotbarAndATapSwapsOneIntoTheSelectedSlot)
{
    Ref<CGameController> game = Enter("InventoryPage");
    ASSERT_TRUE(game);
    const Ref<CBottomBarManager> bar = game->bottomBar;
    const Ref<CCrossMenuManager> cross = game->crossMenu;
    const Ref<CInventoryManager> inventory = cross->inventoryManager;
    const Ref<CInventoryMenuScript> grid = inventory->inventoryMenuScript;
    ASSERT_TRUE(bar && grid);
    EXPECT_GT(grid->columns, 4) << "measured while the world loaded";

    bar->ItemInventoryClick();
    runner.RunFrames(2);
    ASSERT_TRUE(cross->IsInventoryOpen());
    // A new survival world: planks, sword, axe, bow and torches in the hotbar, arrows and stones beside it.
    ASSERT_EQ(OnThePage(*grid), (std::vector<T>{T::StoneArrow, T::Stones}));
    const Ref<CInventoryItemComponent> stones = grid->ShownCell(T::Stones);
    EXPECT_EQ(stones->amountText(), "20");
    EXPECT_EQ(stones->itemImage->sprite, CConfigBlocks::GetBlockSprite(T::Stones));

    // Slot 0 is selected with the planks: a tap on the stones puts them in the hand.
    Tap(stones);
    EXPECT_EQ(bar->barItems[0], T::Stones);
    EXPECT_EQ(game->handPickerRef->HandedBlock(), T::Stones);
    EXPECT_EQ(stones->type, T::PlankWood) << "the planks take the tapped cell";
    EXPECT_EQ(stones->amountText(), "100");
    EXPECT_EQ(OnThePage(*grid), (std::vector<T>{T::StoneArrow, T::PlankWood}));
    EXPECT_EQ(grid->selectedItem, stones);
    EXPECT_EQ(stones->frameImage->sprite, grid->selectedFrame);

    // A tap on the torches' slot sends them back to the grid and empties the slot.
    Tap(bar->barItemFrames[4]);
    EXPECT_EQ(bar->barItems[4], T::None);
    EXPECT_EQ(OnThePage(*grid), (std::vector<T>{T::StoneArrow, T::PlankWood, T::Torch}));
    EXPECT_EQ(grid->ShownCell(T::Torch)->amountText(), "8");
    EXPECT_EQ(game->handPickerRef->HandedBlock(), T::None);

    // The selected slot is empty now: a tapped cell goes into it and leaves the grid.
    Tap(grid->ShownCell(T::StoneArrow));
    EXPECT_EQ(bar->barItems[4], T::StoneArrow);
    EXPECT_EQ(OnThePage(*grid), (std::vector<T>{T::PlankWood, T::Torch}));

    // Closed and opened again, the page shows the same cells.
    bar->ItemInventoryClick();
    runner.RunFrames(2);
    inventory->AddItem(T::Coal, 3);
    bar->ItemInventoryClick();
    runner.RunFrames(2);
    EXPECT_EQ(OnThePage(*grid), (std::vector<T>{T::PlankWood, T::Torch, T::Coal}));

    // The chest menu's inventory side shows the same cells within its own half of the screen.
    bar->ItemInventoryClick();
    runner.RunFrames(2);
    game->chestMenu->OpenChestAt({0, 0, 0});
    runner.RunFrames(2);
    const Ref<CInventoryChestMenuScript> side = game->chestMenu->inventoryChestMenuScript;
    ASSERT_TRUE(game->chestMenu->IsOpen());
    EXPECT_EQ(side->ShownCell(T::Coal), grid->ShownCell(T::Coal));
    const engine::Transform* half = side->itemsTableTransform->parent()->parent().Get();
    EXPECT_EQ(OnThePage(*side, half), (std::vector<T>{T::PlankWood, T::Torch, T::Coal}));
    // The rows start at the table's left edge, as on the inventory page.
    const float left = side->itemsTableTransform->worldRect().xMin();
    const Ref<CInventoryItemComponent> first = side->inventoryItemList->front();
    EXPECT_NEAR(first->gameObject()->GetComponent<engine::RectTransform>()->worldRect().xMin(), left + 8, 1);
}

TEST_F(MainGameInventory, TheHudStepsAsideWhileAChestIsOpenAndComesBackAsItWas)
{
    Ref<CGameController> game = Enter("ChestHud");
    ASSERT_TRUE(game && game->hudMenu && game->chestMenu);
    const Ref<CUIHud> hud = game->hudMenu;
    ASSERT_GE(hud->hudObjects.size(), 4u);
    const Ref<engine::GameObject> bar = hud->hudObjects[1];
    // The clock was hidden before the chest opened and stays so; the other elements come back.
    const Ref<engine::GameObject> clock = hud->hudObjects[2];
    hud->SetHudObject(clock, false, false);
    std::vector<bool> before;
    for (const auto& element : hud->hudObjects) before.push_back(element->activeSelf());
    ASSERT_TRUE(bar->activeInHierarchy());

    game->chestMenu->OpenChestAt({0, 0, 0});
    runner.RunFrames(2);
    ASSERT_TRUE(game->chestMenu->IsOpen());
    for (const auto& element : hud->hudObjects) EXPECT_FALSE(element->activeSelf()) << element->name();
    EXPECT_FALSE(bar->activeInHierarchy()) << "the hotbar hides under the chest menu";
    EXPECT_FALSE(hud->IsLocked(bar));

    game->chestMenu->Close();
    runner.RunFrames(30);
    ASSERT_FALSE(game->chestMenu->IsOpen());
    for (std::size_t i = 0; i < hud->hudObjects.size(); ++i)
        EXPECT_EQ(hud->hudObjects[i]->activeSelf(), before[i]) << hud->hudObjects[i]->name();
    EXPECT_TRUE(bar->activeInHierarchy());
    EXPECT_FALSE(clock->activeSelf());
}
