// The hotbar: slots drawn by mode, the start lists and a saved list that names a missing type, clamped
// selection, the chest menu's refusal, the inventory page taking an item back, the slot following its
// type's count into and out of the hand, armour leaving its slot, and the cross menu's button measuring
// what stands near the player.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "blocks/CConfigBlocks.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/menus/CBookmarks.h"
#include "gamecore/IGameController.h"
#include "player/CBottomBarManager.h"
#include "player/CChestMenu.h"
#include "player/CCraftingManager.h"
#include "player/CCrossMenuManager.h"
#include "player/CHandPicker.h"
#include "player/CInHandChunk.h"
#include "player/CInventoryManager.h"
#include "player/CInventoryMenuScript.h"
#include "player/CMeltingManager.h"
#include "player/CPlayerManager.h"
#include "player/hud/CUIHud.h"
#include "player/menus/CNonPauseMenuBaseVN.h"
#include "player/menus/CNonPauseMenuManagerVN.h"
#include "support/StubGameController.h"
#include "world/WorldTestKit.h"

namespace
{

using T = EBlockType;
using M = EGameMode;
using engine::GameObject;
using engine::Ref;

/// The stand-in game controller with the block world the hotbar searches for tables and furnaces.
class CHotbarGame final : public StubGameController
{
public:
    // Stays unset unless a test assigns it.
    // TheCrossMenuButtonMeasuresTablesAndFurnacesWithinEightCells does so, because the search for
    // tables and furnaces reads blocks through world().
    engine::Ref<CWorld> gameWorld;
    engine::Ref<CWorld> world() const override { return gameWorld; }
};

// Builds the player, hand, HUD, hotbar and menus by hand and wires the references between them. A
// test then calls NewWorld, or fills the inventory and the bar itself, before it reads slots.
class Hotbar : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { worldtest::SetUpWorldSuite(); }
    void SetUp() override
    {
        runner.LoadScene([] {}, "Hotbar");
        worldtest::SetUpWorldTest();
        IGameController::SetCurrent(&game);

        Ref<GameObject> scene = GameObject::Create("Scene");
        // The tree is assembled switched off and switched on at the end of SetUp, so that
        // components wake with their references already assigned. A component added under an
        // active parent would wake before the lines that fill it in.
        scene->SetActive(false);
        Ref<GameObject> playerObject = GameObject::Create("Player", scene->transform());
        player = playerObject->AddComponent<CPlayerManager>();
        inventory = playerObject->AddComponent<CInventoryManager>();
        player->inventory = inventory;
        Ref<GameObject> handObject = GameObject::Create("Hand", playerObject->transform());
        hand = handObject->AddComponent<CHandPicker>();
        player->handPicker = hand;
        Ref<GameObject> held = GameObject::Create("HeldItem", handObject->transform());
        heldItem = held->AddComponent<CInHandChunk>();
        player->handChunk = heldItem;

        Ref<GameObject> hudObject = GameObject::Create("HUD", scene->transform());
        hud = hudObject->AddComponent<CUIHud>();
        Ref<GameObject> barObject = GameObject::Create("BottomBar", hudObject->transform());
        hud->hudObjects = {barObject};
        bar = barObject->AddComponent<CBottomBarManager>();
        defaultFrame = std::make_shared<engine::Sprite>();
        selectedFrame = std::make_shared<engine::Sprite>();
        bar->defaultBarItemImage = defaultFrame;
        bar->selectedBarItemImage = selectedFrame;
        // Frame, icon and counter of one slot share the same index in three parallel arrays, and
        // that index is also the slot's index in barItems. All seven have to be filled, since the
        // tests read each of them.
        for (std::size_t i = 0; i < CBottomBarManager::C_BOTTOMBAR_ITEMS; ++i)
        {
            Ref<GameObject> slot = GameObject::Create("Slot" + std::to_string(i), barObject->transform());
            bar->barItemFrames[i] = slot->AddComponent<engine::Image>();
            bar->barItemImages[i] = GameObject::Create("Icon", slot->transform())->AddComponent<engine::Image>();
            bar->barItemCounters[i] = GameObject::Create("Counter", slot->transform())->AddComponent<engine::Text>();
        }
        player->bottomBar = bar;
        bar->inventoryManager = inventory;
        bar->playerManager = player;
        inventory->bottomBarManager = bar;

        // The cross menu and the chest menu on one non-pausing manager, as in the game scene.
        Ref<GameObject> menus = GameObject::Create("NonPause", scene->transform());
        nonPause = menus->AddComponent<CNonPauseMenuManagerVN>();
        Ref<GameObject> crossObject = GameObject::Create("Cross", menus->transform());
        Ref<CMenuCrossmenuVN> screen = crossObject->AddComponent<CMenuCrossmenuVN>();
        screen->hud = hud;
        nonPause->menus.push_back(screen);
        Ref<TolvarEngine::CBookmarks> tabs = crossObject->AddComponent<TolvarEngine::CBookmarks>();
        std::vector<Ref<GameObject>> pages;
        // The order of these names matters: the pages are looked up by ECrossmenuTab value, as
        // done below for the inventory page, and the same list goes to both the tab strip and the
        // cross menu.
        for (const char* name : {"Armor", "Crafting", "Inventory", "Melting"})
            pages.push_back(GameObject::Create(name, crossObject->transform()));
        tabs->bookmarkObjects = pages;
        // The inventory page's grid, measured.
        grid = pages[static_cast<std::size_t>(ECrossmenuTab::Inventory)]->AddComponent<CInventoryMenuScript>();
        grid->inventoryManager = inventory;
        grid->columns = 5;
        // Marks the columns as measured without calling SetSize, since this page has no table
        // rectangle to measure. An unmeasured grid lays out no cells, and the returned axe would
        // then stay switched off.
        grid->wasWindowSet = true;
        inventory->inventoryMenuScript = grid;
        cross = crossObject->AddComponent<CCrossMenuManager>();
        cross->tabsObject = pages;
        cross->tabsManager = tabs;
        cross->nonPauseMenuManager = nonPause;
        cross->hud = hud;
        cross->bottomBarGo = barObject;
        crafting = crossObject->AddComponent<CCraftingManager>();
        melting = crossObject->AddComponent<CMeltingManager>();
        Ref<GameObject> chestObject = GameObject::Create("Chest", menus->transform());
        nonPause->menus.push_back(chestObject->AddComponent<CChestMenu>());

        bar->crossMenuManager = cross;
        bar->nonPauseMenuManager = nonPause;
        bar->craftingManager = crafting;
        bar->meltingManager = melting;
        bar->handPicker = hand;
        scene->SetActive(true);
        runner.RunFrames(1);
    }
    // The controller is a member of the fixture and dies with it, so the global pointer is cleared
    // first and cannot dangle into the next test.
    void TearDown() override { IGameController::SetCurrent(nullptr); }

    // The mode has to be set before Init, because the start list and the counters depend on it:
    // survival gives five counted items and two empty slots, creative gives seven items without
    // counts.
    void NewWorld(M pMode)
    {
        game.mode = pMode;
        player->Init(false, false);
    }
    std::vector<T> Slots() const { return {bar->barItems.begin(), bar->barItems.end()}; }
    std::string Counter(int pSlot) const { return bar->barItemCounters[static_cast<std::size_t>(pSlot)]->text(); }
    float Alpha(int pSlot) const { return bar->barItemImages[static_cast<std::size_t>(pSlot)]->color.a; }
    T Held() const { return hand->HandedBlock(); }
    // Opening and closing menus takes effect over frames, so the tests run two of them before
    // asking which menu is open.
    void Settle() { runner.RunFrames(2); }
    /// The slots, their counters, icons and frames, and the hand holding slot 0's item.
    void CheckStart(const std::vector<T>& pSlots, const std::vector<std::string>& pCounters)
    {
        EXPECT_EQ(Slots(), pSlots);
        for (int i = 0; i < CBottomBarManager::C_BOTTOMBAR_ITEMS; ++i)
        {
            const auto at = static_cast<std::size_t>(i);
            EXPECT_EQ(Counter(i), pCounters[at]) << i;
            // An empty slot keeps its icon object and is hidden by alpha 0 instead, so the icon's
            // colour tells whether something is drawn.
            EXPECT_EQ(Alpha(i), pSlots[at] == T::None ? 0.0f : 1.0f) << i;
            EXPECT_EQ(bar->barItemFrames[at]->sprite, i == 0 ? selectedFrame : defaultFrame) << i;
        }
        EXPECT_EQ(bar->SelectedIndex, 0);
        EXPECT_EQ(Held(), pSlots[0]) << "the hand holds slot 0's item";
        // The held-item model draws a block; a weapon is left to the weapon models.
        const bool weapon = CConfigBlocks::GetBlockCategory(pSlots[0]) == EBlockCategory::Weapon;
        EXPECT_EQ(heldItem->blockData, weapon ? nullptr : CConfigBlocks::GetBlockData(pSlots[0]));
    }

    // Declared first and therefore destroyed last: the game and the references below are released
    // while the runner still exists.
    engine::TestRunner runner{0.1f};
    CHotbarGame game;
    Ref<CPlayerManager> player;
    Ref<CInventoryManager> inventory;
    Ref<CHandPicker> hand;
    Ref<CInHandChunk> heldItem;
    Ref<CUIHud> hud;
    Ref<CBottomBarManager> bar;
    Ref<CNonPauseMenuManagerVN> nonPause;
    Ref<CCrossMenuManager> cross;
    Ref<CInventoryMenuScript> grid;
    Ref<CCraftingManager> crafting;
    Ref<CMeltingManager> melting;
    std::shared_ptr<engine::Sprite> defaultFrame;
    std::shared_ptr<engine::Sprite> selectedFrame;
};

} // namespace

TEST_F(Hotbar, ASurvivalWorldStartsWithFiveCountedSlotsAndPlanksInHand)
{
    NewWorld(M::SurvivalMode);
    CheckStart({T::PlankWood, T::StoneSword, T::StoneAxe, T::StoneBow, T::Torch, T::None, T::None},
               {"100", "1", "1", "1", "8", "", ""});
}

TEST_F(Hotbar, ACreativeWorldStartsWithSevenSlotsWithoutCounts)
{
    NewWorld(M::CreativeMode);
    CheckStart({T::StonePickAxe, T::GreyBrick, T::PlankBigOak, T::RedBrick, T::Stones, T::DoorIron, T::WoodSpikes},
               {"", "", "", "", "", "", ""});
}

TEST_F(Hotbar, ASavedSlotWhoseTypeIsGoneIsRefusedWithItsErrorAndStaysEmpty)
{
    game.mode = M::SurvivalMode;
    // Only stones and torches are owned, and neither is flagged as being in the hotbar. The flag
    // checked for the torch further down must therefore come from bar->Init.
    inventory->Init({{T::Stones, {false, false, 5}}, {T::Torch, {false, false, 2}}}, nullptr);
    engine::log::ScopedCapture log;
    // Slot by slot: stones are accepted, coal is refused because the inventory lacks it, the torch
    // is accepted, and the second stones entry is dropped because slot 0 already has that type.
    // The last argument selects slot 3, which puts the torch in the hand.
    bar->Init({T::Stones, T::Coal, T::None, T::Torch, T::Stones, T::None, T::None}, 3);
    EXPECT_EQ(Slots(), (std::vector<T>{T::Stones, T::None, T::None, T::Torch, T::None, T::None, T::None}))
        << "a type stands in one slot only";
    std::vector<std::string> refusals;
    for (const engine::log::Entry& entry : log.Entries())
        if (entry.level == engine::log::Level::Error && entry.text.find("spodnom") != std::string::npos)
            refusals.push_back(entry.text);
    // Exactly one such error is expected. The repeated stones entry is dropped as well, but
    // without this message.
    EXPECT_EQ(refusals, std::vector<std::string>{
                            "Coal je v spodnom panelu (BackpackItems), ale nie je v inventari (inventoryItems)"});
    EXPECT_TRUE(inventory->GetItem(T::Torch).inBottomBar);
    EXPECT_EQ(Held(), T::Torch);
    EXPECT_EQ(Counter(3), "2");
}

TEST_F(Hotbar, SelectionIsClampedAndTheChestMenuRefusesIt)
{
    NewWorld(M::SurvivalMode);
    const struct
    {
        int asked;
        int selected;
        T held;
    } cases[] = {{9, 6, T::None}, {-1, 0, T::PlankWood}, {3, 3, T::StoneBow}, {6, 6, T::None}};
    // Slots run from 0 to 6, so 9 is pulled down to 6 and -1 up to 0. Slots 5 and 6 are empty in a
    // new survival world, and selecting one of them empties the hand. The cases run in order and
    // end on slot 6, which the frame check after the loop relies on.
    for (const auto& c : cases)
    {
        bar->ItemClick(c.asked);
        EXPECT_EQ(bar->SelectedIndex, c.selected) << c.asked;
        EXPECT_EQ(Held(), c.held) << c.asked;
    }
    // Moves from slot 6 to slot 1, so two frames have to change: the one left behind returns to
    // the default picture and the new one takes the selected picture.
    bar->SelectItem(1);
    EXPECT_EQ(bar->barItemFrames[6]->sprite, defaultFrame) << "the previous slot is drawn unselected";
    EXPECT_EQ(bar->barItemFrames[1]->sprite, selectedFrame);

    nonPause->OpenMenu(CChestMenuManager::C_MENU_ID, true, false);
    Settle();
    ASSERT_TRUE(nonPause->IsInChestMenu());
    // Slot 2 holds the stone axe, so a tap that got through would change both the selected index
    // and the hand. Both still showing slot 1 and its sword proves the refusal.
    bar->ItemClick(2);
    EXPECT_EQ(bar->SelectedIndex, 1) << "with the chest menu open a tap does nothing";
    EXPECT_EQ(Held(), T::StoneSword);
}

TEST_F(Hotbar, OnTheInventoryPageATapSendsTheSlotsItemBackToTheGrid)
{
    NewWorld(M::SurvivalMode);
    cross->ToogleMenu();
    Settle();
    ASSERT_TRUE(cross->IsInventoryOpen());
    // Precondition for the rest: an item standing in the hotbar has no cell in the grid, so a cell
    // found after the tap must have been made by it.
    ASSERT_FALSE(grid->ContainsType(T::StoneAxe));
    bar->ItemClick(2);
    EXPECT_EQ(bar->barItems[2], T::None);
    EXPECT_FALSE(inventory->GetItem(T::StoneAxe).inBottomBar) << "back among the grid's items";
    EXPECT_EQ(inventory->GetItemAmount(T::StoneAxe), 1) << "nothing is lost";
    // The hand held slot 0's planks before the tap. Finding it empty shows that the tap also moved
    // the hand to slot 2, which has just been emptied.
    EXPECT_EQ(Held(), T::None);
    EXPECT_EQ(Alpha(2), 0.0f);
    const Ref<CInventoryItemComponent> axe = grid->ShownCell(T::StoneAxe);
    ASSERT_TRUE(axe) << "the grid gave it a cell";
    EXPECT_TRUE(axe->gameObject()->activeSelf()) << "laid out at once on the open page";
    EXPECT_EQ(grid->inventoryItemList->back(), axe);
    bar->ItemClick(2);
    EXPECT_EQ(grid->ShownCell(T::StoneAxe), axe) << "an empty slot gives nothing back";

    // On another page a tap only selects.
    cross->CraftClick();
    // The same call that emptied slot 2 on the inventory page leaves the sword in slot 1 here and
    // puts it in the hand, so the open page decides what a tap does.
    bar->ItemClick(1);
    EXPECT_EQ(bar->barItems[1], T::StoneSword);
    EXPECT_EQ(Held(), T::StoneSword);
}

TEST_F(Hotbar, SlotsFollowTheirTypesCountAndTheLastPieceEmptiesSlotAndHand)
{
    NewWorld(M::SurvivalMode);
    // The planks already stand in slot 0 with 100 pieces, so adding 5 must rewrite that slot's
    // counter to 105 without a call to the bar.
    inventory->AddItem(T::PlankWood, 5);
    EXPECT_EQ(Counter(0), "105");
    inventory->AddItem(T::Coal, 2);
    EXPECT_EQ(bar->SlotOf(T::Coal), -1) << "a new type is not put into the hotbar";

    // The last arrow shot from another slot: the bow stays in the hand.
    bar->SelectItem(3);
    // Replaces the whole table with single pieces, so that each removal below takes the last one
    // of its type.
    inventory->Init({{T::PlankWood, {true, false, 1}}, {T::StoneBow, {true, false, 1}},
                     {T::StoneArrow, {true, false, 1}}},
                    nullptr);
    // The slots are written directly to match the new table, without bar->Init, so the selection
    // stays on slot 3 with the bow.
    bar->barItems = {T::PlankWood, T::None, T::None, T::StoneBow, T::StoneArrow, T::None, T::None};
    // The emptied slot is found by type and not by selection: slot 4 loses the arrow while slot 3
    // stays selected, so the hand must keep the bow.
    inventory->RemoveItemAmount(T::StoneArrow, 1);
    EXPECT_EQ(bar->barItems[4], T::None);
    EXPECT_EQ(Held(), T::StoneBow);

    // The last plank placed from the selected slot.
    bar->SelectItem(0);
    // Here the emptied slot is the selected one, so removing the last plank has to clear the slot,
    // its counter, the hand and the held block model together.
    inventory->RemoveItemAmount(T::PlankWood, 1);
    EXPECT_EQ(bar->barItems[0], T::None);
    EXPECT_EQ(Counter(0), "");
    EXPECT_EQ(Held(), T::None);
    EXPECT_EQ(heldItem->blockData, nullptr);
}

TEST_F(Hotbar, WearingAPieceTakesItOutOfItsSlotAndOutOfTheHand)
{
    NewWorld(M::SurvivalMode);
    inventory->AddItem(T::IronHelmet, 1);
    // Slot 5 is empty in a new survival world. Adding the helmet did not place it in the hotbar,
    // so it has to be put there explicitly.
    bar->SelectItem(5);
    bar->SetItemOnSelectedPlace(T::IronHelmet);
    ASSERT_EQ(bar->barItems[5], T::IronHelmet);
    EXPECT_EQ(Held(), T::IronHelmet);
    bar->SelectItem(6);
    // The helmet already stands in slot 5, so placing it in slot 6 as well is refused and slot 6
    // stays empty.
    bar->SetItemOnSelectedPlace(T::IronHelmet);
    EXPECT_EQ(bar->barItems[6], T::None) << "a type stands in one slot";
    // Goes back to the helmet's slot so that it is in the hand when it is put on. Otherwise the
    // empty hand checked below would prove nothing, since slot 6 is empty anyway.
    bar->SelectItem(5);

    inventory->SetItemState(T::IronHelmet, true);
    inventory->EquipItem(T::IronHelmet, true);
    EXPECT_EQ(bar->barItems[5], T::None);
    EXPECT_FALSE(inventory->GetItem(T::IronHelmet).inBottomBar);
    EXPECT_TRUE(inventory->GetItem(T::IronHelmet).isEquipped);
    EXPECT_EQ(Held(), T::None);
    EXPECT_FALSE(bar->EquipItem(T::IronHelmet)) << "no slot holds it any more";
}

TEST_F(Hotbar, TheCrossMenuButtonMeasuresTablesAndFurnacesWithinEightCells)
{
    worldtest::TestWorld blocks;
    game.gameWorld = blocks.world;
    for (int x : {0, 10, 20, 30})
        blocks.Chunk({x, 0, 10});
    // The cases count from cell (15, 5, 15): 15 + 8 = 23 and 15 - 8 = 7 are still in reach, while
    // 24 is 9 away and is not.
    player->transform()->SetPosition({15.0f, 5.0f, 15.0f});
    NewWorld(M::SurvivalMode);

    struct Case
    {
        const char* name;
        T type;
        CPosition3 cell;
        bool table, furnace;
    };
    // The reach holds for each axis separately. The furnace at (23, 13, 7) is 8 off on all three
    // axes, almost 14 in a straight line, and still counts as near.
    const Case cases[] = {
        {"nothing near", T::None, {}, false, false},
        {"a table 8 cells towards +x", T::CraftingTable, {23, 5, 15}, true, false},
        {"a table 8 cells towards -x, the same reach", T::CraftingTable, {7, 5, 15}, true, false},
        {"a table 9 cells away", T::CraftingTable, {24, 5, 15}, false, false},
        {"a furnace 8 cells up and across", T::Furnace, {23, 13, 7}, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The first case places nothing, so its cell is ignored and the pointer stays null, which
        // also skips the removal further down.
        CBlock* placed = c.type == T::None ? nullptr : blocks.Place(c.type, c.cell);
        if (c.type != T::None) { ASSERT_NE(placed, nullptr); }
        bar->ItemInventoryClick();
        Settle();
        ASSERT_TRUE(cross->IsOpen());
        EXPECT_EQ(crafting->IsNearCraftingTable, c.table);
        EXPECT_EQ(crafting->IsNearFurnace, c.furnace);
        // The furnace result goes to two places, crafting and melting, and both must agree.
        EXPECT_EQ(melting->IsNearFurnace, c.furnace);

        // Kept while the menu stays open; the second tap closes it.
        if (placed) blocks.world->RemoveBlock(c.cell, ESource::PlayerGod);
        bar->ItemInventoryClick();
        Settle();
        EXPECT_FALSE(cross->IsOpen());
        // The table is already gone by now, yet the flag still holds the value from opening:
        // closing does not measure again. The next opening does, as the table 9 cells away must
        // turn the flag back to false after the case before it left it true.
        EXPECT_EQ(crafting->IsNearCraftingTable, c.table);
    }
}
