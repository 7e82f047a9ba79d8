/*
 * Keeps the item type of each slot in barItems, draws the slots from it and passes the selected
 * type to the player manager as the item in hand. LoadGuiItem is more than drawing: in survival it
 * also empties a slot whose type has run out. Moving an item between bar and grid takes two steps
 * that must stay together, the slot in barItems and the item state in the inventory manager, as
 * Init, SelectItem and EquipItem do.
 */
#include "player/CBottomBarManager.h"

#include <algorithm>
#include <string>

#include "blocks/CConfigBlocks.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/CCraftingManager.h"
#include "player/CCrossMenuManager.h"
#include "player/CHandPicker.h"
#include "player/CInventoryManager.h"
#include "player/CMeltingManager.h"
#include "player/CPlayerManager.h"
#include "player/menus/CNonPauseMenuManagerVN.h"

void CBottomBarManager::Awake()
{
    CSceneComponent::Awake();
    // Wipes the slots, so Init has to come after Awake.
    barItems.fill(EBlockType::None);
}

EBlockType CBottomBarManager::ItemInSlot(int pSlot) const
{
    return pSlot >= 0 && pSlot < C_BOTTOMBAR_ITEMS ? barItems[static_cast<std::size_t>(pSlot)] : EBlockType::None;
}

int CBottomBarManager::SlotOf(EBlockType pType) const
{
    // Without this check a search for None would find the first empty slot and report it as a
    // match.
    if (pType == EBlockType::None) return -1;
    const auto found = std::find(barItems.begin(), barItems.end(), pType);
    return found == barItems.end() ? -1 : static_cast<int>(found - barItems.begin());
}

void CBottomBarManager::PutInHand(EBlockType pType)
{
    if (playerManager) playerManager->SelectItem(pType);
}

void CBottomBarManager::Init(const std::vector<EBlockType>& pBackpackItems, int pSelectedItem)
{
    if (pBackpackItems.size() > barItems.size())
        engine::log::Warning("CBottomBarManager: " + std::to_string(pBackpackItems.size()) +
                             " hotbar items, the first " + std::to_string(C_BOTTOMBAR_ITEMS) + " are kept");
    // The list index is the slot index, so a refused entry leaves its slot alone and later items
    // do not move up.
    for (std::size_t i = 0; i < pBackpackItems.size() && i < barItems.size(); ++i)
    {
        const EBlockType type = pBackpackItems[i];
        if (type == EBlockType::None) continue;
        if (!inventoryManager || !inventoryManager->IsInInventory(type))
        {
            engine::log::Error(ToString(type) +
                               " je v spodnom panelu (BackpackItems), ale nie je v inventari (inventoryItems)");
            continue;
        }
        // A damaged record may name a type twice; one slot holds it.
        if (const int other = SlotOf(type); other >= 0 && other != static_cast<int>(i))
        {
            engine::log::Warning("CBottomBarManager: " + ToString(type) + " stands in slot " +
                                 std::to_string(other) + " already; slot " + std::to_string(i) + " is left as it was");
            continue;
        }
        // For a list of A, A, B, slot 0 takes A, the second A is skipped because SlotOf gives 0,
        // and B still lands in slot 2. A type already standing in slot i passes the check and is
        // written again, which lets Init be repeated with the same list.
        barItems[i] = type;
        inventoryManager->SetItemState(type, true);
    }
    ReloadGUI();
    SelectItem(pSelectedItem);
}

void CBottomBarManager::SelectItem(int pIndex)
{
    if (nonPauseMenuManager && nonPauseMenuManager->IsInChestMenu()) return;
    const int previous = SelectedIndex;
    // An index of 9 becomes 6 and -1 becomes 0. SelectedItemType reads barItems without a range
    // check and depends on this.
    SelectedIndex = std::clamp(pIndex, 0, static_cast<int>(barItemImages.size()) - 1);
    const EBlockType type = SelectedItemType();
    // On the inventory page a tap on a filled slot sends its item back to the grid.
    if (type != EBlockType::None && crossMenuManager && crossMenuManager->IsInventoryOpen())
    {
        if (inventoryManager)
        {
            inventoryManager->SetItemState(type, false);
            inventoryManager->AddCell(type, false);
            inventoryManager->ReloadGUI(false);
        }
        // Emptied before the hand is set, so SelectedItemType below yields None and the returned
        // item leaves the hand as well.
        barItems[static_cast<std::size_t>(SelectedIndex)] = EBlockType::None;
    }
    PutInHand(SelectedItemType());
    // SelectedIndex has already moved, so this redraw gives the previous slot its unselected
    // frame.
    LoadGuiItem(previous);
    LoadGuiItem(SelectedIndex);
}

void CBottomBarManager::LoadGuiItem(int pItemIndex)
{
    if (pItemIndex < 0 || pItemIndex >= C_BOTTOMBAR_ITEMS) return;
    const std::size_t i = static_cast<std::size_t>(pItemIndex);
    // A reference, because clearing the type below has to change the slot itself and not a copy.
    EBlockType& type = barItems[i];
    std::string counter;
    if (type != EBlockType::None && CInventoryManager::CurrentMode() == EGameMode::SurvivalMode)
    {
        // Only survival looks at amounts; in other modes a slot keeps its type and shows no
        // counter. A missing inventory manager counts as amount 0 and empties the slot.
        const int amount = inventoryManager ? inventoryManager->GetItemAmount(type) : 0;
        if (amount != 0)
            counter = std::to_string(amount);
        else
            type = EBlockType::None;
    }
    if (const engine::Ref<engine::Image>& image = barItemImages[i])
    {
        image->sprite = type == EBlockType::None ? nullptr : CConfigBlocks::GetBlockSprite(type);
        // An image without a sprite is made fully transparent, so an empty slot shows only its
        // frame.
        image->SetAlpha(type == EBlockType::None ? 0.0f : 1.0f);
    }
    if (const engine::Ref<engine::Text>& text = barItemCounters[i]) text->SetText(counter);
    if (const engine::Ref<engine::Image>& frame = barItemFrames[i])
        frame->sprite = pItemIndex == SelectedIndex ? selectedBarItemImage : defaultBarItemImage;
}

void CBottomBarManager::LoadGuiItem(EBlockType pItemType)
{
    // A type that stands in no slot gives -1, which the index overload ignores.
    LoadGuiItem(SlotOf(pItemType));
}

void CBottomBarManager::ReloadGUI()
{
    for (int i = 0; i < C_BOTTOMBAR_ITEMS; ++i) LoadGuiItem(i);
}

void CBottomBarManager::ReloadSelectedGuiItem()
{
    // Drawn first, since drawing may empty the slot in survival; the hand then gets None and not a
    // used-up type.
    LoadGuiItem(SelectedIndex);
    PutInHand(SelectedItemType());
}

void CBottomBarManager::SetItemOnSelectedPlace(EBlockType pType)
{
    // SlotOf gives -1 for None as well, so passing None gets through and empties the selected
    // slot.
    if (SlotOf(pType) >= 0) return;
    barItems[static_cast<std::size_t>(SelectedIndex)] = pType;
    ReloadSelectedGuiItem();
}

void CBottomBarManager::OnAddedPiece(EBlockType pType)
{
    LoadGuiItem(pType);
}

void CBottomBarManager::OnRemovedPiece(EBlockType pType)
{
    const int slot = SlotOf(pType);
    if (slot < 0) return;
    // Asks the inventory for the amount, because the slot still names the type until LoadGuiItem
    // below empties it.
    if (slot == SelectedIndex && inventoryManager && inventoryManager->GetItemAmount(pType) == 0)
        PutInHand(EBlockType::None);
    LoadGuiItem(slot);
}

bool CBottomBarManager::EquipItem(EBlockType pType)
{
    const int slot = SlotOf(pType);
    if (slot < 0) return false;
    if (inventoryManager)
    {
        inventoryManager->SetItemState(pType, false);
        // True sends the cell to the worn list, where SelectItem passes false for the grid.
        inventoryManager->AddCell(pType, true);
        inventoryManager->ReloadGUI(false);
    }
    barItems[static_cast<std::size_t>(slot)] = EBlockType::None;
    // An item taken from an unselected slot leaves the hand as it is.
    if (slot == SelectedIndex) PutInHand(EBlockType::None);
    LoadGuiItem(slot);
    return true;
}

void CBottomBarManager::AddToPanelOnFreePlace(EBlockType pType)
{
    if (pType == EBlockType::None || SlotOf(pType) >= 0) return;
    // When no slot is empty the call changes nothing and the caller is not told. A caller that
    // wants the new item visible has to redraw, for example with ReloadGUI.
    const auto free = std::find(barItems.begin(), barItems.end(), EBlockType::None);
    if (free != barItems.end()) *free = pType;
}

void CBottomBarManager::RemoveAllItems()
{
    for (std::size_t i = 0; i < barItems.size(); ++i)
    {
        if (barItemImages[i]) barItemImages[i]->sprite = nullptr;
        if (barItemCounters[i]) barItemCounters[i]->SetText("");
    }
    SelectItem(0);
}

void CBottomBarManager::ItemInventoryClick()
{
    if (crossMenuManager && !crossMenuManager->IsOpen())
    {
        // What stands near decides the recipes for as long as the menu stays open.
        const bool table =
            playerManager && playerManager->IsBlockTypeNear(EBlockType::CraftingTable, sourceSearchRadius);
        const bool furnace = playerManager && playerManager->IsBlockTypeNear(EBlockType::Furnace, sourceSearchRadius);
        if (craftingManager)
        {
            // The flags are set before the menu is toggled, so they are in place when it opens.
            // Closing the menu skips the measuring and leaves them as they were.
            craftingManager->IsNearCraftingTable = table;
            craftingManager->IsNearFurnace = furnace;
        }
        if (meltingManager) meltingManager->IsNearFurnace = furnace;
        if (handPicker) handPicker->OnHandMove(0);
    }
    if (crossMenuManager) crossMenuManager->ToogleMenu();
}
