#pragma once

#include <utility>
#include <vector>

#include "player/crafting/SResource.h"
#include "player/melting/EMeltingTab.h"

/// The furnace rules: what each product melts from, the energy it costs and the energy each fuel gives.
/// Built in code on first use; the tables enumerate in their listed order. Main thread only.
class CConfigMelting
{
public:
    CConfigMelting() = delete;

    template <typename T> using Table = std::vector<std::pair<EBlockType, T>>;

    /// Fuel type to the energy one piece gives.
    static const Table<int>& meltingEnergy();
    /// Product type to what one melt yields and how long it takes.
    static const Table<SProduct>& meltingCombosProduct();
    /// Product type to the ore one piece consumes.
    static const Table<SResource>& meltingCombosResource();
    /// Product type to the energy one piece costs.
    static const Table<int>& meltingCombosEnergy();

    /// The product types, in table order.
    static std::vector<EBlockType> GetAllItems();
    /// The fuel types, in table order.
    static std::vector<EBlockType> GetAllEnergies();
    /// Resource: the type is a product; Energy: it is a fuel; any other tab: false.
    static bool CheckMeltingItemTab(EBlockType pMeltingItem, EMeltingTab pTab);

    /// Energy of one fuel piece; 0 for a type that is no fuel.
    static int GetFuelEnergy(EBlockType pFuel);
    /// The product's melt; all zero for a type that is no product.
    static SProduct GetProduct(EBlockType pProduct);
    /// The ore one piece consumes; nullptr for a type that is no product.
    static const SResource* GetResource(EBlockType pProduct);
    /// Energy one piece costs; 0 for a type that is no product.
    static int GetEnergyCost(EBlockType pProduct);
};
