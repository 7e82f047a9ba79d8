/*
 * Drives the armour page by tapping its cells and slots, and checks that page, inventory and
 * armour total stay in step. A test fills the inventory, then lets the page build its cells from
 * it. A tap puts a listed piece on or takes a worn one off, and the page writes the worn state
 * back into the inventory and reports through the pulse callback. When a test changes the
 * inventory directly, it tells the page afterwards with the page's own AddItem or RemoveItem.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/ui/RectTransform.h"
#include "framework/translation/CTranslation.h"
#include "player/CInventoryManager.h"
#include "player/armor/CArmorManager.h"

using T = EBlockType;

namespace
{
// The armour page with its four equipment slots over an inventory, laid out in rows of four.
class ArmorPage : public ::testing::Test
{
protected:
    // Declared first so that it exists before SetUp creates objects and is destroyed after the
    // references below.
    engine::TestRunner runner{0.25f};
    engine::Ref<CInventoryManager> inventory;
    engine::Ref<CArmorManager> page;
    std::vector<bool> pulses;

    void SetUp() override
    {
        inventory = engine::GameObject::Create("Inventory")->AddComponent<CInventoryManager>();
        auto object = engine::GameObject::Create("ArmorPage");
        page = object->AddComponent<CArmorManager>();
        page->blockManager = inventory;
        page->itemsTableTransform =
            engine::GameObject::Create("Table", object->transform())->AddComponent<engine::RectTransform>();
        // The slot index stands for a body part: the tests expect helmets at 0, a vest at 1 and
        // boots at 3. Slots and list cells share one component type, and the slots are set up with
        // IsEquiped.
        for (std::size_t i = 0; i < page->playerArmor.size(); ++i)
        {
            auto slot = engine::GameObject::Create("Slot" + std::to_string(i), object->transform())
                            ->AddComponent<CArmorItemComponent>();
            slot->IsEquiped = true;
            slot->armorManager = page;
            page->playerArmor[i] = slot;
        }
        page->columns = 4;
        page->wasWindowSet = true;
        // Keeps the pulses in order, so a test can check the last value as well as how many there
        // were.
        page->pulseArmor = [this](bool pPulse) { pulses.push_back(pPulse); };
    }
    // The inventory must be filled before page->Init, which lists what it finds there. Both flags
    // are false, so nothing starts out worn.
    void Own(std::vector<std::pair<T, int>> pItems)
    {
        CInventoryManager::Table table;
        for (const auto& [type, amount] : pItems)
            table.emplace_back(type, SInventoryItem{false, false, amount});
        inventory->Init(table, nullptr);
        page->Init();
    }
    // A list cell wins over a slot, so the same call puts a listed piece on and takes a worn one
    // off. A type found in neither place fails, and the ASSERT then leaves just this helper, not
    // the calling test.
    void Tap(T pType)
    {
        engine::Ref<CArmorItemComponent> cell = page->OwnedCell(pType);
        for (const auto& slot : page->playerArmor)
            if (!cell && slot->Type == pType) cell = slot;
        ASSERT_TRUE(cell) << ToString(pType);
        cell->Select();
    }
    std::vector<T> Owned() const
    {
        std::vector<T> types;
        for (const auto& cell : page->armorItems)
            types.push_back(cell->Type);
        return types;
    }
    static std::string Label(int pTotal)
    {
        return TolvarEngine::CTranslation::Instance()->GetText("CrossMenu.Armor.Armor") +
               std::to_string(pTotal) + " %";
    }
};
} // namespace

TEST_F(ArmorPage, WornPiecesSumIntoTheTotal)
{
    Own({{T::DiaHelmet, 1}, {T::DiaVest, 1}, {T::DiaPants, 1}, {T::DiaBoots, 1}});
    for (T piece : {T::DiaHelmet, T::DiaVest, T::DiaPants, T::DiaBoots})
        Tap(piece);
    EXPECT_EQ(page->Total(), 80);
    EXPECT_EQ(page->armorLabel(), Label(80));
    EXPECT_TRUE(Owned().empty());
    for (T piece : {T::DiaHelmet, T::DiaVest, T::DiaPants, T::DiaBoots})
        EXPECT_TRUE(inventory->GetItem(piece).isEquipped) << ToString(piece);
    EXPECT_EQ(pulses.back(), true) << "a change on the page pulses the HUD icon";
}

TEST_F(ArmorPage, ASecondPieceOfAPartSwapsAndTheWornOneComesBackAsACell)
{
    Own({{T::Hat, 1}, {T::IronHelmet, 1}});
    Tap(T::Hat);
    EXPECT_EQ(page->Total(), 5);
    EXPECT_EQ(Owned(), std::vector<T>{T::IronHelmet});
    const engine::Ref<CArmorItemComponent> tapped = page->OwnedCell(T::IronHelmet);
    Tap(T::IronHelmet);
    EXPECT_EQ(page->Total(), 10);
    EXPECT_EQ(page->playerArmor[0]->Type, T::IronHelmet);
    EXPECT_EQ(Owned(), std::vector<T>{T::Hat});
    EXPECT_EQ(page->OwnedCell(T::Hat), tapped) << "the tapped cell now shows the hat";
    EXPECT_TRUE(inventory->GetItem(T::IronHelmet).isEquipped);
    EXPECT_FALSE(inventory->GetItem(T::Hat).isEquipped);

    // The helmet has no list cell now, so Tap falls through to slot 0 and takes it off, which
    // drops the total from 10 to 0.
    Tap(T::IronHelmet);
    EXPECT_EQ(page->Total(), 0);
    EXPECT_EQ(page->playerArmor[0]->Type, T::None);
    EXPECT_EQ(Owned(), (std::vector<T>{T::Hat, T::IronHelmet})) << "taking it off makes its cell";
    EXPECT_FALSE(inventory->GetItem(T::IronHelmet).isEquipped);
}

TEST_F(ArmorPage, MorePiecesOfAWornTypeOnlyChangeItsCount)
{
    Own({{T::IronHelmet, 1}});
    Tap(T::IronHelmet);
    inventory->AddItem(T::IronHelmet, 1, false);
    page->AddItem(T::IronHelmet);
    EXPECT_EQ(page->playerArmor[0]->amountText(), "2");
    EXPECT_TRUE(Owned().empty());
    EXPECT_EQ(page->Total(), 10);
}

TEST_F(ArmorPage, OnlyArmourPiecesAreListedAndALostWornPieceStopsCounting)
{
    Own({{T::Stones, 4}, {T::GoldVest, 1}, {T::Torch, 2}, {T::Boots, 3}});
    EXPECT_EQ(Owned(), (std::vector<T>{T::GoldVest, T::Boots}));
    Tap(T::GoldVest);
    Tap(T::Boots);
    // The vest gives 15 and the boots 5. Owning three pairs of boots does not multiply their
    // share.
    EXPECT_EQ(page->Total(), 20);
    // Lost at a respawn: the entry goes, and so does its armour.
    inventory->RemoveItem(T::GoldVest);
    page->RemoveItem(T::GoldVest);
    EXPECT_EQ(page->playerArmor[1]->Type, T::None);
    EXPECT_EQ(page->Total(), 5);
    EXPECT_EQ(page->armorLabel(), Label(5));
}

TEST_F(ArmorPage, ALoadedWorldPutsWornPiecesIntoTheirSlots)
{
    inventory->Init({{T::GoldHelmet, SInventoryItem{false, true, 1}},
                     {T::Helmet, SInventoryItem{false, false, 2}},
                     {T::DiaBoots, SInventoryItem{false, true, 1}}},
                    nullptr);
    page->Init();
    page->RecalculateArmor(false);
    EXPECT_EQ(page->playerArmor[0]->Type, T::GoldHelmet);
    EXPECT_EQ(page->playerArmor[3]->Type, T::DiaBoots);
    EXPECT_EQ(Owned(), std::vector<T>{T::Helmet});
    EXPECT_EQ(page->Total(), 35);
    // Exactly one pulse, carrying the argument of RecalculateArmor: filling the slots in Init does
    // not pulse.
    EXPECT_EQ(pulses, std::vector<bool>{false});
}
