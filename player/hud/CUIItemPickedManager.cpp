/*
 * Uses the notices as a ring: with three of them, the fourth pick-up takes the first one again.
 */
#include "player/hud/CUIItemPickedManager.h"

void CUIItemPickedManager::PickedItem(EBlockType pType, int pAmount)
{
    // Also keeps the modulo below from dividing by zero.
    if (uiItems.empty()) return;
    for (int i = 0; i < static_cast<int>(uiItems.size()); ++i)
    {
        const engine::Ref<CUIItemPickedComponent>& item = uiItems[static_cast<std::size_t>(i)];
        if (!item) continue;
        if (i == uiItemPointer)
            item->Show(pType, pAmount);
        else
            item->Move();
    }
    uiItemPointer = (uiItemPointer + 1) % static_cast<int>(uiItems.size());
}
