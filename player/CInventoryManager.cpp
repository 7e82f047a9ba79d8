#include "player/CInventoryManager.h"

#include <algorithm>

#include "gamecore/IGameController.h"

bool CInventoryManager::Survival()
{
    const IGameController* game = IGameController::Current();
    return !game || game->gameMode() == EGameMode::SurvivalMode;
}

int CInventoryManager::GetAmount(EBlockType pType) const
{
    if (pType == EBlockType::None) return 0;
    if (!Survival()) return C_OTHER_MODES_AMOUNT;
    const auto it = m_items.find(pType);
    return it == m_items.end() ? 0 : it->second.amount;
}

bool CInventoryManager::IsInInventoryAmount(EBlockType pType, int pAmount) const
{
    return pType != EBlockType::None && pAmount > 0 && GetAmount(pType) >= pAmount;
}

void CInventoryManager::AddItem(EBlockType pType, int pAmount, bool pEquiped)
{
    if (!Survival() || pType == EBlockType::None || pAmount <= 0) return;
    SInventoryItem& item = m_items[pType];
    item.amount += pAmount;
    item.isEquipped = item.isEquipped || pEquiped;
}

void CInventoryManager::RemoveItemAmount(EBlockType pType, int pAmount)
{
    if (!Survival() || pAmount <= 0) return;
    const auto it = m_items.find(pType);
    if (it == m_items.end()) return;
    it->second.amount -= pAmount;
    if (it->second.amount <= 0) m_items.erase(it);
}

void CInventoryManager::Load(const CSerializedPlayer& pData)
{
    m_items.clear();
    const std::size_t n = std::min(pData.inventoryItemsKeys.size(), pData.inventoryItemsValues.size());
    for (std::size_t i = 0; i < n; ++i)
        if (pData.inventoryItemsKeys[i] != EBlockType::None && pData.inventoryItemsValues[i].amount > 0)
            m_items[pData.inventoryItemsKeys[i]] = pData.inventoryItemsValues[i];
}

void CInventoryManager::Save(CSerializedPlayer& pData, const std::vector<SResource>& pHeldElsewhere) const
{
    std::map<EBlockType, SInventoryItem> items = m_items;
    for (const SResource& r : pHeldElsewhere)
        if (r.blockType != EBlockType::None && r.amount > 0) items[r.blockType].amount += r.amount;
    pData.inventoryItemsKeys.clear();
    pData.inventoryItemsValues.clear();
    for (const auto& [type, item] : items)
    {
        pData.inventoryItemsKeys.push_back(type);
        pData.inventoryItemsValues.push_back(item);
    }
}
