#pragma once

#include "framework/pool/CPoolIdBase.h"
#include "game_flow/ResourceType.h"

/// Pool identity of a reward pick-up template: pooled by the resource it gives.
class RewardPointPoolId : public TolvarEngine::CPoolIdBase
{
public:
    /// Set on the template.
    ResourceType poolId = ResourceType::Bed;

    int GetId() const override { return static_cast<int>(poolId); }
    /// Always throws std::logic_error: the reward pools are found by their id alone.
    TolvarEngine::CPoolControllerBase* GetPoolController() override;
};
