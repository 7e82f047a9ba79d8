#pragma once

#include <cstdint>

/// The furnace page's tabs: products to melt, and fuels.
enum class EMeltingTab : std::int32_t
{
    Resource = 0,
    Energy = 1,
};
