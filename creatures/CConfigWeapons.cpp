/*
 * Holds the weapon table and the lookups that read it. The table is built on the first call of
 * weaponDamages and shared by reference afterwards, so GetWeaponInfo and IsWeaponType search the
 * same rows in listed order. GetArrowType works apart from the table and maps a bow's material
 * straight to an arrow block.
 */
#include "creatures/CConfigWeapons.h"

#include <string>

#include "engine/core/Log.h"

const std::vector<std::pair<EBlockType, WeaponInfo>>& CConfigWeapons::weaponDamages()
{
    using T = EBlockType;
    using K = EWeaponType;
    // One line per kind: Stone, Iron, Gold and Diamond.
    static const std::vector<std::pair<EBlockType, WeaponInfo>> table = []
    {
        std::vector<std::pair<EBlockType, WeaponInfo>> rows;
        auto kind = [&rows](K pKind, std::initializer_list<T> pTypes, std::initializer_list<int> pDamage,
                            std::initializer_list<float> pForce)
        {
            // The iterators advance together with the types, so both lists need at least as many
            // entries as pTypes. For hammers the second step pairs IronHammer with damage 6 and
            // push 0.2.
            auto damage = pDamage.begin();
            auto force = pForce.begin();
            for (T type : pTypes)
                rows.push_back({type, WeaponInfo{*damage++, pKind, *force++}});
        };
        const std::initializer_list<float> push = {0.15f, 0.2f, 0.25f, 0.3f};
        kind(K::Hammer, {T::StoneHammer, T::IronHammer, T::GoldHammer, T::DiaHammer}, {3, 6, 8, 12}, push);
        kind(K::Pickaxe, {T::StonePickAxe, T::IronPickAxe, T::GoldPickAxe, T::DiaPickAxe}, {2, 4, 6, 10},
             push);
        kind(K::Shovel, {T::StoneShovel, T::IronShovel, T::GoldShovel, T::DiaShovel}, {2, 4, 6, 10}, push);
        kind(K::Axe, {T::StoneAxe, T::IronAxe, T::GoldAxe, T::DiaAxe}, {2, 4, 6, 10}, push);
        kind(K::Bow, {T::StoneBow, T::IronBow, T::GoldBow, T::DiaBow}, {2, 4, 6, 10}, push);
        kind(K::Knife, {T::StoneKnife, T::IronKnife, T::GoldKnife, T::DiaKnife}, {3, 5, 10, 12}, push);
        kind(K::Spear, {T::StoneSpear, T::IronSpear, T::GoldSpear, T::DiaSpear}, {4, 6, 12, 16}, push);
        kind(K::Sword, {T::StoneSword, T::IronSword, T::GoldSword, T::DiaSword}, {4, 6, 12, 16}, push);
        // Arrows carry zero push, so their rows add damage alone.
        kind(K::Arrow, {T::StoneArrow, T::IronArrow, T::GoldArrow, T::DiaArrow}, {5, 10, 15, 25},
             {0, 0, 0, 0});
        // Spikes are filed under Hand, so IsWeaponType answers true for them with that kind.
        kind(K::Hand, {T::WoodSpikes, T::IronSpikes, T::GoldSpikes, T::DiaSpikes}, {2, 4, 6, 10}, push);
        return rows;
    }();
    return table;
}

WeaponInfo CConfigWeapons::GetWeaponInfo(EBlockType pType)
{
    for (const auto& [type, info] : weaponDamages())
        if (type == pType) return info;
    engine::log::Error(ToString(pType) + " neni v CConfigBlocks.weaponDamages");
    return WeaponInfo{0, EWeaponType::Hand, 0.0f};
}

bool CConfigWeapons::IsWeaponType(EBlockType pType, EWeaponType pKind)
{
    // Unlike GetWeaponInfo, a type without a row is an ordinary answer here and logs nothing.
    for (const auto& [type, info] : weaponDamages())
        if (type == pType) return info.type == pKind;
    return false;
}

EBlockType CConfigWeapons::GetArrowType(EWeaponMaterial pMaterial)
{
    switch (pMaterial)
    {
    case EWeaponMaterial::Stone:
        return EBlockType::StoneArrow;
    case EWeaponMaterial::Iron:
        return EBlockType::IronArrow;
    case EWeaponMaterial::Gold:
        return EBlockType::GoldArrow;
    case EWeaponMaterial::Diamond:
        return EBlockType::DiaArrow;
    }
    // Reached by a value outside the four materials.
    return EBlockType::None;
}
