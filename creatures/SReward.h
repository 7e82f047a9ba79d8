#pragma once

#include "blocks/EBlockType.h"

/// One possible drop of a killed creature.
struct SReward
{
    EBlockType type = EBlockType::None;
    int amount = 0;
    /// Chance in 0..1; a row of 0 never drops.
    float probability = 0.0f;
};
