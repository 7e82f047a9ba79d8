#pragma once

#include "framework/pool/CPoolIdBase.h"
#include "world/services/ENpcType.h"

/// Pool identity of a creature template: its type.
class CNpcPoolId : public TolvarEngine::CPoolIdBase
{
public:
    /// Set on the template.
    ENpcType poolId = ENpcType::None;

    int GetId() const override { return static_cast<int>(poolId); }
    /// Always throws std::logic_error: the creature manager finds its pools by id alone.
    TolvarEngine::CPoolControllerBase* GetPoolController() override;
};
