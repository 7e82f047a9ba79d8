#pragma once

#include <cstdint>

/// Sounds of the player's sound handle (sound category 1).
enum class EPlayerSound : std::int32_t
{
    None = 0,
    BuildBlock = 1,
    DestroyBlockSoft = 2,
    DestroyBlockWood = 3,
    DestroyBlockHard = 4,
    CraftingComplete = 5,
    NpcKilled = 6,
    PlayerDamaged = 7,
    EatFood = 8,
    MeltingComplete = 9,
    Diving = 10,
};
