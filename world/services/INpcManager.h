#pragma once

#include "engine/scene/Ref.h"
#include "gamecore/CPosition3.h"

class CNpcBase;
class SerializedNPCs;

/// The creature manager's calls made by chunks, generators and storage.
class INpcManager
{
public:
    virtual ~INpcManager() = default;

    /// Refills the manager's own creature record from the active creatures and returns it.
    virtual SerializedNPCs* Save() = 0;
    /// Makes one creature per entry; nothing for a null record or an empty list.
    virtual void Load(const SerializedNPCs* pNpcData, int pVersion) = 0;
    /// Wakes the creatures kept back until the chunk at that corner is shown.
    virtual void OnChunkLoaded(const CPosition3& pChunkCorner) = 0;
    /// Removes every creature inside the chunk's box before the chunk goes back to the pool.
    virtual void RemoveNpcsAtChunk(const CPosition3& pChunkCorner) = 0;
    /// One random creature standing on the block, or null.
    virtual engine::Ref<CNpcBase> GenerateRandomNpcOnBlock(int pX, int pY, int pZ) = 0;
};
