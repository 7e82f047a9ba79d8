#pragma once

#include <functional>

#include "gamecore/CSceneComponent.h"

/// Spawns the reward pick-ups around the player while the host offers rewarded videos.
class RewardPointManager : public CSceneComponent
{
public:
    /// Whether the host offers rewarded videos; set by the scene from the host bridge.
    std::function<bool()> rewardsEnabled;

    /// The level exists: the spawner starts when rewards are offered.
    void OnWorldGenerated() { spawning = rewardsEnabled && rewardsEnabled(); }

    bool spawning = false;
};
