/*
 * Turns sound enum values into log text by using the value as an index into one table per enum.
 * The overloads share a single lookup, which falls back to the number. The tables follow the
 * enums' numeric values, so a member added or moved in an enum needs the same change here.
 */
#include "game_flow/CSoundNames.h"

#include <array>
#include <cstddef>

namespace
{
// N comes from the table, so the bound follows its length: with the three ambient names, 2 gives
// "NightStart" and 3 gives "3". A null entry counts as having no name.
template <std::size_t N> std::string Name(const std::array<const char*, N>& pNames, int pValue)
{
    if (pValue >= 0 && static_cast<std::size_t>(pValue) < N && pNames[static_cast<std::size_t>(pValue)])
        return pNames[static_cast<std::size_t>(pValue)];
    return std::to_string(pValue);
}
} // namespace

std::string CSoundNames::Of(EPlayerSound pSound)
{
    // The size is written out by hand; one larger than the list would leave null entries at the
    // end, which print as numbers.
    static constexpr std::array<const char*, 11> names = {
        "None",    "BuildBlock",    "DestroyBlockSoft", "DestroyBlockWood", "DestroyBlockHard", "CraftingComplete",
        "NpcKilled", "PlayerDamaged", "EatFood",        "MeltingComplete",  "Diving"};
    return Name(names, static_cast<int>(pSound));
}

std::string CSoundNames::Of(ENpcType pSound)
{
    static constexpr std::array<const char*, 16> names = {
        "None",      "ZombieFatBoy",   "Sheep",   "Horse",  "Cow",  "Skeleton", "ZombieBee", "ZombieSpider",
        "FingerDog", "ZombieBasicPro", "Chicken", "Zombie", "Bear", "Pig",      "Doe",       "Camel"};
    return Name(names, static_cast<int>(pSound));
}

std::string CSoundNames::Of(EAmbientSound pSound)
{
    static constexpr std::array<const char*, 3> names = {"None", "DayStart", "NightStart"};
    return Name(names, static_cast<int>(pSound));
}

// The null entry keeps Arrow at 6 and the names after it at their own values; 5 itself is logged
// as "5".
std::string CSoundNames::Of(EWeaponType pSound)
{
    // 5 is no weapon kind.
    static constexpr std::array<const char*, 11> names = {"Hand",  "Pickaxe", "Axe", "Shovel", "Hammer", nullptr,
                                                          "Arrow", "Knife",   "Bow", "Spear",  "Sword"};
    return Name(names, static_cast<int>(pSound));
}

std::string CSoundNames::Of(EOthersSound pSound)
{
    static constexpr std::array<const char*, 5> names = {"None", "Doors", "Spikes", "Tooltip", "ButtonClick"};
    return Name(names, static_cast<int>(pSound));
}

std::string CSoundNames::Of(EMusic pMusic)
{
    static constexpr std::array<const char*, 5> names = {"None", "Forest", "Rain", "Desert", "Night"};
    return Name(names, static_cast<int>(pMusic));
}
