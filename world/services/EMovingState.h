#pragma once

#include <cstdint>

/// A creature's state, saved in its record by number.
enum class EMovingState : std::int32_t
{
    None = 0,
    Standing = 1,
    Walking = 2,
    Attacking = 3,
    Dead = 4,
    Running = 5,
    Eating = 6,
    Following = 7,
};
