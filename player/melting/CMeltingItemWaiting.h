#pragma once

#include <vector>

#include "player/CItemWaiting.h"

/// A slot of the furnace queue: its product, the fuel put in for it (oldest first, unburnt pieces) and the
/// energy burnt but not yet spent. Each piece takes its energy when it starts.
class CMeltingItemWaiting : public CItemWaiting
{
public:
    EBlockType ProductType = EBlockType::None;
    /// {fuel type, unburnt pieces}, oldest first.
    std::vector<SResource> InsertedEnergy;
    /// Energy burnt and not yet spent; what is left after the last piece is lost.
    int actualUsingEnergy = 0;
    int neededEnergyOnPiece = 0;

    void Awake() override;

    /// A free slot takes the product, n pieces and the fuel put in for them.
    void SetParams(EBlockType pEnergy, int pEnergyAmount, const SProduct& pProduct, int pAmount);
    /// The same product joins the slot: n more pieces and their fuel.
    void AddMultiplier(EBlockType pEnergy, int pEnergyAmount, int pMultiplier);
    void SetItem(const CMeltingItemWaiting& pItem);
    /// Empties the slot with its fuel list.
    void ResetTimer(bool pResetTimer);
    /// A piece starts: burns fuel, oldest first, until its energy is covered.
    void MeltItem();
    /// Fuel pieces put in and not burnt yet, by type.
    int UnburntFuel(EBlockType pFuel) const;
};
