#pragma once

#include <cstdint>

/// Material of a tool or weapon.
enum class EWeaponMaterial : std::uint8_t
{
    Stone = 0,
    Iron = 1,
    Gold = 2,
    Diamond = 3,
};
