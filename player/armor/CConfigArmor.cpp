/*
 * Keeps two fixed lists of armour pieces, one giving the slot a piece fills and one its power, and
 * searches them from the front. The armour page places a piece by the first and sums the worn
 * pieces by the second. A type in neither list gets no body part and power 0.
 */
#include "player/armor/CConfigArmor.h"

namespace
{
using T = EBlockType;
using A = EArmorType;
} // namespace

const std::vector<std::pair<EBlockType, EArmorType>>& CConfigArmor::armorCategory()
{
    static const std::vector<std::pair<EBlockType, EArmorType>> table{
        {T::Hat, A::Helmet},        {T::Helmet, A::Helmet},    {T::IronHelmet, A::Helmet},
        {T::GoldHelmet, A::Helmet}, {T::DiaHelmet, A::Helmet}, {T::Vest, A::Vest},
        {T::IronVest, A::Vest},     {T::GoldVest, A::Vest},    {T::DiaVest, A::Vest},
        {T::Pants, A::Pants},       {T::IronPants, A::Pants},  {T::GoldPants, A::Pants},
        {T::DiaPants, A::Pants},    {T::Boots, A::Boots},      {T::IronBoots, A::Boots},
        {T::GoldBoots, A::Boots},   {T::DiaBoots, A::Boots},
    };
    return table;
}

// Has to list the same types as armorCategory(): a piece missing here could still be worn but
// would add 0 to the total.
const std::vector<std::pair<EBlockType, int>>& CConfigArmor::armorPower()
{
    static const std::vector<std::pair<EBlockType, int>> table{
        {T::Hat, 5},        {T::Helmet, 5},     {T::IronHelmet, 10}, {T::GoldHelmet, 15}, {T::DiaHelmet, 20},
        {T::Vest, 5},       {T::IronVest, 10},  {T::GoldVest, 15},   {T::DiaVest, 20},    {T::Pants, 5},
        {T::IronPants, 10}, {T::GoldPants, 15}, {T::DiaPants, 20},   {T::Boots, 5},       {T::IronBoots, 10},
        {T::GoldBoots, 15}, {T::DiaBoots, 20},
    };
    return table;
}

std::optional<EArmorType> CConfigArmor::GetArmorType(EBlockType pType)
{
    for (const auto& [type, part] : armorCategory())
        if (type == pType) return part;
    return std::nullopt;
}

int CConfigArmor::GetArmorPower(EBlockType pType)
{
    for (const auto& [type, power] : armorPower())
        if (type == pType) return power;
    return 0;
}
