#pragma once

#include "engine/scene/Ref.h"
#include "gamecore/CPosition3.h"

class CChunk;

/// The pool of chunk objects as the world sees it (the chunk streamer implements it).
class IChunkRecycler
{
public:
    virtual ~IChunkRecycler() = default;

    /// A pooled chunk initialised at the corner and entered into the world's chunk map; null
    /// outside the world limits. pCreated tells whether a new chunk object had to be made.
    virtual engine::Ref<CChunk> ReceiveNewChunk(const CPosition3& pCorner, bool& pCreated) = 0;
    /// Takes a chunk the world removed back into the pool.
    virtual void AddChunkToPool(const engine::Ref<CChunk>& pChunk) = 0;
    /// Free chunk objects in the pool.
    virtual int UnusedChunks() const = 0;
    /// Makes pCount new chunk objects into the pool.
    virtual void PreinstantiateChunks(int pCount) = 0;
    /// Half the side of the visible square around the player, in blocks.
    virtual float lastVisibleChunkPos() const = 0;
    /// Seed of the current chunk generator.
    virtual int Seed() const = 0;
    virtual void SetSeed(int pSeed) = 0;
};
