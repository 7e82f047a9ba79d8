#pragma once

#include <cstdint>

/// How a creature moves: picks its death tumble; flying creatures need no ground ahead.
enum class EMovingType : std::int32_t
{
    None = 0,
    TwoLegs = 1,
    FourLegs = 2,
    Flying = 3,
    Swimming = 4,
};
