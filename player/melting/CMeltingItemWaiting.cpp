/*
 * Adds fuel bookkeeping to a queue slot. SetParams and AddMultiplier append fuel to
 * InsertedEnergy, and MeltItem turns it into energy piece by piece, carrying the surplus in
 * actualUsingEnergy.
 */
#include "player/melting/CMeltingItemWaiting.h"

#include "player/melting/CConfigMelting.h"

void CMeltingItemWaiting::Awake()
{
    InsertedEnergy.clear();
    CItemWaiting::Awake();
}

void CMeltingItemWaiting::SetParams(EBlockType pEnergy, int pEnergyAmount, const SProduct& pProduct,
                                    int pAmount)
{
    actualUsingEnergy = 0;
    neededEnergyOnPiece = CConfigMelting::GetEnergyCost(pProduct.product.blockType);
    // Appends without clearing, so the slot's old fuel must already be gone, as after ResetTimer.
    InsertedEnergy.emplace_back(pEnergy, pEnergyAmount);
    ProductType = pProduct.product.blockType;
    CItemWaiting::SetParams(pProduct, pAmount);
}

void CMeltingItemWaiting::AddMultiplier(EBlockType pEnergy, int pEnergyAmount, int pMultiplier)
{
    // Gets its own entry even for a fuel already listed, which is why UnburntFuel sums over the
    // list.
    InsertedEnergy.emplace_back(pEnergy, pEnergyAmount);
    CItemWaiting::AddMultiplier(pMultiplier);
}

void CMeltingItemWaiting::SetItem(const CMeltingItemWaiting& pItem)
{
    // The surplus travels with the fuel list, so energy already burnt is not lost in the copy.
    actualUsingEnergy = pItem.actualUsingEnergy;
    neededEnergyOnPiece = pItem.neededEnergyOnPiece;
    InsertedEnergy = pItem.InsertedEnergy;
    ProductType = pItem.ProductType;
    CItemWaiting::SetItem(pItem);
}

void CMeltingItemWaiting::ResetTimer(bool pResetTimer)
{
    InsertedEnergy.clear();
    ProductType = EBlockType::None;
    actualUsingEnergy = 0;
    CItemWaiting::ResetTimer(pResetTimer);
}

// With PureCoal and a cost of 1, the first piece goes from 0 to -1, burns one coal and ends at 4.
// The next four pieces burn nothing, and the sixth burns the next coal.
void CMeltingItemWaiting::MeltItem()
{
    actualUsingEnergy -= neededEnergyOnPiece;
    while (actualUsingEnergy < 0 && !InsertedEnergy.empty())
    {
        SResource& oldest = InsertedEnergy.front();
        actualUsingEnergy += CConfigMelting::GetFuelEnergy(oldest.blockType);
        // Erasing comes last because it invalidates the reference oldest.
        if (--oldest.amount <= 0) InsertedEnergy.erase(InsertedEnergy.begin());
    }
}

int CMeltingItemWaiting::UnburntFuel(EBlockType pFuel) const
{
    int pieces = 0;
    for (const SResource& entry : InsertedEnergy)
        if (entry.blockType == pFuel) pieces += entry.amount;
    return pieces;
}
