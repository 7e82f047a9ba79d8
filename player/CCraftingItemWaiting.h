#pragma once

#include "player/CItemWaiting.h"
#include "player/crafting/ECraftingCombo.h"

/// A slot of the crafting queue: the recipe that opened it and its product type (None when empty).
class CCraftingItemWaiting : public CItemWaiting
{
public:
    ECraftingCombo CraftCombo = ECraftingCombo::None;
    EBlockType ProductType = EBlockType::None;

    void SetParams(ECraftingCombo pCraftCombo, const SProduct& pProduct, int pAmount)
    {
        CraftCombo = pCraftCombo;
        ProductType = pProduct.product.blockType;
        CItemWaiting::SetParams(pProduct, pAmount);
    }
    void SetItem(const CCraftingItemWaiting& pItem)
    {
        CraftCombo = pItem.CraftCombo;
        ProductType = pItem.ProductType;
        CItemWaiting::SetItem(pItem);
    }
    void ResetTimer(bool pResetTimer)
    {
        CraftCombo = ECraftingCombo::None;
        ProductType = EBlockType::None;
        CItemWaiting::ResetTimer(pResetTimer);
    }
};
