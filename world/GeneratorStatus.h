#pragma once

#include <cstdint>

/// Generation state of one chunk position, kept two bits per chunk height in a column's field.
enum class GeneratorStatus : std::uint8_t
{
    NotGenerated = 0,
    Generated = 1,
    NeedsToGenerate = 2,
};
