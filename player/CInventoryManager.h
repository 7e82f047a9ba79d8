#pragma once

#include <map>
#include <vector>

#include "blocks/EBlockType.h"
#include "gamecore/CSceneComponent.h"
#include "player/crafting/SResource.h"
#include "world/storage/CSerializedPlayer.h"

/// The player's items: a table from item type to its entry. It changes only in survival; the other
/// modes hold 99 of every type.
class CInventoryManager : public CSceneComponent
{
public:
    static constexpr int C_OTHER_MODES_AMOUNT = 99;

    /// False for None and for n below 1.
    bool IsInInventoryAmount(EBlockType pType, int pAmount) const;
    /// Pieces held of one type (99 outside survival, 0 for None).
    int GetAmount(EBlockType pType) const;
    /// Adds n pieces (nothing for n below 1 or for None).
    void AddItem(EBlockType pType, int pAmount, bool pEquiped = false);
    /// Removes up to n pieces; an entry that runs out leaves the table.
    void RemoveItemAmount(EBlockType pType, int pAmount);
    /// Redraws the page; the grid joins later.
    void ReloadGUI(bool /*pForce*/) { ++reloads; }

    /// Takes the stored items.
    void Load(const CSerializedPlayer& pData);
    /// Writes the items into the record, with pieces held elsewhere (a production queue) counted as held.
    void Save(CSerializedPlayer& pData, const std::vector<SResource>& pHeldElsewhere = {}) const;

    const std::map<EBlockType, SInventoryItem>& items() const { return m_items; }
    int reloads = 0;

private:
    static bool Survival();
    std::map<EBlockType, SInventoryItem> m_items;
};
