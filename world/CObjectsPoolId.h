#pragma once

#include "blocks/EBlockType.h"
#include "framework/pool/CPoolIdBase.h"

/// Pool identity of world objects pooled by block type (the torch lights: Torch).
class CObjectsPoolId : public TolvarEngine::CPoolIdBase
{
public:
    /// Set on the template.
    EBlockType poolId = EBlockType::None;

    int GetId() const override { return static_cast<int>(poolId); }
    /// Always throws std::logic_error: these pools are found by their id alone.
    TolvarEngine::CPoolControllerBase* GetPoolController() override;
};
