#pragma once

#include <cstdint>
#include <string>

/// What kind of thing a block type is. The values are single bits, yet every type has exactly
/// one category and categories are compared for equality, never as a mask.
enum class EBlockCategory : std::uint8_t
{
    None = 0,
    Armor = 1,
    Block = 2,
    Food = 4,
    Weapon = 8,
    CraftItem = 16,
};

/// The member name, or the decimal value for a combination that names no category.
std::string ToString(EBlockCategory pCategory);
