#pragma once

#include <cstdint>

/// Damage material of a block type; the cell's health holder picks its damage rules by it.
enum class EDamageType : std::uint8_t
{
    None = 0,
    DamageSoft = 1,
    DamageWood = 2,
    DamageHard = 3,
    DamageEnemy = 4,
    DamageNone = 5,
};
