#pragma once

#include <cstdint>

/// Weather the weather controller plays and the day clock blends its light to.
enum class EWeatherType : std::int32_t
{
    Nothing = 0,
    Rain = 1,
    Snow = 2,
};
