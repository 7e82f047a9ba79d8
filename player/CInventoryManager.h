#pragma once

#include <utility>
#include <vector>

#include "blocks/EBlockType.h"
#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"
#include "gamecore/EGameMode.h"
#include "player/crafting/SResource.h"
#include "world/storage/CSerializedPlayer.h"

class CArmorManager;
class CBottomBarManager;
class CInventoryMenuScript;

/// The player's items: one entry per item type with its count and hotbar and worn flags, in the order the
/// types arrived. Only survival counts; the other modes hold their full list, 99 of each, and adding and
/// removing change nothing.
class CInventoryManager : public CSceneComponent
{
public:
    using Table = std::vector<std::pair<EBlockType, SInventoryItem>>;

    /// The grid that shows the entries; set by the scene, may be empty.
    engine::Ref<CInventoryMenuScript> inventoryMenuScript;
    /// The armour page, told of every change of an armour piece; set by the scene, may be empty.
    engine::Ref<CArmorManager> armorManager;
    /// The hotbar, whose slots follow every change of their types; set by the scene, may be empty.
    engine::Ref<CBottomBarManager> bottomBarManager;
    /// The grid's cells were made (once per scene).
    bool cellsLoaded = false;

    /// Lays out what changed while the menu was closed.
    void OnEnable() override;

    /// Copies the entries; with pBackpackItems each entry's hotbar flag becomes whether the list holds it,
    /// without it each entry keeps its own flag. The grid then makes its cells.
    void Init(const Table& pInventoryItems, const std::vector<EBlockType>* pBackpackItems);
    void AddItem(EBlockType pType, int pAmount, bool pEquiped = false);
    /// Removing more than there is removes the whole entry.
    void RemoveItemAmount(EBlockType pType, int pAmount);
    void RemoveItem(EBlockType pType);
    /// Loses that share of the item types (truncated; at least one when asked), whole stacks at random.
    void RemoveRandomItems(float pPercentToRemove, bool pRemoveAtLeastOne);

    int GetItemAmount(EBlockType pType) const;
    /// Same as GetItemAmount: outside survival the table holds 99 of each type of the mode's list.
    int GetAmount(EBlockType pType) const { return GetItemAmount(pType); }
    bool IsInInventory(EBlockType pType) const;
    bool IsInInventoryAmount(EBlockType pType, int pAmount) const;
    /// The entry; an empty one when the type is absent.
    SInventoryItem GetItem(EBlockType pType) const;
    void SetItemState(EBlockType pType, bool pInBottomBar);
    /// A tapped grid item swaps places with the hotbar's selected slot: the slot's former item takes the
    /// tapped cell.
    void SwitchItems(EBlockType pInventoryItemType);
    /// Marks a piece worn or taken off; a piece put on leaves its hotbar slot, or its grid cell hides.
    void EquipItem(EBlockType pType, bool pEquiped);
    /// Gives a present type a cell unless it has one.
    void AddCell(EBlockType pType, bool pIsEquiped);
    /// The entries whose hotbar flag equals pInBottomBar.
    Table GetItems(bool pInBottomBar) const;
    const Table& itemsAll() const { return inventoryItems; }
    const Table& items() const { return inventoryItems; }
    virtual std::vector<EBlockType> GetAllItemsType(bool pIgnoreBottomBar) const;
    /// Lays the grid out when it is marked (or, with pReloadAnyway, in any case).
    virtual void ReloadGUI(bool pReloadAnyway);

    /// Takes the stored items: complete key and value pairs only (a damaged record may hold lists of
    /// different lengths), skipping empty and typeless entries; a type listed twice keeps its first entry.
    void Load(const CSerializedPlayer& pData);
    /// Writes the table into the record in its order, with pieces held elsewhere (a production queue) counted
    /// as held: a save must not lose what a queue took.
    void Save(CSerializedPlayer& pData, const std::vector<SResource>& pHeldElsewhere = {}) const;

    /// Mode of the running world (survival outside the game scene).
    static EGameMode CurrentMode();

private:
    SInventoryItem* Find(EBlockType pType);
    const SInventoryItem* Find(EBlockType pType) const;
    void Erase(EBlockType pType);

    Table inventoryItems;
};
