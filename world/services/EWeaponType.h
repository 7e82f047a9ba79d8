#pragma once

#include <cstdint>

/// The kind of thing that strikes; health holders pick their damage rule by it. 5 is no kind.
enum class EWeaponType : std::uint8_t
{
    Hand = 0,
    Pickaxe = 1,
    Axe = 2,
    Shovel = 3,
    Hammer = 4,
    Arrow = 6,
    Knife = 7,
    Bow = 8,
    Spear = 9,
    Sword = 10,
};
