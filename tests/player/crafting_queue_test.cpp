/*
 * Runs the crafting queue on a simulated clock and checks what is paid, refunded and produced, and
 * when. Selecting a row and pressing the craft button, or calling StartCreating directly, takes
 * the resources at once and puts the recipe into a waiting slot. The front slot alone counts down
 * and delivers one product per period; once it is used up or cancelled, the next slot moves to the
 * front. Frames last a quarter of a second, so the tests look one frame before a deadline and
 * again right on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/CTooltipController.h"
#include "player/CCraftingManager.h"
#include "player/CInventoryManager.h"

using C = ECraftingCombo;
using T = EBlockType;

namespace
{
// A crafting page with six queue slots and five panel slots on a clock of quarter-second frames.
struct CraftingRig
{
    engine::TestRunner runner{0.25f};
    engine::Ref<CInventoryManager> inventory;
    engine::Ref<CCraftingManager> crafting;

    CraftingRig()
    {
        auto page = engine::GameObject::Create("CraftingPage");
        inventory = page->AddComponent<CInventoryManager>();
        crafting = page->AddComponent<CCraftingManager>();
        crafting->blockManager = inventory;
        // Both stations count as near, so no recipe in these tests is held back for want of one.
        crafting->IsNearCraftingTable = true;
        crafting->IsNearFurnace = true;
        for (int i = 0; i < CCraftingManager::NUM_WAITLIST; ++i)
            crafting->productList.push_back(
                engine::GameObject::Create("Slot" + std::to_string(i), page->transform())
                    ->AddComponent<CCraftingItemWaiting>());
        // Runs to and including NUM_RESOURCES, which gives one cell more than there are resources:
        // the product is shown in the same list, at PRODUCT_POS.
        for (int i = 0; i <= CCraftingManager::NUM_RESOURCES; ++i)
            crafting->resourceList.push_back(
                engine::GameObject::Create("Cell", page->transform())->AddComponent<CItemSource>());
        // Comes last, when the inventory link and both slot lists are in place.
        crafting->Init();
    }
    CCraftingItemWaiting& slot(int i) { return *crafting->productList[static_cast<std::size_t>(i)]; }
    int held(T pType) const { return inventory->GetAmount(pType); }
    // Finds the row of a recipe by its combo. The reference is empty if the list has no such row.
    engine::Ref<CCraftingItemComponent> row(C pCombo) const
    {
        for (const auto& item : crafting->craftingItemList)
            if (item->CraftCombo == pCombo) return item;
        return {};
    }
    /// Selects the recipe's row on its own tab and taps it until the count is pCount.
    void Select(C pCombo, int pCount)
    {
        crafting->CraftingMenuClick(static_cast<int>(CConfigCrafting::GetComboCategoryTab(pCombo)));
        // The flag makes ReloadCraftMenu rebuild the rows even when the tab is already the current
        // one, so that they reflect what the inventory holds now. The first tap selects the row
        // with a count of 1 and further taps raise it, but not beyond what the inventory can pay
        // for.
        crafting->needToReloadGUI = true;
        crafting->ReloadCraftMenu();
        for (int i = 0; i < pCount; ++i)
            crafting->OnSelectItem(row(pCombo));
    }
    /// Queues one craft of the recipe, as the craft button does with a count of 1.
    void Queue(C pCombo)
    {
        // The multipliers are normally left by a selection. They are set by hand here because this
        // path goes around the rows, and StartCreating would otherwise work with the counts of an
        // earlier one.
        crafting->craftingBlocksMultiplier = {1, 1, 1, 1};
        crafting->craftingProductMultiplier = 1;
        ASSERT_TRUE(crafting->StartCreating(pCombo));
    }
};
} // namespace

TEST(CItemWaiting, TimeLabelsWriteWholeSecondsAndHundredths)
{
    // Seconds are padded to two digits but not turned into minutes, so 120 gives 120:00. The part
    // after the colon is hundredths: 2.5 gives 50, not 30.
    const struct
    {
        float seconds;
        const char* label;
    } cases[] = {{5, "05:00"}, {2.5f, "02:50"},  {120, "120:00"},
                 {0, "00:00"}, {9.75f, "09:75"}, {0.05f, "00:05"}};
    for (const auto& c : cases)
        EXPECT_EQ(CItemWaiting::TimeLabel(c.seconds), c.label) << c.seconds;
}

TEST(CItemWaiting, CountLivesInItsTextAndParsesBack)
{
    // Objects can be created once this exists. No frame is run in this test, so the labels change
    // within the calls themselves.
    engine::TestRunner runner{0.25f};
    auto slot = engine::GameObject::Create("Slot")->AddComponent<CItemWaiting>();
    EXPECT_EQ(slot->timeLabel(), "00:00");
    // An empty count text reads as -1, which keeps an unused slot apart from one with a count.
    EXPECT_EQ(slot->GetMultiplier(), -1);
    EXPECT_FALSE(slot->IsSetTimer());

    slot->SetParams(SProduct{{T::StoneShovel, 1}, 10}, 3);
    EXPECT_EQ(slot->timeLabel(), "10:00");
    EXPECT_EQ(slot->countText(), "3x");
    slot->SetParams(SProduct{{T::StoneShovel, 1}, 10}, 5);
    EXPECT_EQ(slot->countText(), "3x") << "a count already shown is kept";
    slot->AddMultiplier(4);
    EXPECT_EQ(slot->countText(), "7x");
    slot->SubMultiplier(6);
    EXPECT_EQ(slot->GetMultiplier(), 1);
    // Going from 1 to 0 resets the whole slot: the timer is off, the count text is empty and the
    // time is back at 00:00.
    slot->SubMultiplier(1);
    EXPECT_FALSE(slot->IsSetTimer());
    EXPECT_EQ(slot->countText(), "");
    EXPECT_EQ(slot->timeLabel(), "00:00");
}

TEST(CCraftingManager, ThreeShovelsArriveOneEveryTenSeconds)
{
    CraftingRig rig;
    rig.inventory->AddItem(T::Stones, 3);
    // A shovel costs 1 stone and 4 planks. Three of them use up the 3 stones and 12 of the 13
    // planks, so the fourth tap cannot raise the count.
    rig.inventory->AddItem(T::PlankWood, 13);
    rig.Select(C::StoneShovel01, 4);
    EXPECT_EQ(rig.crafting->craftingProductMultiplier, 3) << "the inventory pays for three, not four";
    EXPECT_EQ(rig.crafting->resourceList[1]->shownAmount(), 12);
    // The price for all three is taken here and not as each shovel is finished, and the selection
    // is cleared.
    rig.crafting->CraftingButtonClick();
    EXPECT_EQ(rig.held(T::Stones), 0);
    EXPECT_EQ(rig.held(T::PlankWood), 1);
    EXPECT_EQ(rig.slot(0).countText(), "3x");
    EXPECT_EQ(rig.slot(0).timeLabel(), "10:00");
    EXPECT_FALSE(rig.crafting->selectedItem);

    const struct
    {
        float until;
        int shovels;
        const char* count;
    } timeline[] = {{9.75f, 0, "3x"}, {10, 1, "2x"},     {19.75f, 1, "2x"},
                    {20, 2, "1x"},    {29.75f, 2, "1x"}, {30, 3, ""}};
    float now = 0;
    for (const auto& step : timeline)
    {
        // The table holds absolute times while the runner takes a duration, hence the difference.
        // Quarters are exact in binary floating point, so the sums do not drift away from the
        // frame limits.
        rig.runner.RunSeconds(step.until - now);
        now = step.until;
        EXPECT_EQ(rig.held(T::StoneShovel), step.shovels) << "at " << now << " s";
        EXPECT_EQ(rig.slot(0).countText(), step.count) << "at " << now << " s";
    }
    EXPECT_FALSE(rig.slot(0).IsSetTimer());
}

TEST(CCraftingManager, SlotsJoinOnlyTheSameRecipe)
{
    CraftingRig rig;
    rig.inventory->AddItem(T::BigOak, 1);
    rig.inventory->AddItem(T::Birch, 2);
    // Both recipes make planks, the first from big oak and the second from birch. Joining by
    // product instead of by recipe would lose track of which wood to give back.
    rig.Queue(C::PlankWood02);
    rig.Queue(C::PlankWood01);
    rig.Queue(C::PlankWood01);
    EXPECT_EQ(rig.slot(0).CraftCombo, C::PlankWood02);
    EXPECT_EQ(rig.slot(1).CraftCombo, C::PlankWood01) << "the birch does not join the big oak's slot";
    EXPECT_EQ(rig.slot(1).countText(), "2x");
    EXPECT_FALSE(rig.slot(2).IsSetTimer());

    rig.crafting->CraftingItemWaitClick(0);
    EXPECT_EQ(rig.held(T::BigOak), 1);
    EXPECT_EQ(rig.held(T::Birch), 0);
    // Slot 0 again: after the first cancel the birch slot has moved up from 1 to 0 with its count
    // of 2.
    rig.crafting->CraftingItemWaitClick(0);
    EXPECT_EQ(rig.held(T::Birch), 2) << "the moved slot refunds its own wood";
    EXPECT_EQ(rig.held(T::PlankWood), 0);
}

TEST(CCraftingManager, FullQueueTakesNothingAndKeepsTheSelection)
{
    CraftingRig rig;
    const C six[] = {C::PlankWood01, C::PlankWood02, C::Torch, C::Bookshelf, C::CraftingTable, C::Table};
    rig.inventory->AddItem(T::Birch, 1);
    rig.inventory->AddItem(T::BigOak, 1);
    rig.inventory->AddItem(T::PureCoal, 1);
    // The queued recipes that use planks take 1 + 5 + 5 + 10 = 21 of them. The last 4, with the
    // one stone, pay for the shovel, so a full queue is the one reason left to refuse it.
    rig.inventory->AddItem(T::PlankWood, 1 + 5 + 5 + 10 + 4);
    rig.inventory->AddItem(T::Stones, 1);
    for (C combo : six)
        rig.Queue(combo);
    EXPECT_EQ(rig.held(T::PlankWood), 4);

    // Added after the queue is filled, so the text checked below comes from the refused craft.
    auto tip = engine::GameObject::Create("Tooltip");
    rig.crafting->tooltips = tip->AddComponent<TolvarEngine::CTooltipController>();
    rig.crafting->tooltips->tooltipText = tip->AddComponent<engine::Text>();
    rig.crafting->tooltips->tooltipBg =
        engine::GameObject::Create("Bg", tip->transform())->AddComponent<engine::Image>();
    rig.Select(C::StoneShovel01, 1);
    rig.crafting->CraftingButtonClick();
    // One frame lets the tooltip show its text. A quarter of a second is too short for the first
    // plank recipe, which takes three, so the plank count is not disturbed.
    rig.runner.Step();
    EXPECT_EQ(rig.crafting->tooltips->tooltipText->text(), CCraftingManager::C_QUEUE_FULL);
    EXPECT_EQ(rig.held(T::PlankWood), 4);
    EXPECT_EQ(rig.held(T::Stones), 1);
    ASSERT_TRUE(rig.crafting->selectedItem);
    EXPECT_EQ(rig.crafting->selectedItem->CraftCombo, C::StoneShovel01);
    EXPECT_EQ(rig.crafting->resourceList[CCraftingManager::PRODUCT_POS]->shownType(), T::StoneShovel);
    for (int i = 0; i < CCraftingManager::NUM_WAITLIST; ++i)
        EXPECT_EQ(rig.slot(i).CraftCombo, six[i]);
}

TEST(CCraftingManager, CancellingTheFrontRefundsAllAndStartsTheNextInFull)
{
    CraftingRig rig;
    rig.inventory->AddItem(T::Stones, 3);
    rig.inventory->AddItem(T::PlankWood, 13);
    rig.inventory->AddItem(T::PureCoal, 1);
    rig.Select(C::StoneShovel01, 3);
    rig.crafting->CraftingButtonClick();
    rig.Queue(C::Torch);
    // Four of the first shovel's ten seconds pass, so the cancel hits a production that is under
    // way and has delivered nothing.
    rig.runner.RunSeconds(4);

    rig.crafting->CraftingItemWaitClick(0);
    EXPECT_EQ(rig.held(T::Stones), 3);
    // The 12 planks of the shovels come back, but the thirteenth stays with the torch, which is
    // still queued.
    EXPECT_EQ(rig.held(T::PlankWood), 12);
    EXPECT_EQ(rig.slot(0).CraftCombo, C::Torch);
    EXPECT_FALSE(rig.slot(1).IsSetTimer());
    rig.runner.RunSeconds(4.75f);
    EXPECT_EQ(rig.held(T::Torch), 0) << "the torch runs its full five seconds from the cancel";
    rig.runner.RunSeconds(0.25f);
    EXPECT_EQ(rig.held(T::Torch), 1);
    EXPECT_EQ(rig.held(T::StoneShovel), 0);

    rig.crafting->CraftingItemWaitClick(3);
    EXPECT_EQ(rig.held(T::PlankWood), 12) << "an empty slot refunds nothing";
}

TEST(CCraftingManager, DeathOrLeavingRefundsTheWholeQueue)
{
    CraftingRig rig;
    rig.inventory->AddItem(T::Birch, 1);
    rig.inventory->AddItem(T::BigOak, 1);
    rig.inventory->AddItem(T::PlankWood, 5);
    rig.Queue(C::PlankWood01);
    rig.Queue(C::PlankWood02);
    rig.Queue(C::Bookshelf);

    CSerializedPlayer record;
    // Saving happens while the queue holds the resources. They are handed over separately, since
    // the inventory itself no longer counts them.
    rig.inventory->Save(record, rig.crafting->QueuedResources());
    CInventoryManager& saved = *engine::GameObject::Create("Saved")->AddComponent<CInventoryManager>();
    saved.Load(record);
    EXPECT_EQ(saved.GetAmount(T::Birch), 1) << "a save counts the queued resources as held";
    EXPECT_EQ(saved.GetAmount(T::BigOak), 1);
    EXPECT_EQ(saved.GetAmount(T::PlankWood), 5);

    rig.runner.RunSeconds(1);
    rig.crafting->ResetCraftingItems();
    EXPECT_EQ(rig.held(T::Birch), 1);
    EXPECT_EQ(rig.held(T::BigOak), 1);
    EXPECT_EQ(rig.held(T::PlankWood), 5);
    for (int i = 0; i < CCraftingManager::NUM_WAITLIST; ++i)
        EXPECT_FALSE(rig.slot(i).IsSetTimer());
    // Longer than the three seconds the front recipe takes. A production left running would have
    // raised the planks above 5.
    rig.runner.RunSeconds(5);
    EXPECT_EQ(rig.held(T::PlankWood), 5) << "no production ends after the refund";
}

TEST(CCraftingManager, PauseFreezesTheFrontProduction)
{
    CraftingRig rig;
    rig.inventory->AddItem(T::Stones, 1);
    rig.inventory->AddItem(T::PlankWood, 4);
    rig.Queue(C::StoneShovel01);
    rig.runner.RunSeconds(6);
    rig.crafting->PauseCrafting();
    // Twenty seconds is far more than the four that are left, so a clock that ignored the pause
    // would have delivered the shovel.
    rig.runner.RunSeconds(20);
    EXPECT_EQ(rig.held(T::StoneShovel), 0);
    EXPECT_EQ(rig.slot(0).timeLabel(), "04:00") << "the label stops with the production";
    rig.crafting->ResumeCrafting();
    rig.runner.RunSeconds(3.75f);
    EXPECT_EQ(rig.held(T::StoneShovel), 0);
    rig.runner.RunSeconds(0.25f);
    EXPECT_EQ(rig.held(T::StoneShovel), 1) << "it ends four seconds after the resume";
}
