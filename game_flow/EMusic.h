#pragma once

#include <cstdint>

/// The game's music loops.
enum class EMusic : std::int32_t
{
    None = 0,
    Forest = 1,
    Rain = 2,
    Desert = 3,
    Night = 4,
};
