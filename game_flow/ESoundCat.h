#pragma once

#include <cstdint>

/// Sound categories: a sound is addressed by its category and the value of the category's id enumeration
/// (EPlayerSound, ENpcType, EAmbientSound, EWeaponType, EOthersSound).
enum class ESoundCat : std::int32_t
{
    None = 0,
    Player = 1,
    Npc = 2,
    Ambient = 3,
    Block = 4,
    Weapon = 5,
    Others = 6,
};

enum class EAmbientSound : std::int32_t
{
    None = 0,
    DayStart = 1,
    NightStart = 2,
};

enum class EOthersSound : std::int32_t
{
    None = 0,
    Doors = 1,
    Spikes = 2,
    Tooltip = 3,
    ButtonClick = 4,
};

/// Roll-off curve templates a sound asset may play with.
enum class ECustomCurveId : std::int32_t
{
    None = 0,
    DistanceScale = 1,
    NoScale = 2,
};
