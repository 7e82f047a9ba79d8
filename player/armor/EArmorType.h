#pragma once

#include <cstdint>

/// The body part an armour piece covers; also the index of its equipment slot.
enum class EArmorType : std::int32_t
{
    Helmet = 0,
    Vest = 1,
    Pants = 2,
    Boots = 3,
};
