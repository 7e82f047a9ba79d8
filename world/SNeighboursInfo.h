#pragma once

#include "engine/scene/Ref.h"

class CChunk;

/// A chunk's six neighbours, refreshed before each mesh rebuild; a reference whose flag is false
/// is not read.
struct SNeighboursInfo
{
    engine::Ref<CChunk> left;    // chunk key + (-1, 0, 0)
    engine::Ref<CChunk> right;   // + (1, 0, 0)
    engine::Ref<CChunk> up;      // + (0, 1, 0)
    engine::Ref<CChunk> down;    // + (0, -1, 0)
    engine::Ref<CChunk> forward; // + (0, 0, 1)
    engine::Ref<CChunk> back;    // + (0, 0, -1)
    bool hasLeft = false;
    bool hasRight = false;
    bool hasUp = false;
    bool hasDown = false;
    bool hasForward = false;
    bool hasBack = false;
};
