#include "player/CBottomBarManager.h"

#include "engine/core/Log.h"

void CBottomBarManager::Init(const std::vector<EBlockType>& pItems, int pSelected)
{
    items.fill(EBlockType::None);
    if (pItems.size() > items.size())
        engine::log::Warning("CBottomBarManager: " + std::to_string(pItems.size()) +
                             " hotbar items, the first " + std::to_string(C_SLOTS) + " are kept");
    for (std::size_t i = 0; i < items.size() && i < pItems.size(); ++i)
        items[i] = pItems[i];
    selectedSlot = pSelected >= 0 && pSelected < C_SLOTS ? pSelected : 0;
}

EBlockType CBottomBarManager::ItemInSlot(int pSlot) const
{
    return pSlot >= 0 && pSlot < C_SLOTS ? items[static_cast<std::size_t>(pSlot)] : EBlockType::None;
}
