/*
 * Checks the furnace's melting rules: the product and fuel tables, the six-slot queue, fuel
 * burning, refunds, the selection panel and the tooltips. Most tests build a fresh rig, put items
 * straight into its inventory and act on the page through tab clicks, row taps and the melt
 * button. Stepping the rig's runner then moves melting time on, and the checks read slots, panel
 * texts and amounts held. Ore and fuel leave the inventory at the melt click, while fuel burns
 * later, as each piece starts, and the refund checks depend on that difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/CTooltipController.h"
#include "player/CInventoryManager.h"
#include "player/CMeltingManager.h"

using T = EBlockType;

namespace
{
// A furnace page near a furnace with six queue slots, the three panel slots and the melt button, on a clock
// of quarter-second frames.
struct FurnaceRig
{
    engine::TestRunner runner{0.25f};
    engine::Ref<CInventoryManager> inventory;
    engine::Ref<CMeltingManager> furnace;

    // The page object carries both the inventory and the furnace, and the slots and panel objects
    // are its children. By default the player counts as near a furnace; passing false sets up the
    // refusal case.
    explicit FurnaceRig(bool pNearFurnace = true)
    {
        auto page = engine::GameObject::Create("MeltingPage");
        inventory = page->AddComponent<CInventoryManager>();
        furnace = page->AddComponent<CMeltingManager>();
        furnace->blockManager = inventory;
        furnace->IsNearFurnace = pNearFurnace;
        for (int i = 0; i < CMeltingManager::NUM_WAITLIST; ++i)
            furnace->productList.push_back(
                engine::GameObject::Create("Slot" + std::to_string(i), page->transform())
                    ->AddComponent<CMeltingItemWaiting>());
        furnace->sourceObject =
            engine::GameObject::Create("Ore", page->transform())->AddComponent<CItemSource>();
        furnace->energyObject =
            engine::GameObject::Create("Fuel", page->transform())->AddComponent<CItemSource>();
        furnace->productObject =
            engine::GameObject::Create("Product", page->transform())->AddComponent<CItemSource>();
        furnace->meltingButton =
            engine::GameObject::Create("Melt", page->transform())->AddComponent<engine::Button>();
        // Init comes last, once the inventory, six slots, three panel slots and button are
        // assigned. The rig never fills meltingItemList itself, so row() finds only what the
        // furnace has put there.
        furnace->Init();
    }
    // There is no bounds check: i has to be from 0 to NUM_WAITLIST - 1.
    CMeltingItemWaiting& slot(int i) { return *furnace->productList[static_cast<std::size_t>(i)]; }
    int held(T pType) const { return inventory->GetAmount(pType); }
    // Searches the furnace's own rows by type and gives an empty reference when none matches, so a
    // test that dereferences the result needs a type that is listed.
    engine::Ref<CMeltingItemComponent> row(T pType) const
    {
        for (const auto& item : furnace->meltingItemList)
            if (item->Type == pType) return item;
        return {};
    }
    void Tab(EMeltingTab pTab) { furnace->MeltingMenuClick(static_cast<int>(pTab)); }
    /// Chooses the fuel, then taps the product until the count is n, and melts.
    void Melt(T pProduct, int pCount, T pFuel)
    {
        // Tests add items directly to the inventory, so the reload flag is raised before the tab
        // click for the menu to take the new amounts into account before any row is tapped.
        furnace->needToReloadGUI = true;
        Tab(EMeltingTab::Energy);
        furnace->OnSelectItem(row(pFuel));
        Tab(EMeltingTab::Resource);
        for (int i = 0; i < pCount; ++i)
            furnace->OnSelectItem(row(pProduct));
        // Each tap on the same product adds one piece, so three taps must give a multiplier of 3.
        // A failed assertion here leaves only this helper, before the melt click; the calling test
        // goes on.
        ASSERT_EQ(furnace->meltingMultiplier, pCount);
        // The energy text is kept before the click because a successful melt clears the panel to
        // 0/0.
        energyShown = furnace->energyText();
        furnace->MeltingButtonClick();
    }
    std::string energyShown;
};

// A tooltip box whose shown texts are collected frame by frame.
struct Tooltips
{
    engine::Ref<TolvarEngine::CTooltipController> controller;
    std::vector<std::string> shown;

    Tooltips()
    {
        auto box = engine::GameObject::Create("Tooltip");
        controller = box->AddComponent<TolvarEngine::CTooltipController>();
        controller->tooltipText = box->AddComponent<engine::Text>();
        controller->tooltipBg =
            engine::GameObject::Create("Bg", box->transform())->AddComponent<engine::Image>();
    }
    // Steps the caller's runner in quarter seconds, matching the rig's frame length: 10 seconds
    // are 40 frames. A text that stays up for several frames is recorded once, and empty frames
    // are skipped, so shown lists the messages in order of appearance.
    void Run(engine::TestRunner& pRunner, float pSeconds)
    {
        for (float t = 0; t < pSeconds; t += 0.25f)
        {
            pRunner.Step();
            const std::string& text = controller->tooltipText->text();
            if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
        }
    }
};
} // namespace

TEST(CConfigMelting, TablesListFiveProductsAndTwoFuels)
{
    // Comparing whole vectors fixes the order of the lists as well as their contents.
    EXPECT_EQ(CConfigMelting::GetAllItems(),
              (std::vector<T>{T::PureRuby, T::PureCoal, T::PureGold, T::PureIron, T::PureDiamond}));
    EXPECT_EQ(CConfigMelting::GetAllEnergies(), (std::vector<T>{T::PlankWood, T::PureCoal}));
    const struct
    {
        T product, ore;
        float seconds;
    } rows[] = {{T::PureRuby, T::Ruby, 15},
                {T::PureCoal, T::Coal, 5},
                {T::PureGold, T::Gold, 10},
                {T::PureIron, T::Iron, 5},
                {T::PureDiamond, T::Diamond, 15}};
    for (const auto& r : rows)
    {
        // The resource comes back as a pointer, so it is asserted before the next check
        // dereferences it.
        ASSERT_NE(CConfigMelting::GetResource(r.product), nullptr) << ToString(r.product);
        EXPECT_EQ(*CConfigMelting::GetResource(r.product), SResource(r.ore, 1));
        EXPECT_EQ(CConfigMelting::GetProduct(r.product), SProduct({r.product, 1}, r.seconds));
        EXPECT_EQ(CConfigMelting::GetEnergyCost(r.product), 1);
    }
    // Pure coal is both a product and a fuel, so it belongs to both tabs, while planks and pure
    // iron belong to one each. The last row casts 7, which is neither of the tabs used here, and
    // expects a plain false.
    const struct
    {
        T type;
        EMeltingTab tab;
        bool listed;
    } tabs[] = {
        {T::PureCoal, EMeltingTab::Resource, true}, {T::PureCoal, EMeltingTab::Energy, true},
        {T::PlankWood, EMeltingTab::Energy, true},  {T::PlankWood, EMeltingTab::Resource, false},
        {T::PureIron, EMeltingTab::Energy, false},  {T::PureIron, static_cast<EMeltingTab>(7), false}};
    for (const auto& c : tabs)
        EXPECT_EQ(CConfigMelting::CheckMeltingItemTab(c.type, c.tab), c.listed) << ToString(c.type);
}

TEST(CMeltingManager, FuelCoversTheCountAndEachPieceBurnsAtItsStart)
{
    // Three iron with planks burn one plank a piece; with coal one piece of fuel covers all three, and its
    // last two energy are lost with the slot.
    const struct
    {
        T fuel;
        const char* energyText;
        int fuelTaken;
        // The balance is what remains once a piece has taken its cost of 1. A plank gives 1, so
        // every start leaves 1 - 1 = 0 and needs another plank. Coal gives 5, so three starts
        // leave 4, 3 and 2 without a second coal.
        std::vector<int> balanceAfterEachStart;
    } cases[] = {{T::PlankWood, "3/3", 3, {0, 0, 0}}, {T::PureCoal, "5/3", 1, {4, 3, 2}}};
    for (const auto& c : cases)
    {
        FurnaceRig rig;
        rig.inventory->AddItem(T::Iron, 3);
        rig.inventory->AddItem(c.fuel, 4);
        rig.Melt(T::PureIron, 3, c.fuel);
        EXPECT_EQ(rig.energyShown, c.energyText) << ToString(c.fuel);
        EXPECT_EQ(rig.held(T::Iron), 0);
        // The whole fuel is taken at the click, before any frame runs: 4 - 3 = 1 plank or 4 - 1 =
        // 3 coal remain.
        EXPECT_EQ(rig.held(c.fuel), 4 - c.fuelTaken);
        EXPECT_EQ(rig.slot(0).countText(), "3x");
        EXPECT_EQ(rig.furnace->energyText(), "0/0") << "the panel clears after a melt";
        // The checks come before the time step, so each round sees a piece that has just started:
        // at piece 1, one iron has been delivered and the second has already paid its energy. An
        // iron piece takes 5 seconds, so each round ends on the next start.
        for (int piece = 0; piece < 3; ++piece)
        {
            EXPECT_EQ(rig.slot(0).actualUsingEnergy, c.balanceAfterEachStart[static_cast<std::size_t>(piece)])
                << ToString(c.fuel) << " piece " << piece;
            EXPECT_EQ(rig.held(T::PureIron), piece);
            rig.runner.RunSeconds(5);
        }
        EXPECT_EQ(rig.held(T::PureIron), 3) << ToString(c.fuel);
        EXPECT_EQ(rig.held(c.fuel), 4 - c.fuelTaken) << "burnt fuel and a lost balance give nothing back";
        EXPECT_FALSE(rig.slot(0).IsSetTimer());
    }
}

TEST(CMeltingManager, JoiningAndQueueingBurnFuelOnlyWhenASlotReachesTheFront)
{
    FurnaceRig rig;
    rig.inventory->AddItem(T::Gold, 1);
    rig.inventory->AddItem(T::Iron, 3);
    rig.inventory->AddItem(T::PlankWood, 2);
    rig.inventory->AddItem(T::PureCoal, 1);
    // Gold takes the front slot and the first iron waits in slot 1. The second iron order uses
    // another fuel but still joins that slot, which holds both fuels in the order they were added.
    rig.Melt(T::PureGold, 1, T::PlankWood);
    rig.Melt(T::PureIron, 1, T::PlankWood);
    rig.Melt(T::PureIron, 2, T::PureCoal);
    EXPECT_EQ(rig.slot(1).countText(), "3x") << "the same product joins its slot";
    EXPECT_EQ(rig.slot(1).InsertedEnergy, (std::vector<SResource>{{T::PlankWood, 1}, {T::PureCoal, 1}}));
    EXPECT_EQ(rig.slot(1).actualUsingEnergy, 0) << "a waiting slot burns nothing";

    // Ten seconds is the time of the single gold piece; the iron moves up and starts in the same
    // span.
    rig.runner.RunSeconds(10);
    EXPECT_EQ(rig.held(T::PureGold), 1);
    ASSERT_EQ(rig.slot(0).ProductType, T::PureIron) << "the iron moved to the front";
    EXPECT_EQ(rig.slot(0).InsertedEnergy, (std::vector<SResource>{{T::PureCoal, 1}}))
        << "its first piece burnt the plank as it reached the front";
    rig.runner.RunSeconds(5);
    EXPECT_TRUE(rig.slot(0).InsertedEnergy.empty()) << "the second piece burnt the coal";
    // The plank gave 1 and the first piece used it, so the second had to open the coal: 5 - 1 = 4.
    // That leaves enough for the third piece with no fuel queued.
    EXPECT_EQ(rig.slot(0).actualUsingEnergy, 4);
    rig.runner.RunSeconds(10);
    EXPECT_EQ(rig.held(T::PureIron), 3);
    EXPECT_EQ(rig.held(T::PlankWood), 0);
    EXPECT_EQ(rig.held(T::PureCoal), 0);
}

TEST(CMeltingManager, CancelGivesBackTheOreAndTheUnburntFuel)
{
    const struct
    {
        const char* what;
        int slot;
        // Expected refunds. Two gold with planks hold two planks. Waiting behind the iron, none is
        // burnt and both return; at the front, the first piece has burnt one, so one returns. The
        // gold comes back whole in both cases, including the piece in progress.
        int gold, planks;
    } cases[] = {{"waiting slot", 1, 2, 2}, {"running slot after its first piece started", 0, 2, 1}};
    for (const auto& c : cases)
    {
        FurnaceRig rig;
        rig.inventory->AddItem(T::Gold, 2);
        rig.inventory->AddItem(T::Iron, 1);
        rig.inventory->AddItem(T::PlankWood, 3);
        // An iron order placed first pushes the gold back into slot 1; without it the gold runs in
        // slot 0.
        if (c.slot == 1) rig.Melt(T::PureIron, 1, T::PlankWood);
        rig.Melt(T::PureGold, 2, T::PlankWood);
        // Two seconds is shorter than either the 5-second iron or the 10-second gold piece, so
        // nothing completes and the slots do not shift.
        rig.runner.RunSeconds(2);
        // Amounts are read just before the cancel so that the differences measure the refund
        // alone. In the running case one plank was never put in and is still held.
        const int gold = rig.held(T::Gold);
        const int planks = rig.held(T::PlankWood);
        rig.furnace->MeltingItemWaitClick(c.slot);
        EXPECT_EQ(rig.held(T::Gold) - gold, c.gold) << c.what;
        EXPECT_EQ(rig.held(T::PlankWood) - planks, c.planks) << c.what;
        EXPECT_EQ(rig.slot(c.slot).ProductType, T::None) << c.what;
        EXPECT_TRUE(rig.slot(c.slot).InsertedEnergy.empty()) << c.what;
        // At most two slots are used here, so slot 4 is empty.
        rig.furnace->MeltingItemWaitClick(4);
        EXPECT_EQ(rig.held(T::Gold) - gold, c.gold) << "an empty slot refunds nothing";
    }
}

TEST(CMeltingManager, DeathOrLeavingGivesBackWhatEverySlotHoldsAndSavesCountItAsHeld)
{
    FurnaceRig rig;
    rig.inventory->AddItem(T::Gold, 2);
    rig.inventory->AddItem(T::Iron, 1);
    rig.inventory->AddItem(T::PlankWood, 3);
    rig.Melt(T::PureGold, 2, T::PlankWood);
    rig.Melt(T::PureIron, 1, T::PlankWood);
    rig.runner.RunSeconds(2);
    // The front piece burnt one plank: two planks, two gold and the iron are still queued.
    const std::vector<SResource> held = rig.furnace->QueuedResources();
    // The list runs slot by slot, ore before unburnt fuel, and planks from different slots stay
    // separate entries. The gold still counts 2 because the piece in progress has not been
    // delivered.
    EXPECT_EQ(held,
              (std::vector<SResource>{{T::Gold, 2}, {T::PlankWood, 1}, {T::Iron, 1}, {T::PlankWood, 1}}));
    rig.furnace->ResetMeltingItems();
    EXPECT_EQ(rig.held(T::Gold), 2);
    EXPECT_EQ(rig.held(T::Iron), 1);
    // Of three planks one was burnt by the front piece, so two return.
    EXPECT_EQ(rig.held(T::PlankWood), 2);
    for (int i = 0; i < CMeltingManager::NUM_WAITLIST; ++i)
        EXPECT_FALSE(rig.slot(i).IsSetTimer()) << i;
    EXPECT_TRUE(rig.furnace->QueuedResources().empty());
    // Twenty seconds would have been enough for both gold pieces at 10 seconds each, had the queue
    // survived.
    rig.runner.RunSeconds(20);
    EXPECT_EQ(rig.held(T::PureGold), 0) << "nothing arrives from an emptied queue";
}

TEST(CMeltingManager, TabsKeepTheProductAndTheFuelRowShowsItsEnergy)
{
    FurnaceRig rig;
    rig.inventory->AddItem(T::Coal, 1);
    // One row object serves both tabs, so this reference stays valid across the clicks and only
    // its labels and visibility change. No tab has been clicked yet, and the labels are those of
    // the resource tab.
    const auto coal = rig.row(T::PureCoal);
    ASSERT_TRUE(coal);
    // The table's 5 seconds are expected as 05:00, with the seconds before the colon.
    EXPECT_EQ(coal->timeLabel(), "05:00");
    EXPECT_EQ(coal->energyLabel(), "1");
    rig.furnace->OnSelectItem(coal);
    rig.Tab(EMeltingTab::Energy);
    // On the fuel tab the label shows the energy one coal gives, 5; on the resource tab it shows
    // the cost of melting one piece, 1.
    EXPECT_EQ(coal->energyLabel(), "5");
    EXPECT_TRUE(coal->gameObject()->activeSelf()) << "the coal is a fuel too";
    EXPECT_FALSE(rig.row(T::PureIron)->gameObject()->activeSelf());
    ASSERT_TRUE(rig.furnace->selectedItem);
    EXPECT_EQ(rig.furnace->selectedItem->Type, T::PureCoal);
    rig.Tab(EMeltingTab::Resource);
    EXPECT_EQ(coal->energyLabel(), "1");
    EXPECT_FALSE(rig.row(T::PlankWood)->gameObject()->activeSelf());
}

TEST(CMeltingManager, TheMeltButtonWaitsForProductOreAndFuel)
{
    FurnaceRig rig;
    rig.inventory->AddItem(T::PlankWood, 1);
    rig.Tab(EMeltingTab::Energy);
    rig.furnace->OnSelectItem(rig.row(T::PlankWood));
    EXPECT_EQ(rig.furnace->energyObject->shownType(), T::PlankWood);
    // The ore depends on the product, so with only a fuel chosen the ore slot stays empty.
    EXPECT_EQ(rig.furnace->sourceObject->shownType(), T::None);
    EXPECT_FALSE(rig.furnace->meltingButton->interactable()) << "no product yet";

    rig.Tab(EMeltingTab::Resource);
    rig.furnace->OnSelectItem(rig.row(T::PureIron));
    EXPECT_FALSE(rig.furnace->meltingButton->interactable()) << "no iron ore";

    rig.inventory->AddItem(T::Iron, 1);
    // The ore arrives behind the page's back, so the menu is reloaded before the next taps.
    rig.furnace->needToReloadGUI = true;
    rig.furnace->ReloadMeltingMenu();
    // A tap on gold comes between the two taps on iron. The final 1/1 shows that the count is one
    // piece, not two.
    rig.furnace->OnSelectItem(rig.row(T::PureGold));
    rig.furnace->OnSelectItem(rig.row(T::PureIron));
    EXPECT_TRUE(rig.furnace->meltingButton->interactable());
    EXPECT_EQ(rig.furnace->energyText(), "1/1");
}

TEST(CMeltingManager, AwayFromAFurnaceTheTooltipSaysSoWhateverIsQueued)
{
    for (bool near : {false, true})
    {
        FurnaceRig rig(near);
        Tooltips tips;
        rig.furnace->tooltips = tips.controller;
        // Two messages are queued first, so the furnace's own has to wait its turn behind them
        // rather than replace them or be dropped.
        tips.controller->AddTooltip("a", 0.5f);
        tips.controller->AddTooltip("b", 0.5f);
        ASSERT_GT(tips.controller->QueueSize(), 1);
        // The inventory is empty in both rounds. Near the furnace the refusal is the missing ore;
        // away from it the distance message wins, although the ore is missing too.
        rig.furnace->OnSelectItem(rig.row(T::PureIron));
        EXPECT_FALSE(rig.row(T::PureIron)->IsActive);
        tips.Run(rig.runner, 10);
        EXPECT_EQ(tips.shown,
                  (std::vector<std::string>{
                      "a", "b", near ? CMeltingManager::C_NO_RESOURCES : CMeltingManager::C_NEAR_FURNACE}));
    }
}

TEST(CMeltingManager, AQueueOfSixOtherProductsTakesNothingAndSaysSo)
{
    // Five products cannot fill six slots; a queue restored with other products in every slot can.
    FurnaceRig rig;
    // Even slots get diamond and odd slots ruby, so iron finds neither a free slot nor one to
    // join. At 100 seconds a piece, none finishes during the test.
    for (int i = 0; i < CMeltingManager::NUM_WAITLIST; ++i)
        rig.slot(i).SetParams(T::None, 0, SProduct{{i % 2 ? T::PureRuby : T::PureDiamond, 1}, 100}, 1);
    Tooltips tips;
    rig.furnace->tooltips = tips.controller;
    rig.inventory->AddItem(T::Iron, 1);
    rig.inventory->AddItem(T::PlankWood, 1);
    rig.Melt(T::PureIron, 1, T::PlankWood);
    tips.Run(rig.runner, 1);
    // Exactly one message is expected, so choosing the fuel and the product must not raise any of
    // its own.
    EXPECT_EQ(tips.shown, std::vector<std::string>{CMeltingManager::C_QUEUE_FULL});
    EXPECT_EQ(rig.held(T::Iron), 1);
    EXPECT_EQ(rig.held(T::PlankWood), 1);
    ASSERT_TRUE(rig.furnace->selectedItem) << "the selection and the panel stay";
    EXPECT_EQ(rig.furnace->productObject->shownType(), T::PureIron);
    EXPECT_EQ(rig.furnace->energyText(), "1/1");
}

TEST(CMeltingManager, PauseFreezesTheFrontPieceAndResumeBurnsNothingMore)
{
    FurnaceRig rig;
    rig.inventory->AddItem(T::Gold, 1);
    rig.inventory->AddItem(T::PlankWood, 1);
    rig.Melt(T::PureGold, 1, T::PlankWood);
    // Six of the gold piece's ten seconds pass before the pause, leaving four; the 20 paused
    // seconds must not count.
    rig.runner.RunSeconds(6);
    rig.furnace->PauseMelting();
    rig.runner.RunSeconds(20);
    EXPECT_EQ(rig.held(T::PureGold), 0);
    rig.furnace->ResumeMelting();
    // The plank's single energy was spent at the start, so a balance of 0 shows that resuming adds
    // no fuel and charges nothing more.
    EXPECT_EQ(rig.slot(0).actualUsingEnergy, 0);
    // 6 + 3.75 = 9.75 seconds is one quarter-second frame short of the piece; the half second
    // after it passes 10.
    rig.runner.RunSeconds(3.75f);
    EXPECT_EQ(rig.held(T::PureGold), 0);
    rig.runner.RunSeconds(0.5f);
    EXPECT_EQ(rig.held(T::PureGold), 1);
}
