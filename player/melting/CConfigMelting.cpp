/*
 * Holds the furnace rules in four small tables and answers queries by searching them. Three tables
 * are keyed by the product, the fourth by the fuel. A new product needs a row in all three product
 * tables: without one GetResource returns nullptr and GetEnergyCost returns 0.
 */
#include "player/melting/CConfigMelting.h"

namespace
{
using T = EBlockType;

// Scans in order and returns the first match. The pointer leads into the table itself, so it stays
// valid because the tables are constant function statics.
template <typename V> const V* Lookup(const CConfigMelting::Table<V>& pTable, EBlockType pType)
{
    for (const auto& [type, value] : pTable)
        if (type == pType) return &value;
    return nullptr;
}

template <typename V> std::vector<EBlockType> Keys(const CConfigMelting::Table<V>& pTable)
{
    std::vector<EBlockType> keys;
    keys.reserve(pTable.size());
    for (const auto& entry : pTable)
        keys.push_back(entry.first);
    return keys;
}
} // namespace

const CConfigMelting::Table<int>& CConfigMelting::meltingEnergy()
{
    // PureCoal is a fuel and a product at once: melting one costs 1 energy and burning it gives 5.
    static const Table<int> table{{T::PlankWood, 1}, {T::PureCoal, 5}};
    return table;
}

const CConfigMelting::Table<SProduct>& CConfigMelting::meltingCombosProduct()
{
    // Each row reads key, then {type, amount}, then seconds: one PureGold takes 10 seconds.
    static const Table<SProduct> table{
        {T::PureRuby, {{T::PureRuby, 1}, 15}},       {T::PureCoal, {{T::PureCoal, 1}, 5}},
        {T::PureGold, {{T::PureGold, 1}, 10}},       {T::PureIron, {{T::PureIron, 1}, 5}},
        {T::PureDiamond, {{T::PureDiamond, 1}, 15}},
    };
    return table;
}

const CConfigMelting::Table<SResource>& CConfigMelting::meltingCombosResource()
{
    // The key is the finished product and the value its ore, so looking up Ruby itself finds
    // nothing.
    static const Table<SResource> table{
        {T::PureRuby, {T::Ruby, 1}}, {T::PureCoal, {T::Coal, 1}},       {T::PureGold, {T::Gold, 1}},
        {T::PureIron, {T::Iron, 1}}, {T::PureDiamond, {T::Diamond, 1}},
    };
    return table;
}

const CConfigMelting::Table<int>& CConfigMelting::meltingCombosEnergy()
{
    static const Table<int> table{
        {T::PureRuby, 1}, {T::PureCoal, 1}, {T::PureGold, 1}, {T::PureIron, 1}, {T::PureDiamond, 1},
    };
    return table;
}

std::vector<EBlockType> CConfigMelting::GetAllItems()
{
    return Keys(meltingCombosProduct());
}

std::vector<EBlockType> CConfigMelting::GetAllEnergies()
{
    return Keys(meltingEnergy());
}

// The tabs can overlap: PureCoal passes both, PlankWood only Energy.
bool CConfigMelting::CheckMeltingItemTab(EBlockType pMeltingItem, EMeltingTab pTab)
{
    switch (pTab)
    {
    case EMeltingTab::Resource:
        return Lookup(meltingCombosProduct(), pMeltingItem) != nullptr;
    case EMeltingTab::Energy:
        return Lookup(meltingEnergy(), pMeltingItem) != nullptr;
    }
    // Reached only by a value outside the two cases.
    return false;
}

int CConfigMelting::GetFuelEnergy(EBlockType pFuel)
{
    const int* energy = Lookup(meltingEnergy(), pFuel);
    return energy ? *energy : 0;
}

SProduct CConfigMelting::GetProduct(EBlockType pProduct)
{
    const SProduct* product = Lookup(meltingCombosProduct(), pProduct);
    return product ? *product : SProduct{};
}

const SResource* CConfigMelting::GetResource(EBlockType pProduct)
{
    return Lookup(meltingCombosResource(), pProduct);
}

int CConfigMelting::GetEnergyCost(EBlockType pProduct)
{
    const int* energy = Lookup(meltingCombosEnergy(), pProduct);
    return energy ? *energy : 0;
}
