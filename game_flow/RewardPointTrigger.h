#pragma once

#include "game_flow/ResourceType.h"
#include "gamecore/CSceneComponent.h"

/// On each reward pick-up: the player's touch offers its resource, and a player far away lets it go.
class RewardPointTrigger : public CSceneComponent
{
public:
    /// Farther than this from the player, the pick-up goes back to its pool.
    static constexpr float C_REMOVE_DISTANCE = 40.0f;

    /// Set on the template.
    ResourceType type = ResourceType::Bed;

    void OnTriggerEnter(engine::Collider& pOther) override;
    void FixedUpdate() override;
};
