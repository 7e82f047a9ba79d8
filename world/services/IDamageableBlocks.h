#pragma once

#include "gamecore/CPosition3.h"
#include "world/services/DamagedObjectInfo.h"

/// The world as a hit lookup sees it: the block in a cell as a damage target.
class IDamageableBlocks
{
public:
    virtual ~IDamageableBlocks() = default;

    /// {the block, its chunk's scene object, its health holder (made when missing)} for a
    /// non-empty cell, else DamagedObjectInfo::none().
    virtual DamagedObjectInfo GetDamagedBlockInfo(const CPosition3& pCell) = 0;
};
