#pragma once

#include <cstdint>

/// A side of a cell. Front is -z, the opposite of CPosition3::forward; the four diagonals name
/// the crossed planes of plant-like shapes.
enum class EDirection : std::uint8_t
{
    Up = 0,    // +y
    Down = 1,  // -y
    Front = 2, // -z
    Back = 3,  // +z
    Left = 4,  // -x
    Right = 5, // +x
    LeftFrontDiag = 6,
    LeftBackDiag = 7,
    RightFrontDiag = 8,
    RightBackDiag = 9,
    None = 10,
};

/// The member name ("Front"); nullptr for a byte that names no member.
const char* ToString(EDirection pDirection);
