#pragma once

#include <cstdint>

/// An extra rotation of a placed block; the value is the angle in degrees.
enum class ERotation : std::int32_t
{
    R0 = 0,
    R45 = 45,
    R60 = 60,
    R90 = 90,
    R180 = 180,
    R270 = 270,
    R300 = 300,
    R315 = 315,
};

/// The member name ("R90"); nullptr for a value that names no member.
const char* ToString(ERotation pRotation);
