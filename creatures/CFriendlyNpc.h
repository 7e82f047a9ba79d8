#pragma once

#include "creatures/CNpcBase.h"
#include "engine/scene/Ref.h"

class CBlock;
class CChunk;

/// A passive animal: stands, walks, runs and turns at random, grazes grass (which grows back), jumps single
/// steps, keeps off drops and runs away from whatever hits it.
class CFriendlyNpc : public CNpcBase
{
public:
    static constexpr float MAX_DISTANCE_TO_RUN = 5.0f;
    /// Seconds of game time.
    static constexpr float RUNNING_AWAY_TIME = 5.0f;
    /// Seconds of game time a grazed cell shows bare ground.
    static constexpr float GRASS_REGROW_TIME = 10.0f;

    /// Set on the template.
    bool eatsGrass = false;
    /// The cell being grazed, or null.
    CBlock* eatingBlock = nullptr;
    bool runningAway = false;

    bool GetDamage(const DamageInfo& pDamageInfo, bool pInstantKill) override;
    void UpdateBehavior() override;
    void ResetAnimations() override;
    void ProcessMovingForward() override;
    void OnNpcDied(const DamageInfo& pDamageInfo) override;
    void MakeRandomDecision(bool pForced) override;
    void OnEnable() override;

    void StopRunningAway();
    /// Starts grazing the grass under the animal.
    void Eat();
    void MoveForward(bool pRunning);
    /// The grazed grass turns to ground and grows back after a while.
    void CompleteEat();

private:
    /// The chunk of the grazed cell: its regrowth timer ends with it.
    engine::Ref<CChunk> eatingChunk;
    /// Game time when the grazed cell grows back.
    float regrowTime = 0.0f;
};

/// A chicken: an animal with an egg chance that lays nothing.
class CChicken : public CFriendlyNpc
{
public:
    float eggProbability = 0.6f;

    void OnDayStart() override;
    void LayEgg() {}
};
