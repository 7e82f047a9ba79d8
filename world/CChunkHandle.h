#pragma once

#include "engine/scene/Ref.h"

class CChunk;

/// The chunk a block-creation call fills directly, without looking it up by position.
template <class T> class CChunkHandleBase
{
public:
    engine::Ref<T> value;

    explicit CChunkHandleBase(engine::Ref<T> pValue) : value(std::move(pValue)) {}
};

/// Handle to the chunk that the loader or a generator is filling.
class CChunkHandle : public CChunkHandleBase<CChunk>
{
public:
    explicit CChunkHandle(engine::Ref<CChunk> pChunk) : CChunkHandleBase<CChunk>(std::move(pChunk)) {}
};
