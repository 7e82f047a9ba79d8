#pragma once

#include "gamecore/CPosition3.h"

class CBlock;

/// What the world needs of the hand logic.
class IHandPicker
{
public:
    virtual ~IHandPicker() = default;

    /// The cell the player aims at (ray from the camera through the last touch, reach 9).
    virtual CPosition3 AimedBlockPos() const = 0;
    /// The cell built last, for a short time; a hit on it destroys it at once. Null otherwise.
    virtual const CBlock* lastBuiltBlock() const = 0;
};
