#pragma once

#include <cstdint>

/// Creature types; also the creatures' pool ids and the type number of a creature record.
enum class ENpcType : std::int32_t
{
    None = 0,
    ZombieFatBoy = 1,
    Sheep = 2,
    Horse = 3,
    Cow = 4,
    Skeleton = 5,
    ZombieBee = 6,
    ZombieSpider = 7,
    FingerDog = 8,
    ZombieBasicPro = 9,
    Chicken = 10,
    Zombie = 11,
    Bear = 12,
    Pig = 13,
    Doe = 14,
    Camel = 15,
};
