#pragma once

#include <cstdint>

/// Directions as flags; the side test answers Front, Left, Right or both sides free (Left | Right).
enum class ECompositeDirection : std::uint8_t
{
    None = 0,
    Up = 1,
    Down = 2,
    Front = 4,
    Back = 8,
    Left = 16,
    Right = 32,
};

constexpr ECompositeDirection operator|(ECompositeDirection pA, ECompositeDirection pB)
{
    return static_cast<ECompositeDirection>(static_cast<std::uint8_t>(pA) | static_cast<std::uint8_t>(pB));
}
